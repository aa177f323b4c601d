// The pause in play.
#pragma once
#include "shell/program.h"

// Pause in play, run first in each play frame on its input: P, Pause or
// Guide pause and go on, Return (a controller's Start) goes on too, focus
// loss pauses; O (a controller's Y) asks for the options menu over it. kPlay:
// play the frame as ever (a frame that ends a pause is played at once, so the
// pause costs no frame); kPaused: the frame was drawn paused and nothing
// advanced; kOptions: the options menu is to open over the pause; kLeave:
// Escape while paused, back to the title as Escape in play.
enum class PauseStep { kPlay, kPaused, kOptions, kLeave };
PauseStep StepPause(Program& program, const FrameInput& input);
// Back from the options menu with Escape: the pause as it was, drawn again.
void ShowPauseAgain(Program& program);
