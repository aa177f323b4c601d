// yulehop-replay: runs the whole program headless (SDL's dummy drivers, no
// frame pacing) with its keys taken from a file, one line per keyboard poll:
// U D L R S N E + - are the arrows, Space, Return, Escape, Page Up and Down,
// and P is the pause key.
//
//   yulehop-replay INPUT_FILE [--shot N:FILE.png]... [--seed N] [--frame-hashes FILE] [--language=de|en|fr]
#include <cstdio>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/pacing.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "scripted/flip_log.h"
#include "scripted/play_input.h"
#include "shell/program.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

void PrintLine(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// The script's polls one after another; past its end, the run is asked to end.
struct Script {
    std::vector<PollKeys> polls;  // a few bytes a poll: scripts run to millions of lines
    size_t nextPoll = 0;
    bool ranOut = false;
};

FrameInput NextPoll(Script& script) {
    if (script.nextPoll < script.polls.size()) return PollScriptedInput(SnapshotOf(script.polls[script.nextPoll++]));
    if (!script.ranOut) PrintLine("end of input");
    script.ranOut = true;
    FrameInput end;
    end.quitRequested = true;
    return end;
}

}  // namespace

int main(int argc, char** argv) {
    TakeCommandLine(argc, argv);
    if (argc < 2) return Fail("usage: yulehop-replay INPUT_FILE [--shot N:FILE.png]... [--seed N] [--frame-hashes FILE] [--language=de|en|fr] [--paced]");
    FlipLog log;
    Program program;
    bool paced = false;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--paced") {
            paced = true;
            continue;
        }
        std::string error;
        RunOption option = TakeRunOption(log, program.options, argc, argv, i, error);
        if (option == RunOption::kNotOurs) return Fail("unknown argument: " + arg);
        if (option == RunOption::kBad) return Fail(error);
    }
    Script script;
    std::string error;
    if (!ReadPollScript(argv[1], script.polls, error)) return Fail(error);

    PrepareHeadlessRun();
    // Paced, the run keeps the game's 60 frames a second, so the frame
    // pacing of a system can be measured on it without a window.
    if (paced) SetFramePacing(true);
    // Measured from the first picture on, so the start-up is not counted.
    int64_t firstFlipNs = 0, lastFlipNs = 0;
    double firstFlipCpu = 0;
    program.options.input = [&script] { return NextPoll(script); };
    // A run the game itself ended (Escape on the title, a failed start) says so.
    program.options.onEnd = [&script] {
        if (!script.ranOut) PrintLine("shutdown");
    };
    SetFlipObserver([&](const uint16_t* pixels) {
        LogFlip(log, program, pixels);
        if (!paced) return;
        lastFlipNs = MonotonicNs();
        if (log.flips == 1) firstFlipNs = lastFlipNs, firstFlipCpu = ProcessCpuSeconds();
    });
    PrintFlipHeader();
    int status = RunProgram(program);
    SetFlipObserver(nullptr);
    if (paced && log.flips > 1) {
        const double seconds = double(lastFlipNs - firstFlipNs) / 1e9;
        std::fprintf(stderr, "yulehop-replay: %ld frames in %.3f s: %.2f frames a second, %.1f%% of a core\n",
                     log.flips - 1, seconds, double(log.flips - 1) / seconds,
                     100.0 * (ProcessCpuSeconds() - firstFlipCpu) / seconds);
    }
    return status;
}
