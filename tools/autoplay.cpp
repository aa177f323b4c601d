// yulehop-autoplay [--routes DIR] [--shot N:FILE.png]... [--seed N] [--frame-hashes FILE]
// Runs the whole program headless and plays it through: Return on the start
// item, Return on every story panel, and in each level the checked-in route
// when it fits the moment the panel closed, else a route the solver finds
// from exactly that moment. Prints the same line per flip as yulehop-replay,
// then how the run ended: "title score=S highestLevel=H" when the game came
// back to the title menu.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "playfield/player.h"
#include "shell/game_state.h"
#include "shell/shell.h"
#include "tools/flip_log.h"
#include "tools/play_input.h"
#include "tools/solver.h"

namespace {

struct Autoplayer {
    std::string routes;
    FlipLog log;
    bool gameStarted = false;
    bool returnHeld = false;
    int routeLevel = -1;
    std::vector<PlayKeys> route;
    size_t routeStep = 0;
    long polls = 0;
    int solved = 0;  // levels that needed a fresh route from the solver
};

Autoplayer autoplayer;

[[noreturn]] void Finish(const char* how, int status) {
    std::printf("%s score=%d highestLevel=%d flips=%ld solved=%d\n", how, gameState.score, gameState.highestLevel,
                autoplayer.log.flips, autoplayer.solved);
    std::fflush(stdout);
    ShutdownPlatform();
    std::exit(status);
}

std::vector<PlayKeys> RouteForCurrentLevel() {
    std::vector<PlayKeys> route;
    std::string error;
    std::string path = autoplayer.routes + "/level" + std::to_string(gameState.levelIndex) + ".keys";
    int frames = 0;
    if (ReadPlayInput(path, route, error) && PlayRoute(route, frames) == StepEnd::kCompleted) return route;
    autoplayer.solved += 1;
    return SolveFromCurrentWorld(SolveOptions{}).route;
}

// Return pressed in one poll and let go in the next.
void TapReturn(KeySnapshot& keys) {
    keys.held[kKeyReturn] = !autoplayer.returnHeld;
    autoplayer.returnHeld = !autoplayer.returnHeld;
}

void AutoplayKeys(KeySnapshot& keys) {
    if (++autoplayer.polls > 100000) Finish("gave up", 1);
    if (shownScreen != ShownScreen::kPlay) {
        if (autoplayer.gameStarted) Finish("title", 0);
        TapReturn(keys);
        if (!autoplayer.returnHeld) autoplayer.gameStarted = true;
        return;
    }
    if (!gameState.panelClosed) {
        TapReturn(keys);
        autoplayer.routeLevel = -1;
        return;
    }
    if (autoplayer.routeLevel != gameState.levelIndex || autoplayer.routeStep >= autoplayer.route.size()) {
        autoplayer.route = RouteForCurrentLevel();
        autoplayer.routeLevel = gameState.levelIndex;
        autoplayer.routeStep = 0;
        if (autoplayer.route.empty()) Finish("no route", 1);
    }
    const PlayKeys& play = autoplayer.route[autoplayer.routeStep++];
    keys.held[kKeyLeft] = play.left;
    keys.held[kKeyRight] = play.right;
    keys.held[kKeySpace] = play.space;
    keys.held[kKeyUp] = play.up;
}

void OnFlip(const uint16_t* pixels) { LogFlip(autoplayer.log, pixels); }

void OnShutdown() { Finish("shutdown", 1); }

}  // namespace

int main(int argc, char** argv) {
    autoplayer.routes = "tests/routes";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--routes" && i + 1 < argc) {
            autoplayer.routes = argv[++i];
            continue;
        }
        std::string error;
        RunOption option = TakeRunOption(autoplayer.log, argc, argv, i, error);
        if (option == RunOption::kBad) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        if (option == RunOption::kNotOurs) {
            std::fprintf(stderr, "usage: yulehop-autoplay [--routes DIR] [--shot N:FILE.png]... [--seed N] [--frame-hashes FILE]\n");
            return 1;
        }
    }
    PrepareHeadlessRun();
    SetKeySource(AutoplayKeys);
    SetFlipObserver(OnFlip);
    SetProgramEndHook(OnShutdown);
    PrintFlipHeader();
    RunProgram();
    return 1;
}
