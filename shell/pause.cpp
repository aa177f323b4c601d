#include "shell/pause.h"

#include <algorithm>
#include <vector>

#include "drawing/panel.h"
#include "platform/language.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "shell/frame_input.h"
#include "shell/game_state.h"
#include "shell/program.h"
#include "shell/text_layout.h"

namespace {

void ShowPicture(const std::vector<uint16_t>& picture) {
    std::copy(picture.begin(), picture.end(), BackBuffer());
}

// The pause texts over the dimmed picture, in the language spoken now; kept
// as the pause's picture.
void DrawPauseScreen(Pause& pause) {
    ShowPicture(pause.dimmed);
    BeginPanelText(kFontPauseTitle);
    // Room: 760 pause-title
    DrawCentredText(Latin1FromUtf8(Tr("Pause")), 250, kPanelHeading);
    SelectFont(kFontPanel);
    // Room: 760 panel
    DrawCentredText(Latin1FromUtf8(Tr("P oder Start: weiterspielen")), 305, kPanelPlain);
    // Room: 760 panel
    DrawCentredText(Latin1FromUtf8(Tr("O oder Y: Optionen")), 330, kPanelPlain);
    EndText();
    const uint16_t* picture = BackBuffer();
    pause.picture.assign(picture, picture + kScreenWidth * kScreenHeight);
}

}  // namespace

void ShowPauseAgain(Program& program) {
    PauseSound();
    // The options menu may have switched the language.
    DrawPauseScreen(program.pause);
}

PauseStep StepPause(Program& program, const FrameInput& playInput) {
    Pause& pause = program.pause;
    ReleaseLatches& latches = program.releaseLatches;
    const bool paused = program.showing == Showing::kPause;
    // Paused, the keys are read as the menus take them.
    const FrameInput input = paused ? ForMenus(playInput) : playInput;
    bool toggle = KeyReleased(latches, input, kKeyPause);
    bool focusLost = input.keys.held[kKeyFocusLost];
    if (!paused) {
        if (!toggle && !focusLost) return PauseStep::kPlay;
        program.showing = Showing::kPause;
        PauseSound();
        // Over the last frame shown, which is still in the back buffer.
        DimPixels(BackBuffer(), size_t(kScreenWidth) * kScreenHeight);
        const uint16_t* dimmed = BackBuffer();
        pause.dimmed.assign(dimmed, dimmed + kScreenWidth * kScreenHeight);
        DrawPauseScreen(pause);
        return PauseStep::kPaused;
    }
    bool leave = KeyReleased(latches, input, kKeyEscape);
    // A controller's Start is Return: the pause screen offers it, as the Guide
    // button is often taken by the system. Return's latch moves only in frames
    // where P was not let go.
    bool resume = (toggle || KeyReleased(latches, input, kKeyReturn)) && !focusLost;
    if (leave || resume) {
        program.showing = Showing::kPlay;
        ResumeSound();
        return leave ? PauseStep::kLeave : PauseStep::kPlay;
    }
    if (KeyReleased(latches, input, kKeyOptions)) {
        // The music is heard in the menu, so its loudness can be set.
        ResumeSound();
        return PauseStep::kOptions;
    }
    // The picture is left as it is; showing it again keeps the window's pace.
    // A notice over it is drawn on a copy, so it goes again when it ends.
    if (program.notice.framesLeft > 0 || pause.noticeShown) {
        ShowPicture(pause.picture);
        pause.noticeShown = DrawNotice(program.notice);
    }
    return PauseStep::kPaused;
}
