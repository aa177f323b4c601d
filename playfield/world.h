// The world of play as one value: the level's grid, Santa, the frame
// counters, the effects, the level's progress and the random numbers. One
// frame of play is StepWorld; it touches nothing outside its arguments and
// draws nothing, so the game, the tools, the solver and the tests can hold as
// many worlds as they like and copy them freely.
#pragma once
#include <cstdint>
#include <string>

#include "levels/level_file.h"
#include "playfield/effects.h"
#include "playfield/player.h"
#include "playfield/random.h"
#include "playfield/tile_grid.h"

struct LevelProgress {
    int presentsLeft = 0;
    bool exitOpen = false;
    CellPosition exitCell;
};

// The cells the rules changed in the last frame, with the codes they held
// before: the frame's picture shows the grid as it was when the tiles were
// drawn, ahead of the changes. A frame changes at most four cells (a bridge,
// a bowl, a present and the exit).
struct FrameEdits {
    struct Edit {
        int column;
        int row;
        int before;
    };
    int count = 0;
    Edit edits[4];
};

struct World {
    TileGrid grid;
    Player player;
    FrameCounters counters;
    Effects effects;
    LevelProgress progress;
    RandomState random;
    FrameEdits frameEdits;
};

enum class StepEnd { kRunning, kCompleted, kFellOut };

// What a frame did beyond the world: the sounds it asked for, one bit per
// sample slot, the points won, and whether the level ended.
struct StepResult {
    StepEnd end = StepEnd::kRunning;
    unsigned sounds = 0;
    int points = 0;
};

constexpr int kFallOutY = 650;
constexpr int kPlayColumns = 25;
constexpr int kPlayRows = 19;
constexpr int kPlayTileSize = 32;

// A world as the program starts it: empty lists with room to spare and the
// hundred snowflakes, its random numbers started from seed.
World MakeWorld(uint64_t seed);
// A new game: the clouds back at their start and no death carried over.
void StartGameWorld(World& world);

// One frame of play.
StepResult StepWorld(World& world, const PlayKeys& keys);

// The one way into a level: Santa's level-entry fields, the level file
// loaded and checked, Santa on the start marker, the presents counted, the
// exit marker found and the ten start bursts. On failure error names the
// file and what is wrong, and the world keeps its old grid.
bool EnterLevel(World& world, const std::string& path, std::string& error);
// Level entry after the file is read (ResetPlayerForLevel comes first): the
// size checked, the codes in the grid, then PlaceLevel. name goes into error.
bool EnterLoadedLevel(World& world, const LevelFile& level, const std::string& name, std::string& error);
// A level file's codes in a fresh grid of its size.
TileGrid GridFromLevel(const LevelFile& level);
// The part of level entry that comes before the file is read; the game also
// runs it when the last level is done.
void ResetPlayerForLevel(World& world);
// The part after: Santa, the presents, the exit and the start bursts placed
// on the world's grid.
void PlaceLevel(World& world);
