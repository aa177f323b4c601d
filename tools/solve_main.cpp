// yulehop-solve: finds a run through a level file, from the fresh start that
// yulehop-trace plays, and prints its length and how long the search took.
//
//   yulehop-solve LEVEL_FILE [--no-midair-jump] [--no-bowls] [--greed N] [--out FILE.keys] [--threads N]
//   yulehop-solve LEVEL_FILE --check-traps [--hold N] [--max-states N] [--trap-routes DIR] [--threads N]
//
// --threads N steps the states on N threads (default: every core); the
// route, the states and the traps found do not depend on it, only the time.
// --greed 0 searches breadth first for the shortest route (slow on the larger
// levels); higher values lean harder towards the next present (default 1).
// Exit status: 0 with a route, 2 when the search proved there is none, 1 on
// errors or when the search gave up before either. Without a route it names
// the presents no search reached (or the exit); a present or exit walled in
// or above every jump is named at once, "out of reach", with no search.
//
// --check-traps looks instead for places Santa can reach alive but never
// leave: no way on to the exit and nothing to die on. It walks every state
// reachable from the start, with every key combination in every frame, and
// lists each trap with Santa's position, the presents taken and the length
// of a key route into it; --trap-routes writes those routes as
// DIR/trapN.keys for yulehop-trace. --hold N moves in steps of N frames,
// arrows held throughout and the jump key in the first frame only: fewer
// states, but blind to traps that only finer play reaches. A level walked
// frame by frame takes tens of millions of states (--max-states, default
// 40 000 000, about 3 GB). Exit status: 0 with no trap, 3 with traps, 1 when
// the walk hit --max-states before seeing everything (a trap behind that
// bound would be missed).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "playfield/tile_codes.h"
#include "playfield/world.h"
#include "scripted/play_input.h"
#include "solver/solver.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: yulehop-solve LEVEL_FILE [--no-midair-jump] [--no-bowls] [--greed N] [--out FILE.keys] [--threads N]\n"
                 "       yulehop-solve LEVEL_FILE --check-traps [--hold N] [--max-states N] [--trap-routes DIR] [--threads N]\n");
    return 1;
}

bool WriteRoute(const std::string& path, const std::vector<PlayKeys>& route) {
    std::ofstream out(path, std::ios::binary);
    for (const PlayKeys& keys : route) out << PlayKeysLine(keys) << '\n';
    // A full disk shows only when the last bytes go out.
    out.close();
    if (!out) std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
    return bool(out);
}

int CheckTraps(const World& world, const SolveOptions& options, int holdFrames, const std::string& routeDir) {
    const int presents = world.progress.presentsLeft;
    auto began = std::chrono::steady_clock::now();
    TrapCheckResult result = CheckTrapsFromWorld(world, options, holdFrames);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("presents: %d\n", presents);
    std::printf("states: %lld, moves %lld%s\n", (long long)result.statesSeen, (long long)result.moves,
                result.exhausted ? "" : " (stopped at --max-states)");
    std::printf("check: %.2f s on %d threads\n", seconds, SearchThreads(options));
    if (!result.completable) std::printf("note: no reachable state completes the level\n");
    std::printf("traps: %lld (%lld states)\n", (long long)result.trapGroups, (long long)result.trapStates);
    for (size_t i = 0; i < result.traps.size(); ++i) {
        const Trap& trap = result.traps[i];
        std::printf("trap %zu: x %d y %d (column %d row %d), %d of %d presents taken, %lld states, route %zu frames",
                    i + 1, trap.x, trap.y, (trap.x + 16) >> 5, (trap.y + 16) >> 5, trap.presentsCollected, presents,
                    (long long)trap.states, trap.route.size());
        if (!routeDir.empty()) {
            std::string path = routeDir + "/trap" + std::to_string(i + 1) + ".keys";
            if (!WriteRoute(path, trap.route)) return 1;
            std::printf(", written to %s", path.c_str());
        }
        std::printf("\n");
    }
    if (!result.exhausted) return 1;
    return result.trapGroups > 0 ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string levelPath, outPath, trapRouteDir;
    SolveOptions options;
    bool checkTraps = false;
    int holdFrames = 1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--no-midair-jump") options.midairJump = false;
        else if (arg == "--no-bowls") options.bowls = false;
        else if (arg == "--greed" && i + 1 < argc) options.greed = std::atoi(argv[++i]);
        else if (arg == "--out" && i + 1 < argc) outPath = argv[++i];
        else if (arg == "--check-traps") checkTraps = true;
        else if (arg == "--max-states" && i + 1 < argc) options.maxStates = std::atoll(argv[++i]);
        else if (arg == "--trap-routes" && i + 1 < argc) trapRouteDir = argv[++i];
        else if (arg == "--hold" && i + 1 < argc) holdFrames = std::atoi(argv[++i]);
        else if (arg == "--threads" && i + 1 < argc) options.threads = std::max(1, std::atoi(argv[++i]));
        else if (!arg.empty() && arg[0] != '-' && levelPath.empty()) levelPath = arg;
        else return Usage();
    }
    if (levelPath.empty()) return Usage();

    // The fresh start yulehop-trace plays; the sparkles' random numbers play no part.
    std::string error;
    World world = MakeWorld(1);
    StartGameWorld(world);
    if (!EnterLevel(world, levelPath, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    if (checkTraps) {
        std::printf("level: %s\n", levelPath.c_str());
        return CheckTraps(world, options, holdFrames, trapRouteDir);
    }

    auto began = std::chrono::steady_clock::now();
    SolveResult result = SolveFromWorld(world, options);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    std::printf("level: %s\n", levelPath.c_str());
    std::printf("presents: %d\n", world.progress.presentsLeft);
    std::printf("states: %lld seen, %lld expanded\n", (long long)result.statesSeen, (long long)result.statesExpanded);
    std::printf("search: %.2f s on %d threads\n", seconds, SearchThreads(options));
    if (!result.solved) {
        if (!result.note.empty()) std::printf("note: %s\n", result.note.c_str());
        for (const CellPosition& cell : result.unreached)
            std::printf("%s: %s at column %d, row %d\n", result.outOfReach ? "out of reach" : "never reached",
                        IsCollectible(CellCode(world.grid, cell.column, cell.row)) ? "present" : "exit", cell.column,
                        cell.row);
        std::printf("route: none (%s)\n", result.exhausted ? "no route exists" : "search gave up");
        return result.exhausted ? 2 : 1;
    }
    std::printf("route: %zu frames\n", result.route.size());
    if (!outPath.empty() && !WriteRoute(outPath, result.route)) return 1;
    return 0;
}
