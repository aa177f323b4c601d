// yulehop-replay: runs the whole program headless (SDL's dummy drivers, no
// frame pacing) with its keys taken from a file, one line per keyboard poll:
// U D L R S N E + - are the arrows, Space, Return, Escape, Page Up and Down,
// and P is the pause key.
//
//   yulehop-replay INPUT_FILE [--shot N:FILE.png]... [--seed N] [--frame-hashes FILE]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "shell/program.h"
#include "tools/flip_log.h"

namespace {

struct Replay {
    std::vector<KeySnapshot> polls;
    size_t nextPoll = 0;
    FlipLog log;
    Program program;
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
            case 'P': code = kKeyPause; break;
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

void OnFlip(const uint16_t* pixels) { LogFlip(replay.log, replay.program, pixels); }

void OnShutdown() {
    std::printf("shutdown\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Fail("usage: yulehop-replay INPUT_FILE [--shot N:FILE.png]... [--seed N] [--frame-hashes FILE]");
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        std::string error;
        RunOption option = TakeRunOption(replay.log, replay.program.options, argc, argv, i, error);
        if (option == RunOption::kNotOurs) return Fail("unknown argument: " + arg);
        if (option == RunOption::kBad) return Fail(error);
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

    PrepareHeadlessRun();
    SetKeySource(ScriptedKeys);
    SetFlipObserver(OnFlip);
    replay.program.options.onEnd = OnShutdown;
    PrintFlipHeader();
    RunProgram(replay.program);
    return 0;
}
