/*
 * Reads each frame's input and handles the mute key there. Shows and times the short notices drawn
 * over a screen. KeyReleased turns held keys into one-off release events through latches kept in
 * the Program.
 */
#include "drawing/panel.h"
#include "levels/catalogue.h"
#include "platform/language.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "shell/game_state.h"
#include "shell/program.h"
#include "shell/frame_input.h"
#include "shell/options_menu.h"
#include "shell/text_layout.h"

namespace {

constexpr int kNoticeFrames = 90;
constexpr PanelColour kNoticeShadow{40, 20, 20};

}  // namespace

FrameInput NextInput(Program& program) {
    // When the options supply an input function, it replaces keyboard polling.
    FrameInput input = program.options.input ? program.options.input() : PollInput();
    if (!input.muteToggled) return input;
    const OptionsMenu& menu = program.optionsMenu;
    // M is the key being bound there, not a wish for quiet.
    if (OptionsShowing(program.showing) && menu.choosing && menu.page == OptionsPage::kKeys) return input;
    ToggleSoundMute();
    // The choice is read back from the sound system rather than flipped here, so it matches the
    // real state.
    program.options.choices.muted = SoundMuted();
    const std::string said = program.options.choices.muted
                                 // Room: 760 status
                                 ? Tr("Ton aus")
                                 // Room: 760 status
                                 : Tr("Ton an");
    ShowNotice(program.notice, said);
    std::string error;
    // Room: 760 status
    if (!KeepSettings(program, error)) ShowNotice(program.notice, FillIn(Tr("%s (nicht gespeichert)"), {said}));
    return input;
}

void ShowNotice(Notice& notice, const std::string& utf8) {
    notice.text = Latin1FromUtf8(utf8);
    notice.framesLeft = kNoticeFrames;
}

bool DrawNotice(Notice& notice, int y) {
    if (notice.framesLeft <= 0) return false;
    // The count drops only when the notice is drawn, so it lasts 90 drawn frames.
    notice.framesLeft -= 1;
    BeginPanelText(kFontStatus);
    int x = (kScreenWidth - TextWidth(notice.text)) / 2;
    DrawPanelText(notice.text, x + 2, y + 2, kNoticeShadow);
    DrawPanelText(notice.text, x, y, kPanelChosen);
    EndText();
    return true;
}

bool KeyReleased(ReleaseLatches& latches, const FrameInput& input, int code) {
    if (code < 0 || code >= kKeyCodeCount) return false;
    bool held = input.keys.held[code];
    // A key held in one test and up in the next gives true once; a third test gives false, because
    // the latch is now clear. A code not tested keeps its old latch.
    bool released = !held && latches.sawHeld[code];
    latches.sawHeld[code] = held;
    return released;
}
