// Where Santa can ever be, worked out on the cells in a moment, before any
// search: a flood over the cells his body could occupy, generous in every
// doubt (any jump height he might get, falls through anything that is not
// rock, a flame bowl's whole fling, snow bridges as if gone, spikes as if
// harmless). It may take in cells Santa never reaches, never the other way
// round, so a present or exit outside it proves that the level cannot be
// finished, where the search would walk millions of states to learn the same.
#pragma once
#include <cstdint>
#include <vector>

#include "playfield/world.h"

// Rows below the level are in it too: Santa falls through two before he is
// gone, and can still jump back up out of them after walking off a ledge.
constexpr int kReachRows = kPlayRows + 2;

struct SantaReach {
    // By cell, row by row, kPlayColumns x kReachRows: 1 where Santa's body
    // may be while he is alive.
    std::vector<uint8_t> alive;
    // Above the top row nothing is touched: once there he can go anywhere.
    bool sky = false;
    // A dying Santa flies up and then falls through everything, rock too;
    // he still takes presents and the exit on the way. By cell as alive: 1
    // where his body may be read while dying.
    std::vector<uint8_t> dying;
};

// From the world as it stands: Santa's place and motion, and the grid.
SantaReach ReachOfSanta(const World& world);

// Whether Santa's body may be in the cell alive; dying.
bool ReachesCell(const SantaReach& reach, CellPosition cell);
bool MayTouchDying(const SantaReach& reach, CellPosition cell);
// Whether Santa's body may be alive at a pixel position, as the rules read
// his body's cell (the sky above the top row counts as one place).
bool ReachesPixel(const SantaReach& reach, const TileGrid& grid, int x, int y);

// The presents Santa can never take, or, when he can take them all, the exit
// when he can never reach it: empty unless the level cannot be finished.
std::vector<CellPosition> TargetsOutOfReach(const World& world);
