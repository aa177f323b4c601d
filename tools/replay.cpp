// yulehop-replay: runs the whole program headless (SDL's dummy drivers, no
// frame pacing) with its keys taken from a file, one line per keyboard poll.
//
//   yulehop-replay INPUT_FILE [--shot N:FILE.png]...
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/screenshot.h"
#include "platform/system.h"
#include "playfield/player.h"
#include "shell/game_state.h"
#include "shell/shell.h"

namespace {

struct Replay {
    std::vector<KeySnapshot> polls;
    size_t nextPoll = 0;
    long flips = 0;
    std::map<long, std::string> shots;
};

Replay replay;

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

bool ParsePoll(const std::string& line, KeySnapshot& keys) {
    for (size_t i = 0; i < line.size(); ++i) {
        int code = 0;
        switch (line[i]) {
            case 'U': code = kKeyUp; break;
            case 'D': code = kKeyDown; break;
            case 'L': code = kKeyLeft; break;
            case 'R': code = kKeyRight; break;
            case 'S': code = kKeySpace; break;
            case 'N': code = kKeyReturn; break;
            case 'E': code = kKeyEscape; break;
            case '+': code = kKeyPageUp; break;
            case '-': code = kKeyPageDown; break;
            case '\r':
                if (i + 1 == line.size()) continue;
                return false;
            default: return false;
        }
        keys.held[code] = true;
    }
    return true;
}

void ScriptedKeys(KeySnapshot& keys) {
    if (replay.nextPoll >= replay.polls.size()) {
        std::printf("end of input\n");
        std::fflush(stdout);
        ShutdownPlatform();
        std::exit(0);
    }
    keys = replay.polls[replay.nextPoll++];
}

void OnFlip(const uint16_t* pixels) {
    ++replay.flips;
    const char* screen = shownScreen == ShownScreen::kPlay ? "play" : "title";
    std::printf("%ld,%s,%d,%d,%d,%d,%d,%d,%d\n", replay.flips, screen, gameState.levelIndex, gameState.lives,
                gameState.score, gameState.highestLevel, gameState.panelClosed ? 1 : 0, player.x, player.y);
    auto shot = replay.shots.find(replay.flips);
    if (shot != replay.shots.end() && !SaveScreenPng(shot->second, pixels, kScreenWidth, kScreenHeight))
        std::fprintf(stderr, "%s: the picture cannot be written\n", shot->second.c_str());
}

void OnShutdown() {
    std::printf("shutdown\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Fail("usage: yulehop-replay INPUT_FILE [--shot N:FILE.png]...");
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg != "--shot" || i + 1 >= argc) return Fail("unknown argument: " + arg);
        std::string spec = argv[++i];
        size_t colon = spec.find(':');
        char* end = nullptr;
        long frame = colon == std::string::npos ? 0 : std::strtol(spec.c_str(), &end, 10);
        if (colon == std::string::npos || frame < 1 || end != spec.c_str() + colon || colon + 1 >= spec.size())
            return Fail("--shot takes N:FILE.png with N a flip number from 1: " + spec);
        replay.shots[frame] = spec.substr(colon + 1);
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) return Fail(std::string(argv[1]) + ": the file cannot be opened");
    std::string line;
    size_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        KeySnapshot keys;
        if (!ParsePoll(line, keys))
            return Fail(std::string(argv[1]) + ": line " + std::to_string(number) +
                        ": only U D L R S N E + - are keys");
        replay.polls.push_back(keys);
    }

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SetFramePacing(false);
    SetKeySource(ScriptedKeys);
    SetFlipObserver(OnFlip);
    SetProgramEndHook(OnShutdown);
    std::printf("frame,screen,levelIndex,lives,score,highestLevel,panelClosed,x,y\n");
    RunProgram();
    return 0;
}
