// yulehop-trace: runs a level file through the game's own loader and world
// update without a window or sound, and prints every frame.
//
//   yulehop-trace LEVEL_FILE INPUT_FILE   one line of held keys (L R S U) per frame
//   yulehop-trace --load LEVEL_FILE       the header sizes and the grid
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "levels/level_file.h"
#include "playfield/player.h"
#include "playfield/tile_grid.h"
#include "shell/game_state.h"
#include "tools/play_input.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

void PrintGrid() {
    std::printf("grid\n");
    for (int row = 0; row <= tileGrid.height; ++row) {
        std::string line;
        for (int column = 0; column <= tileGrid.width; ++column) {
            if (column) line += ',';
            line += std::to_string(CellCode(column, row));
        }
        std::printf("%s\n", line.c_str());
    }
}

int B(bool flag) { return flag ? 1 : 0; }

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (argc == 3 && std::string(argv[1]) == "--load") {
        if (!LoadLevelFile(argv[2], error)) return Fail(error);
        std::printf("tileSize=%d width=%d height=%d\n", levelHeader.tileSize, levelHeader.width, levelHeader.height);
        PrintGrid();
        return 0;
    }
    if (argc != 3) return Fail("usage: yulehop-trace LEVEL_FILE INPUT_FILE | yulehop-trace --load LEVEL_FILE");

    std::vector<PlayKeys> frames;
    if (!ReadPlayInput(argv[2], frames, error)) return Fail(error);

    // A new game's first level entry right after program start.
    ResetPlayerForLevel();
    if (!LoadLevelFile(argv[1], error)) return Fail(error);
    if (levelHeader.width != 25 || levelHeader.height != 19 || levelHeader.tileSize != 32)
        return Fail(std::string(argv[1]) + ": the level is " + std::to_string(levelHeader.width) + " x " +
                    std::to_string(levelHeader.height) + " tiles of " + std::to_string(levelHeader.tileSize) +
                    " pixels; the game plays 25 x 19 tiles of 32 pixels");
    PlaceLevel();
    gameState.panelClosed = true;

    std::printf("frame,x,y,vy,rising,canJump,facingRight,frameX,walkFrame,slide,fling,dying,score,presentsLeft,exitOpen,event\n");
    for (size_t i = 0; i < frames.size(); ++i) {
        StepResult step = StepWorld(frames[i], false);
        const char* event = step.end == StepEnd::kCompleted ? "complete" : step.end == StepEnd::kFellOut ? "fall" : "";
        std::printf("%zu,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s\n", i + 1, player.x, player.y, player.vy,
                    B(player.rising), B(player.canJump), B(player.facingRight), player.frameX, player.walkFrame,
                    player.slide, player.fling, B(player.dying), gameState.score, gameState.presentsLeft,
                    B(gameState.exitOpen), event);
        if (step.end != StepEnd::kRunning) break;
    }
    PrintGrid();
    return 0;
}
