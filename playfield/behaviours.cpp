/*
 * Applies the special tiles' rules for one frame of StepWorld. Each function takes a code that
 * StepWorld has already probed and does nothing unless the code is in its range. Tile changes go
 * through ChangeCell, which logs the cell's old code in world.frameEdits before writing it. For y
 * >= 0 the feet and body helpers write the same cells the probes read, because FloorCell and
 * TileAtPixel's truncation agree there.
 */
#include "playfield/behaviours.h"

#include "playfield/art.h"
#include "playfield/tile_codes.h"

namespace {

// Changes a cell through SetTile's row-above argument and notes what the
// frame's picture still shows there.
void ChangeCell(World& world, int column, int rowAbove, int code) {
    int row = rowAbove + 1;
    if (!InGrid(world.grid, column, row)) return;
    FrameEdits& edits = world.frameEdits;
    // Only four edits are logged per frame; a fifth still changes its cell but goes unrecorded.
    if (edits.count < 4) edits.edits[edits.count++] = {column, row, CellCode(world.grid, column, row)};
    SetTile(world.grid, column, rowAbove, code);
}

// The probed cells.
void SetFeetCell(World& world, int code) {
    ChangeCell(world, LookupColumn(world.grid, world.player.x - 16), FloorCell(world.player.y), code);
}
void SetBodyCell(World& world, int code) {
    ChangeCell(world, LookupColumn(world.grid, world.player.x - 16), FloorCell(world.player.y) - 1, code);
}

}  // namespace

void SlideOnIce(World& world, int feetCode) {
    if (!IsIce(feetCode)) return;
    Player& player = world.player;
    int& iceTimer = world.counters.iceTimer;
    iceTimer += 1;
    // The slide eases one step toward zero every fifth frame on ice, so a walking slide of 5 takes
    // about 25 ice frames to die out.
    if (iceTimer == 5) iceTimer = 0;
    if (iceTimer == 0) {
        if (player.slide > 0) player.slide -= 1;
        if (player.slide < 0) player.slide += 1;
    }
    player.x += player.slide;
}

void CrumbleBridge(World& world, int feetCode) {
    if (!IsCrumbling(feetCode) || world.counters.halfPhase != 0) return;
    int next = feetCode + 1;
    // This runs only on frames where halfPhase is 0. Bridge stages step on by one and the last
    // stage becomes empty; kCrumblingStone itself steps to the code after it.
    if (next == tile::kCrumblingStone) next = tile::kEmpty;
    SetFeetCell(world, next);
}

void Launch(World& world, int bodyCode) {
    if (!IsLauncher(bodyCode)) return;
    Player& player = world.player;
    player.rising = true;
    player.vy = -40;
    player.canJump = false;
    switch (bodyCode) {
        case tile::kTurningBowlLeft: player.fling = -15; SetBodyCell(world, tile::kTurningBowlUp); break;
        case tile::kTurningBowlUp: player.fling = 0; SetBodyCell(world, tile::kTurningBowlRight); break;
        case tile::kTurningBowlRight: player.fling = 15; SetBodyCell(world, tile::kTurningBowlLeft); break;
        case tile::kFixedBowlLeft: player.fling = -15; break;
        case tile::kFixedBowlUp: player.fling = 0; break;
        case tile::kFixedBowlRight: player.fling = 15; break;
    }
}

bool CollectOrExit(World& world, int bodyCode, StepResult& result) {
    if (bodyCode == tile::kExit) return true;
    if (!IsCollectible(bodyCode)) return false;
    int column = LookupColumn(world.grid, world.player.x - 16);
    int row = FloorCell(world.player.y);
    world.effects.bursts.push_back(Burst{0, 32 * column, 32 * row});
    SetBodyCell(world, tile::kEmpty);
    result.points += 10;
    LevelProgress& progress = world.progress;
    progress.presentsLeft -= 1;
    // The row is passed one short because ChangeCell writes the row below, so the star lands on
    // the marker's own cell.
    if (progress.presentsLeft == 0) {
        ChangeCell(world, progress.exitCell.column, progress.exitCell.row - 1, tile::kExit);
        progress.exitOpen = true;
    }
    result.sounds |= SoundBit(kSampleCollect);
    return false;
}

void TouchHazard(World& world, int feetCode, int bodyCode, StepResult& result) {
    Player& player = world.player;
    // The dying flag makes this fire once, and the -26 kick throws Santa upward.
    if (player.dying || !(IsHazard(feetCode) || IsHazard(bodyCode))) return;
    result.sounds |= SoundBit(kSampleHurt);
    player.dying = true;
    player.rising = true;
    player.vy = -26;
    player.canJump = false;
}
