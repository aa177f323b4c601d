#include <algorithm>
#include <vector>

#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "shell/game_state.h"
#include "shell/program.h"
#include "shell/shell.h"

namespace {

// Over the last frame shown, which is still in the back buffer.
void DrawPauseScreen() {
    DimPixels(BackBuffer(), size_t(kScreenWidth) * kScreenHeight);
    BeginText();
    SetTextMode(1);
    SetTextColour(255, 245, 240);
    SelectFont(kFontPauseTitle);
    DrawCentredText("Pause", 250);
    SelectFont(kFontPanel);
    DrawCentredText("P oder Start: weiterspielen", 305);
    DrawCentredText("O oder Y: Optionen", 330);
    EndText();
}

void ShowPicture(const std::vector<uint16_t>& picture) {
    std::copy(picture.begin(), picture.end(), BackBuffer());
}

}  // namespace

void DimPixels(uint16_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) pixels[i] = uint16_t((pixels[i] >> 1) & 0x7BEF);
}

void DrawCentredText(const std::string& latin1, int y) {
    SetTextPosition((kScreenWidth - TextWidth(latin1)) / 2, y);
    DrawText(latin1);
}

void ShowPauseAgain(Program& program) {
    PauseSound();
    ShowPicture(program.pause.picture);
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
        DrawPauseScreen();
        const uint16_t* picture = BackBuffer();
        pause.picture.assign(picture, picture + kScreenWidth * kScreenHeight);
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
