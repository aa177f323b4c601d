// What the special tiles do when Santa's probes find them: ice, snow
// bridges, flame bowls, presents and the exit, hazards. Each is one step of
// the world update and runs at that step's place in the frame.
#pragma once

#include "playfield/world.h"

// Floor division by 32 (arithmetic shift), as the movement rules use it.
constexpr int FloorCell(int pixel) { return pixel >> 5; }

void SlideOnIce(World& world, int feetCode);
void CrumbleBridge(World& world, int feetCode);
void Launch(World& world, int bodyCode);
// True when the exit was touched.
bool CollectOrExit(World& world, int bodyCode, StepResult& result);
void TouchHazard(World& world, int feetCode, int bodyCode, StepResult& result);
