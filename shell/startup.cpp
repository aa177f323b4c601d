#include <memory>
#include <utility>

#include "assets/embedded_assets.h"
#include "platform/decode_ahead.h"
#include "platform/frame_loop.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/program.h"
#include "shell/frame_input.h"
#include "shell/player_controls.h"
#include "shell/program_flow.h"

namespace {

// Every step up to the title menu. False after a step failed and the
// player was told why in a message box.
bool StartProgram(Program& program) {
    const ProgramOptions& options = program.options;
    PreparePlatform();
    DoWithoutTypedText();
    NameForDesktop("yulehop", "org.yulehop.Yulehop");
    if (!InitSpriteService()) {
        ShowMessageBox("Yulehop - DirectX Error", "You need at least DirectX 7 to run this game");
        return false;
    }
    // Decoded on a second thread while the window system is asked for a
    // window; registering them for the title then only takes the result.
    PrepareFontLookupAhead();
    DecodeTitleSetAhead();
    ApplyPlayerControls(options);
    for (std::string& text : program.game.levelTexts) text.clear();
    program.playedPack = options.pack;
    program.world = MakeWorld(program.options.seedGiven ? program.options.seed : ClockSeed());
    if (SystemVersion() > 40) SetFrameRateLimit(60);
    if (options.sound && !OpenSound()) {
        ShowMessageBox("Yulehop - Sound Error", "Sorry cant Initialize Sound System");
        return false;
    }
    DecodeTitleSoundsAhead();
    SetWindowStart(options.choices.window);
    ChoosePresentationPath(options.choices.presentation);
    EmbeddedAsset icon = FindAsset("icon_64.png");
    SetWindowIconPng(icon.data, icon.length);
    if (!OpenScreen("Yulehop")) {
        // Not a case the old game knew; without a window there is nothing to play on.
        ShowMessageBox("Yulehop - Screen Error", "The game window cannot be opened");
        return false;
    }
    RegisterJpegDecoder();
    RegisterPngDecoder();
    LoadSamples(program.assets);
    // The title shows no text. Opened here, the fonts wait for fontconfig's
    // set-up (on the decoding thread) only if it is still not done, where
    // before the window they waited for all of it.
    LoadFont(kFontPanel, "Arial", 14, kFontBold);
    LoadFont(kFontStatus, "Arial", 16, kFontBold);
    LoadFont(kFontPauseTitle, "Arial", 32, kFontBold);
    return true;
}

// The one shutdown of a run, however it ended: onEnd while the window still
// exists, then every platform service (the decoding thread is joined).
void EndProgram(const Program& program) {
    if (program.options.onEnd) program.options.onEnd();
    ShutdownPlatform();
}

}  // namespace

int RunProgram(Program& program) {
    // Held by the frame loop: in the browser the frames run after this call has returned to the page.
    auto flow = std::make_shared<ProgramFlow>();
    bool started = StartProgram(program);
    if (started) BeginProgramFlow(program, *flow);
    FrameSteps steps;
    // A start-up that failed shows nothing and reads no input.
    steps.step = [&program, flow, started] { return started && StepProgram(program, *flow, NextInput(program)); };
    steps.finish = [&program, flow] { return EndProgramFrame(program, *flow); };
    steps.ended = [&program, started] {
        EndProgram(program);
        return started ? 0 : 1;
    };
    return RunFrameLoop(std::move(steps));
}
