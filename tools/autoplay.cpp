// yulehop-autoplay [--routes DIR] [--shot N:FILE.png]... [--seed N] [--frame-hashes FILE] [--keys-out FILE]
// Runs the whole program headless and plays it through: Return on the start
// item, Return on every story panel, and in each level the checked-in route
// when it fits the moment the panel closed, else a route the solver finds
// from exactly that moment. Prints the same line per flip as yulehop-replay,
// then how the run ended: "title score=S highestLevel=H" when the game came
// back to the title menu.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "scripted/flip_log.h"
#include "scripted/play_input.h"
#include "shell/program.h"
#include "solver/solver.h"

namespace {

struct Autoplayer {
    Program program;
    std::string routes;
    FlipLog log;
    bool gameStarted = false;
    bool returnHeld = false;
    int routeLevel = -1;
    std::vector<PlayKeys> route;
    size_t routeStep = 0;
    long polls = 0;
    int solved = 0;  // levels that needed a fresh route from the solver
    FILE* keysOut = nullptr;  // every poll's keys, as a script for yulehop-replay
    // How the run ended, once it has: printed with the figures at the end.
    const char* ending = nullptr;
    int status = 1;
};

// Asks the run to end; the figures are printed once it has.
void Finish(Autoplayer& autoplayer, const char* how, int status) {
    autoplayer.ending = how;
    autoplayer.status = status;
}

int PrintEnding(Autoplayer& autoplayer) {
    const GameState& game = autoplayer.program.game;
    std::printf("%s score=%d highestLevel=%d flips=%ld solved=%d\n", autoplayer.ending, game.score, game.highestLevel,
                autoplayer.log.flips, autoplayer.solved);
    std::fflush(stdout);
    if (autoplayer.keysOut) std::fclose(autoplayer.keysOut);
    return autoplayer.status;
}

std::vector<PlayKeys> RouteForCurrentLevel(Autoplayer& autoplayer) {
    const Program& program = autoplayer.program;
    std::vector<PlayKeys> route;
    std::string error;
    std::string path = autoplayer.routes + "/level" + std::to_string(program.game.levelIndex) + ".keys";
    int frames = 0;
    if (ReadPlayInput(path, route, error) && PlayRoute(program.world, route, frames) == StepEnd::kCompleted)
        return route;
    autoplayer.solved += 1;
    return SolveFromWorld(program.world, SolveOptions{}).route;
}

// Return pressed in one poll and let go in the next.
void TapReturn(Autoplayer& autoplayer, KeySnapshot& keys) {
    keys.held[kKeyReturn] = !autoplayer.returnHeld;
    autoplayer.returnHeld = !autoplayer.returnHeld;
}

// The keys of the next poll; false when the run is over (Finish said how).
bool ChooseKeys(Autoplayer& autoplayer, KeySnapshot& keys) {
    const Program& program = autoplayer.program;
    const GameState& game = program.game;
    if (++autoplayer.polls > 100000) {
        Finish(autoplayer, "gave up", 1);
        return false;
    }
    if (program.showing != Showing::kPlay) {
        if (autoplayer.gameStarted) {
            Finish(autoplayer, "title", 0);
            return false;
        }
        TapReturn(autoplayer, keys);
        if (!autoplayer.returnHeld) autoplayer.gameStarted = true;
        return true;
    }
    if (!game.panelClosed) {
        TapReturn(autoplayer, keys);
        autoplayer.routeLevel = -1;
        return true;
    }
    if (autoplayer.routeLevel != game.levelIndex || autoplayer.routeStep >= autoplayer.route.size()) {
        autoplayer.route = RouteForCurrentLevel(autoplayer);
        autoplayer.routeLevel = game.levelIndex;
        autoplayer.routeStep = 0;
        if (autoplayer.route.empty()) {
            Finish(autoplayer, "no route", 1);
            return false;
        }
    }
    const PlayKeys& play = autoplayer.route[autoplayer.routeStep++];
    keys.held[kKeyLeft] = play.left;
    keys.held[kKeyRight] = play.right;
    keys.held[kKeySpace] = play.space;
    keys.held[kKeyUp] = play.up;
    return true;
}

// The keys of a poll in the replay tool's letters.
std::string PollLine(const KeySnapshot& keys) {
    static const struct {
        int code;
        char letter;
    } kLetters[] = {{kKeyUp, 'U'},   {kKeyDown, 'D'},   {kKeyLeft, 'L'},   {kKeyRight, 'R'},    {kKeySpace, 'S'},
                    {kKeyReturn, 'N'}, {kKeyEscape, 'E'}, {kKeyPageUp, '+'}, {kKeyPageDown, '-'}};
    std::string line;
    for (const auto& key : kLetters)
        if (keys.held[key.code]) line += key.letter;
    return line;
}

FrameInput AutoplayInput(Autoplayer& autoplayer) {
    KeySnapshot keys;
    if (!ChooseKeys(autoplayer, keys)) {
        FrameInput end;
        end.quitRequested = true;
        return end;
    }
    if (autoplayer.keysOut) std::fprintf(autoplayer.keysOut, "%s\n", PollLine(keys).c_str());
    return PollScriptedInput(keys);
}

}  // namespace

int main(int argc, char** argv) {
    Autoplayer autoplayer;
    autoplayer.routes = "tests/routes";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--routes" && i + 1 < argc) {
            autoplayer.routes = argv[++i];
            continue;
        }
        if (arg == "--keys-out" && i + 1 < argc) {
            autoplayer.keysOut = std::fopen(argv[++i], "w");
            if (!autoplayer.keysOut) {
                std::fprintf(stderr, "%s: cannot be written\n", argv[i]);
                return 1;
            }
            continue;
        }
        std::string error;
        RunOption option = TakeRunOption(autoplayer.log, autoplayer.program.options, argc, argv, i, error);
        if (option == RunOption::kBad) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        if (option == RunOption::kNotOurs) {
            std::fprintf(stderr, "usage: yulehop-autoplay [--routes DIR] [--shot N:FILE.png]... [--seed N] [--frame-hashes FILE] [--keys-out FILE]\n");
            return 1;
        }
    }
    PrepareHeadlessRun();
    Program& program = autoplayer.program;
    program.options.input = [&autoplayer] { return AutoplayInput(autoplayer); };
    // The game ended without the autoplayer ending it: a failed start.
    program.options.onEnd = [&autoplayer] {
        if (!autoplayer.ending) Finish(autoplayer, "shutdown", 1);
    };
    SetFlipObserver([&autoplayer](const uint16_t* pixels) { LogFlip(autoplayer.log, autoplayer.program, pixels); });
    PrintFlipHeader();
    RunProgram(program);
    SetFlipObserver(nullptr);
    return PrintEnding(autoplayer);
}
