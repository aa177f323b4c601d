#include "playfield/behaviours.h"
#include "playfield/effects.h"
#include "playfield/player.h"
#include "playfield/tile_grid.h"
#include "platform/screen.h"
#include "shell/game_state.h"

Player player;
FrameCounters counters;

namespace {

void AdvanceCounters() {
    counters.phase3 += 1;
    if (counters.phase3 == 3) {
        counters.phase3 = 0;
        counters.halfPhase += 1;
    }
    if (counters.halfPhase == 2) counters.halfPhase = 0;
}

void AdvanceWalkFrame() {
    if (counters.phase3 != 0) return;
    player.walkFrame += 1;
    if (player.walkFrame == 3) player.walkFrame = 0;
}

void ReadPlayerKeys(const PlayKeys& keys, StepResult& result) {
    if (keys.right) {
        player.x += 3;
        player.slide = 5;
        AdvanceWalkFrame();
        if (!player.rising) player.frameX = player.walkFrame * 30;
        player.facingRight = true;
    }
    if (keys.left) {
        player.x -= 3;
        player.slide = -5;
        AdvanceWalkFrame();
        if (!player.rising) player.frameX = 150 + player.walkFrame * 30;
        player.facingRight = false;
    }
    if ((keys.space || keys.up) && !player.rising && player.canJump) {
        player.frameX = player.facingRight ? 90 : 120;
        player.rising = true;
        player.vy = -16;
        player.canJump = false;
        result.sounds |= SoundBit(kSampleJump);
    }
}

void StopAtSideBlock(int sideCode) {
    if (!IsBlock(sideCode) || player.dying) return;
    if (player.facingRight) {
        int limit = 32 * FloorCell(player.x + 48) - 21;
        player.slide = 0;
        if (player.x > limit) player.x -= 3;
    } else {
        int limit = 32 * FloorCell(player.x - 16) + 21;
        player.slide = 0;
        if (player.x < limit) player.x += 3;
    }
}

void ApplyGravity() {
    player.y += player.vy;
    player.vy += 1;
    if (player.vy >= 15) player.vy = 15;
}

void DriftFromFling() {
    if (player.fling > 0) {
        player.x += player.fling;
        if (counters.phase3 == 0) player.fling -= 1;
    }
    if (player.fling < 0) {
        player.x += player.fling;
        if (counters.phase3 == 0) player.fling += 1;
    }
}

void Rise() {
    if (!player.rising) return;
    player.vy += 1;
    if (player.vy == 0) {
        player.rising = false;
        player.canJump = false;
    }
}

void Land(int feetCode) {
    if (!IsFloor(feetCode) || player.rising || player.dying) return;
    player.y = 32 * FloorCell(player.y);
    player.canJump = true;
    player.vy = 0;
}

void DrawPlayer() {
    ClipSprite(kSpriteSheet, player.frameX, 0, 30, 31);
    DrawSpriteKeyed(kSpriteSheet, player.x, player.y);
}

}  // namespace

StepResult StepWorld(const PlayKeys& keys, bool draw) {
    StepResult result;
    AdvanceCounters();
    int feetCode = 0, bodyCode = 0, sideCode = 0;
    if (gameState.panelClosed) ReadPlayerKeys(keys, result);

    if (draw) DrawSprite(kSpriteBackdrop, 0, 0);
    DrawAndMoveClouds(draw);

    if (player.x > 768) player.x = 768;
    if (player.x < 0) player.x = 0;
    if (draw) DrawTiles(0, 0, 0, 0, 25, 19);

    bool onScreen = player.y >= 1;
    if (onScreen && !player.dying) feetCode = TileAtPixel(player.x - 16, player.y + 32, 0, 0);
    SlideOnIce(feetCode);
    if (onScreen) bodyCode = TileAtPixel(player.x - 16, player.y, 0, 0);
    if (onScreen && !player.dying)
        sideCode = player.facingRight ? TileAtPixel(player.x + 16, player.y, 0, 0)
                                      : TileAtPixel(player.x - 48, player.y, 0, 0);
    CrumbleBridge(feetCode);
    Launch(bodyCode);
    if (CollectOrExit(bodyCode, result)) {
        result.end = StepEnd::kCompleted;
        return result;
    }
    AddExitSparkles();
    StepExitPortal(draw);

    StopAtSideBlock(sideCode);
    if (IsBlock(bodyCode) && !player.dying) {
        player.x = player.prevX;
        player.y = player.prevY;
    }
    player.prevX = player.x;
    player.prevY = player.y;
    ApplyGravity();
    DriftFromFling();
    Rise();
    TouchHazard(feetCode, bodyCode, result);
    if (player.y > kFallOutY) {
        result.end = StepEnd::kFellOut;
        return result;
    }
    Land(feetCode);

    StepSparkles(draw);
    AddTrail();
    StepBursts(draw);
    if (draw) DrawPlayer();
    return result;
}

void ResetPlayerForLevel() {
    player.facingRight = true;
    player.frameX = 0;
    player.walkFrame = 0;
    player.dying = false;
    player.vy = -2;
    player.fling = 0;
    gameState.exitOpen = false;
}

void PlaceLevel() {
    ClearEffectLists();
    gameState.presentsLeft = 0;
    for (int code = 224; code <= 229; ++code) gameState.presentsLeft += CountTiles(code);
    std::string startCell = FindFirstTile(kStartMarker);
    player.x = 32 * CellColumn(startCell);
    player.y = 32 * CellRow(startCell);
    std::string exitCell = FindFirstTile(kExitMarker);
    gameState.exitCell = CellPosition{CellColumn(exitCell), CellRow(exitCell)};
    AddLevelEntryBursts(player.x, player.y);
}
