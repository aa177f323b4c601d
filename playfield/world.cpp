/*
 * Runs the play rules one frame at a time and sets up levels. MakeWorld seeds the numbers and
 * snow, StartGameWorld places the clouds, and EnterLevel loads a grid and places Santa. After
 * that, StepWorld is called once per frame with the held keys. Each step reads keys, probes three
 * cells, runs the tile rules, then applies blocks, gravity, fling, rising, hazards and landing
 * before the effects; this order fixes both the movement and the random draws.
 */
#include "playfield/world.h"

#include "levels/level_file.h"
#include "playfield/art.h"
#include "playfield/behaviours.h"
#include "playfield/tile_codes.h"

namespace {

void AdvanceCounters(FrameCounters& counters) {
    counters.phase3 += 1;
    // halfPhase flips each time phase3 wraps, so it holds each value for three frames.
    if (counters.phase3 == 3) {
        counters.phase3 = 0;
        counters.halfPhase += 1;
    }
    if (counters.halfPhase == 2) counters.halfPhase = 0;
}

void AdvanceWalkFrame(Player& player, const FrameCounters& counters) {
    if (counters.phase3 != 0) return;
    player.walkFrame += 1;
    if (player.walkFrame == 3) player.walkFrame = 0;
}

void ReadPlayerKeys(World& world, const PlayKeys& keys, StepResult& result) {
    Player& player = world.player;
    if (keys.right) {
        // Holding both keys moves +3 then -3. Santa stays put, facing left with slide -5, and the
        // walk frame advances twice on paced frames.
        player.x += 3;
        player.slide = 5;
        AdvanceWalkFrame(player, world.counters);
        if (!player.rising) player.frameX = player.walkFrame * 30;
        player.facingRight = true;
    }
    if (keys.left) {
        player.x -= 3;
        player.slide = -5;
        AdvanceWalkFrame(player, world.counters);
        if (!player.rising) player.frameX = 150 + player.walkFrame * 30;
        player.facingRight = false;
    }
    // Only Land sets canJump, so a jump needs a landing on floor since the last jump or launch.
    if ((keys.space || keys.up) && !player.rising && player.canJump) {
        player.frameX = player.facingRight ? 90 : 120;
        player.rising = true;
        player.vy = -16;
        player.canJump = false;
        result.sounds |= SoundBit(kSampleJump);
    }
}

void StopAtSideBlock(Player& player, int sideCode) {
    if (!IsBlock(sideCode) || player.dying) return;
    if (player.facingRight) {
        // The limit is 21 pixels short of the left edge of the cell holding x + 48, the cell the
        // right probe reads. At x = 110 the limit is 107, so Santa is pushed back to 107.
        int limit = 32 * FloorCell(player.x + 48) - 21;
        player.slide = 0;
        if (player.x > limit) player.x -= 3;
    } else {
        int limit = 32 * FloorCell(player.x - 16) + 21;
        player.slide = 0;
        if (player.x < limit) player.x += 3;
    }
}

void ApplyGravity(Player& player) {
    player.y += player.vy;
    player.vy += 1;
    if (player.vy >= 15) player.vy = 15;
}

void DriftFromFling(Player& player, const FrameCounters& counters) {
    if (player.fling > 0) {
        player.x += player.fling;
        // The fling shrinks by one every third frame, so a bowl's 15 lasts about 45 frames.
        if (counters.phase3 == 0) player.fling -= 1;
    }
    if (player.fling < 0) {
        player.x += player.fling;
        if (counters.phase3 == 0) player.fling += 1;
    }
}

void Rise(Player& player) {
    if (!player.rising) return;
    // Together with ApplyGravity this adds 2 per frame. A jump from -16 reaches 0 after 8 frames,
    // having climbed 16 + 14 + ... + 2 = 72 pixels.
    player.vy += 1;
    if (player.vy == 0) {
        player.rising = false;
        player.canJump = false;
    }
}

void Land(Player& player, int feetCode) {
    if (!IsFloor(feetCode) || player.rising || player.dying) return;
    // Snaps Santa to the top of his cell: y = 70 becomes 64.
    player.y = 32 * FloorCell(player.y);
    player.canJump = true;
    player.vy = 0;
}

}  // namespace

World MakeWorld(uint64_t seed) {
    World world;
    world.random = SeededRandom(seed);
    CreateEffectLists(world.effects);
    CreateSnowfall(world.effects, world.random);
    return world;
}

void StartGameWorld(World& world) {
    world.player.dying = false;
    PlaceClouds(world.effects);
}

StepResult StepWorld(World& world, const PlayKeys& keys) {
    StepResult result;
    Player& player = world.player;
    world.frameEdits.count = 0;
    AdvanceCounters(world.counters);
    int feetCode = 0, bodyCode = 0, sideCode = 0;
    ReadPlayerKeys(world, keys, result);

    MoveClouds(world.effects, world.random);

    if (player.x > 768) player.x = 768;
    if (player.x < 0) player.x = 0;

    // Above the top of the screen every probe stays 0, so no tile acts on Santa there.
    bool onScreen = player.y >= 1;
    // For x > 16, LookupColumn(x - 16) is the cell holding pixel x + 16, near the sprite's middle.
    // The feet read the row below, the body reads the row at y, and the side probes read one cell
    // further on the facing side.
    if (onScreen && !player.dying) feetCode = TileAtPixel(world.grid, player.x - 16, player.y + 32, 0, 0);
    SlideOnIce(world, feetCode);
    if (onScreen) bodyCode = TileAtPixel(world.grid, player.x - 16, player.y, 0, 0);
    // The feet and side are not read while dying, so a dying Santa drops through floors and side
    // blocks.
    if (onScreen && !player.dying)
        sideCode = player.facingRight ? TileAtPixel(world.grid, player.x + 16, player.y, 0, 0)
                                      : TileAtPixel(world.grid, player.x - 48, player.y, 0, 0);
    CrumbleBridge(world, feetCode);
    Launch(world, bodyCode);
    // Touching the exit ends the frame here, before gravity and the effects.
    if (CollectOrExit(world, bodyCode, result)) {
        result.end = StepEnd::kCompleted;
        return result;
    }
    if (world.progress.exitOpen) {
        if (world.counters.phase3 == 0) AddExitSparkles(world.effects, world.random, world.progress.exitCell);
        TurnExitPortal(world.effects);
    }

    StopAtSideBlock(player, sideCode);
    // A body inside a block puts Santa back where he stood before last frame's gravity.
    if (IsBlock(bodyCode) && !player.dying) {
        player.x = player.prevX;
        player.y = player.prevY;
    }
    player.prevX = player.x;
    player.prevY = player.y;
    ApplyGravity(player);
    DriftFromFling(player, world.counters);
    Rise(player);
    TouchHazard(world, feetCode, bodyCode, result);
    if (player.y > kFallOutY) {
        result.end = StepEnd::kFellOut;
        return result;
    }
    Land(player, feetCode);

    AdvanceSparkles(world.effects, world.counters.phase3);
    AddTrail(world.effects, world.random, player.x, player.y);
    AdvanceBursts(world.effects, world.random);
    return result;
}

void ResetPlayerForLevel(World& world) {
    Player& player = world.player;
    player.facingRight = true;
    player.frameX = 0;
    player.walkFrame = 0;
    player.dying = false;
    player.vy = -2;
    player.fling = 0;
    world.progress.exitOpen = false;
}

void PlaceLevel(World& world) {
    ClearEffectLists(world.effects);
    world.frameEdits.count = 0;
    LevelProgress& progress = world.progress;
    progress.presentsLeft = 0;
    for (int code = tile::kCountedScenery; code <= tile::kExit; ++code)
        progress.presentsLeft += CountTiles(world.grid, code);
    // Without a start marker, Santa starts at (0, 0).
    CellPosition start = FindFirstTile(world.grid, tile::kStartMarker);
    world.player.x = 32 * start.column;
    world.player.y = 32 * start.row;
    progress.exitCell = FindFirstTile(world.grid, tile::kExitMarker);
    AddLevelEntryBursts(world.effects, world.random, world.player.x, world.player.y);
}

TileGrid GridFromLevel(const LevelFile& level) {
    const LevelHeader& header = level.header;
    TileGrid grid = MakeTileGrid(header.width, header.height, header.tileSize);
    // Only the level's own cells are filled; the extra column and row stay 0.
    for (int row = 0; row < header.height; ++row)
        for (int column = 0; column < header.width; ++column)
            SetCell(grid, column, row, TileCodeAt(level, column, row));
    return grid;
}

bool EnterLevel(World& world, const std::string& path, std::string& error) {
    // The reset happens before loading, so it stands even when loading fails.
    ResetPlayerForLevel(world);
    LevelFile level;
    if (!LoadLevelFile(path, level, error)) return false;
    return EnterLoadedLevel(world, level, path, error);
}

bool EnterLoadedLevel(World& world, const LevelFile& level, const std::string& name, std::string& error) {
    const LevelHeader& header = level.header;
    // A level of any other size is refused, and the world's grid is left as it was.
    if (header.width != kPlayColumns || header.height != kPlayRows || header.tileSize != kPlayTileSize) {
        error = name + ": the level is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                " tiles of " + std::to_string(header.tileSize) + " pixels; the game plays " +
                std::to_string(kPlayColumns) + " x " + std::to_string(kPlayRows) + " tiles of " +
                std::to_string(kPlayTileSize) + " pixels";
        return false;
    }
    world.grid = GridFromLevel(level);
    PlaceLevel(world);
    return true;
}
