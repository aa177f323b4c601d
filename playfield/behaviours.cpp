#include "playfield/behaviours.h"

#include "playfield/effects.h"
#include "playfield/tile_grid.h"
#include "shell/game_state.h"

namespace {

// The probed cells, written through SetTile's row-above argument.
void SetFeetCell(int code) { SetTile(LookupColumn(player.x - 16), FloorCell(player.y), code); }
void SetBodyCell(int code) { SetTile(LookupColumn(player.x - 16), FloorCell(player.y) - 1, code); }

}  // namespace

void SlideOnIce(int feetCode) {
    if (!IsIce(feetCode)) return;
    counters.iceTimer += 1;
    if (counters.iceTimer == 5) counters.iceTimer = 0;
    if (counters.iceTimer == 0) {
        if (player.slide > 0) player.slide -= 1;
        if (player.slide < 0) player.slide += 1;
    }
    player.x += player.slide;
}

void CrumbleBridge(int feetCode) {
    if (!IsCrumbling(feetCode) || counters.halfPhase != 0) return;
    int next = feetCode + 1;
    if (next == 113) next = 0;
    SetFeetCell(next);
}

void Launch(int bodyCode) {
    if (!IsLauncher(bodyCode)) return;
    player.rising = true;
    player.vy = -40;
    player.canJump = false;
    switch (bodyCode) {
        case 233: player.fling = -15; SetBodyCell(234); break;
        case 234: player.fling = 0; SetBodyCell(235); break;
        case 235: player.fling = 15; SetBodyCell(233); break;
        case 236: player.fling = -15; break;
        case 237: player.fling = 0; break;
        case 238: player.fling = 15; break;
    }
}

bool CollectOrExit(int bodyCode, StepResult& result) {
    if (bodyCode == kExitCode) return true;
    if (!IsCollectible(bodyCode)) return false;
    int column = LookupColumn(player.x - 16);
    int row = FloorCell(player.y);
    AddBurst(Burst{0, 32 * column, 32 * row});
    SetBodyCell(0);
    gameState.score += 10;
    gameState.presentsLeft -= 1;
    if (gameState.presentsLeft == 0) {
        SetTile(gameState.exitCell.column, gameState.exitCell.row - 1, kExitCode);
        gameState.exitOpen = true;
    }
    result.sounds |= SoundBit(kSampleCollect);
    return false;
}

void TouchHazard(int feetCode, int bodyCode, StepResult& result) {
    if (player.dying || !(IsHazard(feetCode) || IsHazard(bodyCode))) return;
    result.sounds |= SoundBit(kSampleHurt);
    player.dying = true;
    player.rising = true;
    player.vy = -26;
    player.canJump = false;
}

