// yulehop-solve: finds a run through a level file, from the fresh start that
// yulehop-trace plays, and prints its length and how long the search took.
//
//   yulehop-solve LEVEL_FILE [--no-midair-jump] [--no-bowls] [--greed N] [--out FILE.keys]
//
// --greed 0 searches breadth first for the shortest route (slow on the larger
// levels); higher values lean harder towards the next present (default 1).
// Exit status: 0 with a route, 2 when the search proved there is none, 1 on
// errors or when the search gave up before either.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "levels/level_file.h"
#include "playfield/player.h"
#include "shell/game_state.h"
#include "tools/play_input.h"
#include "tools/solver.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: yulehop-solve LEVEL_FILE [--no-midair-jump] [--no-bowls] [--greed N] [--out FILE.keys]\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string levelPath, outPath;
    SolveOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--no-midair-jump") options.midairJump = false;
        else if (arg == "--no-bowls") options.bowls = false;
        else if (arg == "--greed" && i + 1 < argc) options.greed = std::atoi(argv[++i]);
        else if (arg == "--out" && i + 1 < argc) outPath = argv[++i];
        else if (!arg.empty() && arg[0] != '-' && levelPath.empty()) levelPath = arg;
        else return Usage();
    }
    if (levelPath.empty()) return Usage();

    std::string error;
    ResetPlayerForLevel();
    if (!LoadLevelFile(levelPath, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    PlaceLevel();
    gameState.panelClosed = true;

    auto began = std::chrono::steady_clock::now();
    SolveResult result = SolveFromCurrentWorld(options);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    std::printf("level: %s\n", levelPath.c_str());
    std::printf("presents: %d\n", gameState.presentsLeft);
    std::printf("states: %lld seen, %lld expanded\n", (long long)result.statesSeen, (long long)result.statesExpanded);
    std::printf("search: %.2f s\n", seconds);
    if (!result.solved) {
        if (!result.note.empty()) std::printf("note: %s\n", result.note.c_str());
        std::printf("route: none (%s)\n", result.exhausted ? "no route exists" : "search gave up");
        return result.exhausted ? 2 : 1;
    }
    std::printf("route: %zu frames\n", result.route.size());
    if (!outPath.empty()) {
        std::ofstream out(outPath, std::ios::binary);
        for (const PlayKeys& keys : result.route) out << PlayKeysLine(keys) << '\n';
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", outPath.c_str());
            return 1;
        }
    }
    return 0;
}
