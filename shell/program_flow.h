// The whole run after start-up, one step per frame.
#pragma once
#include "shell/level_sequence.h"
#include "shell/pack_choice.h"
#include "shell/pack_import.h"
#include "shell/program.h"
#include "shell/screen_step.h"

// The whole run after start-up: a pack opened from the file manager, the
// title, the pack choice, the games and the options menu over the title or
// the pause, one step per frame; program.showing says which.
struct ProgramFlow {
    PackImport packImport;
    PackChoice packChoice;
    GameRun game;
    // How this frame's screen ended, acted on once the frame was shown.
    ScreenStep ended;
};
void BeginProgramFlow(Program& program, ProgramFlow& flow);
// One frame of what is showing on the frame's input: true when it drew a
// picture, which the frame loop then shows.
bool StepProgram(Program& program, ProgramFlow& flow, const FrameInput& input);
// After the frame's picture was shown: a screen that ended hands over to what
// comes next. False once the run is over.
bool EndProgramFrame(Program& program, ProgramFlow& flow);
