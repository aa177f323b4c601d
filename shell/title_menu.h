// The title menu: Start Game and Exit, with Santa walking beside the chosen one.
#pragma once
#include "shell/program.h"
#include "shell/screen_step.h"

// The title menu: EnterTitleMenu sets it up (its pictures, music and the
// figures' beat); each step is a frame of it. kGoOn: Start Game was taken
// (the frame is drawn); kOptions: O was let go; kQuit: the run is to end.
void EnterTitleMenu(Program& program);
ScreenFrame StepTitleMenu(Program& program, const FrameInput& input);
// The menu's figures hand their beat back to play.
void LeaveTitleMenu(Program& program);
// The title's walking figures take their next step.
void AdvanceCursorAnimation(TitleMenu& menu);
