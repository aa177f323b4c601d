#include "assets/embedded_assets.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text.h"
#include "playfield/effects.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/shell.h"

#include <cstdlib>

GameState gameState;
std::string levelTexts[kLevelTextSlots];
ShownScreen shownScreen = ShownScreen::kNone;

namespace {

ProgramEndHook endHook = nullptr;

}  // namespace

void SetProgramEndHook(ProgramEndHook hook) { endHook = hook; }

void EndProgram() {
    if (endHook) endHook();
    ShutdownPlatform();
    std::exit(0);
}

void RunProgram(const ProgramOptions& options) {
    PreparePlatform();
    if (!InitSpriteService()) {
        ShowMessageBox("Yulehop - DirectX Error", "You need at least DirectX 7 to run this game");
        EndProgram();
    }
    InitKeyboard();
    InitMouse();
    for (std::string& text : levelTexts) text.clear();
    CreateEffectLists();
    CreateSnowfall();
    LoadFont(kFontPanel, "Arial", 14, kFontBold);
    LoadFont(kFontStatus, "Arial", 16, kFontBold);
    if (SystemVersion() > 40) SetFrameRateLimit(60);
    if (options.sound && !SoundInit(44100, 32, 0)) {
        ShowMessageBox("Yulehop - Sound Error", "Sorry cant Initialize Sound System");
        EndProgram();
    }
    SetWindowStart(options.window);
    EmbeddedAsset icon = FindAsset("icon_64.png");
    SetWindowIconPng(icon.data, icon.length);
    if (!OpenScreen(kScreenWidth, kScreenHeight, 16, "Yulehop")) {
        // Not a case the old game knew; without a window there is nothing to play on.
        ShowMessageBox("Yulehop - Screen Error", "The game window cannot be opened");
        EndProgram();
    }
    RegisterJpegDecoder();
    RegisterPngDecoder();
    LoadSamples();
    RunTitleMenu();
    EndProgram();
}
