// The status line over play.
#pragma once
#include <string>

#include "shell/program.h"

// The status line and its frame counter.
std::string CountFrame(FrameCounter& counter);
// presentsLeft: shown beside the level number when not negative (the aid).
void DrawStatusLine(const GameState& game, FrameCounter& counter, int presentsLeft = -1);
