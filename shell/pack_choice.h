// The choice of a level pack after Start Game.
#pragma once
#include <string>

#include "shell/program.h"
#include "shell/screen_step.h"

// The choice of a pack among program.options.packs, by keys, controller or
// mouse: kGoOn once one is taken (TakeChosenPack makes it program.playedPack
// when the frame was shown), kTitle on Escape, or kQuit.
struct PackChoice {
    int chosen = 0;
    // A click is a press and a release of the left button over the list.
    bool mouseWasDown = false;
    bool pressedOnList = false;
};
void OpenPackChoice(Program& program, PackChoice& choice);
ScreenFrame StepPackChoice(Program& program, PackChoice& choice, const FrameInput& input);
void TakeChosenPack(Program& program, const PackChoice& choice);

// The pack choice's line naming who made a pack (author in UTF-8), in ISO
// 8859-1; empty for a pack that names no one.
std::string PackAuthorLine(const std::string& author);
