// yulehop-replay: runs the whole program headless (SDL's dummy drivers, no
// frame pacing) with its keys taken from a file, one line per keyboard poll:
// U D L R S N E + - are the arrows, Space, Return, Escape, Page Up and Down,
// and P is the pause key.
//
//   yulehop-replay INPUT_FILE [--shot N:FILE.png]... [--seed N] [--frame-hashes FILE]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "shell/program.h"
#include "tools/flip_log.h"
#include "tools/play_input.h"

namespace {

struct Replay {
    std::vector<PollKeys> polls;  // a few bytes a poll: scripts run to millions of lines
    size_t nextPoll = 0;
    FlipLog log;
    Program program;
};

Replay replay;

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

FrameInput ScriptedInput() {
    if (replay.nextPoll >= replay.polls.size()) {
        std::printf("end of input\n");
        std::fflush(stdout);
        ShutdownPlatform();
        std::exit(0);
    }
    return PollScriptedInput(SnapshotOf(replay.polls[replay.nextPoll++]));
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
    std::string error;
    if (!ReadPollScript(argv[1], replay.polls, error)) return Fail(error);

    PrepareHeadlessRun();
    replay.program.options.input = ScriptedInput;
    SetFlipObserver(OnFlip);
    replay.program.options.onEnd = OnShutdown;
    PrintFlipHeader();
    RunProgram(replay.program);
    return 0;
}
