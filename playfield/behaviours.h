// What the special tiles do when Santa's probes find them: ice, snow
// bridges, flame bowls, presents and the exit, hazards. Each is one step of
// the world update and runs at that step's place in the frame.
#pragma once

#include "playfield/player.h"

constexpr unsigned SoundBit(int slot) { return 1u << slot; }
// Floor division by 32 (arithmetic shift), as the movement rules use it.
constexpr int FloorCell(int pixel) { return pixel >> 5; }

void SlideOnIce(int feetCode);
void CrumbleBridge(int feetCode);
void Launch(int bodyCode);
// True when the exit was touched.
bool CollectOrExit(int bodyCode, StepResult& result);
void TouchHazard(int feetCode, int bodyCode, StepResult& result);
