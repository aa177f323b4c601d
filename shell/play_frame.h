// One frame of play as the player sees and hears it, shared by the game's
// level loop and the editor's test-play: the world steps, the points are
// counted and the frame's sounds are played, the fanfare when the level is
// done.
#pragma once
#include "platform/input.h"
#include "playfield/player.h"
#include "playfield/world.h"
#include "shell/program.h"

// Santa's keys as this frame's input holds them.
PlayKeys HeldPlayKeys(const FrameInput& input);
StepResult PlayFrame(World& world, const PlayKeys& keys, const AssetHandles& sounds, int& score);
