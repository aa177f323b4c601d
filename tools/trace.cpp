// yulehop-trace: runs a level file through the game's own level entry and
// world update without a window or sound, and prints every frame.
//
//   yulehop-trace LEVEL_FILE INPUT_FILE [--seed N]   one line of held keys (L R S U) per frame
//   yulehop-trace --load LEVEL_FILE                  the header sizes and the grid
#include <cstdio>
#include <string>
#include <vector>

#include "levels/level_file.h"
#include "platform/system.h"
#include "playfield/world.h"
#include "scripted/flip_log.h"
#include "scripted/play_input.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

void PrintGrid(const TileGrid& grid) {
    std::printf("grid\n");
    for (int row = 0; row <= grid.height; ++row) {
        std::string line;
        for (int column = 0; column <= grid.width; ++column) {
            if (column) line += ',';
            line += std::to_string(CellCode(grid, column, row));
        }
        std::printf("%s\n", line.c_str());
    }
}

int B(bool flag) { return flag ? 1 : 0; }

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (argc == 3 && std::string(argv[1]) == "--load") {
        LevelFile level;
        if (!LoadLevelFile(argv[2], level, error)) return Fail(error);
        std::printf("tileSize=%d width=%d height=%d\n", level.header.tileSize, level.header.width,
                    level.header.height);
        PrintGrid(GridFromLevel(level));
        return 0;
    }
    uint64_t seed = 0;
    bool seedGiven = argc == 5 && std::string(argv[3]) == "--seed";
    if (seedGiven && !ParseSeed(argv[4], seed)) return Fail(std::string("--seed takes a whole number: ") + argv[4]);
    if (argc != 3 && !seedGiven)
        return Fail("usage: yulehop-trace LEVEL_FILE INPUT_FILE [--seed N] | yulehop-trace --load LEVEL_FILE");

    std::vector<PlayKeys> frames;
    if (!ReadPlayInput(argv[2], frames, error)) return Fail(error);

    // A new game's first level entry right after program start.
    World world = MakeWorld(seedGiven ? seed : ClockSeed());
    StartGameWorld(world);
    if (!EnterLevel(world, argv[1], error)) return Fail(error);

    std::printf("frame,x,y,vy,rising,canJump,facingRight,frameX,walkFrame,slide,fling,dying,score,presentsLeft,exitOpen,event\n");
    int score = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        StepResult step = StepWorld(world, frames[i]);
        score += step.points;
        const char* event = step.end == StepEnd::kCompleted ? "complete" : step.end == StepEnd::kFellOut ? "fall" : "";
        const Player& player = world.player;
        std::printf("%zu,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s\n", i + 1, player.x, player.y, player.vy,
                    B(player.rising), B(player.canJump), B(player.facingRight), player.frameX, player.walkFrame,
                    player.slide, player.fling, B(player.dying), score, world.progress.presentsLeft,
                    B(world.progress.exitOpen), event);
        if (step.end != StepEnd::kRunning) break;
    }
    PrintGrid(world.grid);
    return 0;
}
