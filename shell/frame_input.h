// A frame's input as the screens read it, the key latches, and the notice
// that tells what a key did.
#pragma once
#include <string>

#include "shell/program.h"

// This frame's input, from the program's source: read once at the top of a
// screen's frame and handed to everything that frame does. A turn of the
// mute key is noticed here: a notice says so and the choice is kept.
FrameInput NextInput(Program& program);
// The notice over the frame while it lasts, its top at y; true when one was drawn.
bool DrawNotice(Notice& notice, int y = 40);
void ShowNotice(Notice& notice, const std::string& utf8);
// True once, when code is up in input and the previous test of code saw it
// held; moves code's latch.
bool KeyReleased(ReleaseLatches& latches, const FrameInput& input, int code);
