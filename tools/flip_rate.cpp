// yulehop-flip-rate: what showing frames costs in a real window.
//
//   yulehop-flip-rate [SECONDS] [--scene=plain|title|play] [--renderer=auto|software|accelerated]
//                     [--window|--fullscreen] [--starts=N]
//
// plain (the default) flips a changing single-colour picture as the game
// flips its frames. title and play run the whole program: title sits on the
// title menu, play starts the first level, closes its panel and stands still.
// After three seconds of settling, SECONDS (10 by default) are measured: flips in
// every second, the process's CPU time (user + system, all threads) per second
// and per flip, peak and current resident memory, and for the program scenes
// the time from exec to the first title frame on screen. --starts=N starts
// the program N times, each ending at its first title frame, and prints the
// median and the spread of that time alone.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/flip.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "shell/program.h"

namespace {

enum class Scene { kPlain, kTitle, kPlay };

constexpr long kSettleFlips = 180;

struct Options {
    double seconds = 10.0;
    Scene scene = Scene::kPlain;
    PresentationPath path = PresentationPath::kAuto;
    bool window = false;  // a window of the picture's size instead of full screen
    int starts = 0;       // > 0: only time the first title frame, over this many starts
    bool firstFrameOnly = false;  // one of those starts
    long long execNs = -1;  // the clock when the process was exec'd, for the program scenes
};

struct Measurement {
    Options options;
    long polls = 0;           // keyboard polls of the program scenes, one per frame
    long titlePolls = 0;
    double firstTitleFrameMs = -1;
    long flipsSinceSettled = -1;  // -1 until the scene is reached
    std::chrono::steady_clock::time_point start;
    double cpuAtStart = 0;
    std::vector<int> perSecond;
    long flips = 0;
    bool done = false;
    int status = 0;  // the process's, once the program scene has ended
};

long long MonotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The process's resident memory in megabytes, at its peak and now.
struct ResidentMemory {
    bool measured = false;
    double peak = 0;
    double now = 0;
};

#ifdef __linux__
// A line of /proc/self/status in megabytes (the kernel reports kB); -1 when it is missing.
double StatusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::atof(line.c_str() + length + 1) / 1024.0;
    return -1;
}

ResidentMemory MeasureResidentMemory() {
    ResidentMemory memory;
    memory.peak = StatusMegabytes("VmHWM");
    memory.now = StatusMegabytes("VmRSS");
    memory.measured = memory.peak >= 0 && memory.now >= 0;
    return memory;
}
#else
// Only Linux keeps /proc/self/status; elsewhere the figure is not measured.
ResidentMemory MeasureResidentMemory() { return ResidentMemory{}; }
#endif

// Runs this program again in this process, from its start.
void ExecThisProgram(char** args) {
#ifdef __linux__
    execv("/proc/self/exe", args);  // the running program's own file, however it was started
#else
    execvp(args[0], args);  // the name it was started by, looked up as a shell would
#endif
}

double SecondsSinceStart(const Measurement& measure) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - measure.start).count();
}

// Seconds are counted from half a frame before the first measured flip, so a
// flip a little early or late never lands in the neighbouring second. That
// flip comes a frame after this call.
void BeginMeasuring(Measurement& measure) {
    measure.start = std::chrono::steady_clock::now() + std::chrono::microseconds(1000000 / 120);
    measure.cpuAtStart = ProcessCpuSeconds();
    measure.perSecond.assign(size_t(measure.options.seconds) + 1, 0);
    measure.flips = 0;
}

// Counts a shown frame; false once the measured time is over.
bool CountFlip(Measurement& measure) {
    double elapsed = std::max(0.0, SecondsSinceStart(measure));
    if (elapsed >= measure.options.seconds) return false;
    ++measure.flips;
    measure.perSecond[size_t(elapsed)]++;
    return true;
}

void PrintFigures(const Measurement& measure, const char* scene) {
    double elapsed = SecondsSinceStart(measure);
    double cpu = ProcessCpuSeconds() - measure.cpuAtStart;
    std::printf("scene %s, shown by %s\n", scene, PresentationDescription());
    if (measure.firstTitleFrameMs >= 0)
        std::printf("first title frame: %.1f ms after exec\n", measure.firstTitleFrameMs);
    std::printf("flips: %ld in %.3f s, %.3f per second; each second:", measure.flips, elapsed,
                double(measure.flips) / elapsed);
    for (size_t i = 0; i + 1 < measure.perSecond.size(); ++i) std::printf(" %d", measure.perSecond[i]);
    std::printf("\n");
    std::printf("cpu: %.1f%% of one core, %.3f ms per flip\n", 100.0 * cpu / elapsed,
                measure.flips ? 1000.0 * cpu / double(measure.flips) : 0.0);
    ResidentMemory memory = MeasureResidentMemory();
    if (memory.measured)
        std::printf("memory: peak resident (VmHWM) %.1f MB, resident now (VmRSS) %.1f MB\n", memory.peak, memory.now);
    else
        std::printf("memory: not measured on this system\n");
    std::fflush(stdout);
}

int RunPlain(Measurement& measure) {
    PreparePlatform();
    if (!InitSpriteService()) return 1;
    SetFrameRateLimit(60);
    if (!OpenScreen("Yulehop flip rate")) return 1;
    long shade = 0;
    for (long settle = 0; settle < kSettleFlips; ++settle) {
        FlipScreen();
        PollInput();
    }
    BeginMeasuring(measure);
    do {
        uint16_t colour = Rgb565(int(++shade % 256), 80, 160);
        std::fill(BackBuffer(), BackBuffer() + kScreenWidth * kScreenHeight, colour);
        FlipScreen();
    } while (CountFlip(measure) && !PollInput().quitRequested);
    PrintFigures(measure, "plain");
    ShutdownPlatform();
    return 0;
}

// Keys for the program scenes, one snapshot per poll; false once the scene
// has ended (measure.status says how). Polls come once a frame, right after
// the previous frame was shown, so they also time the frames.
bool ScriptedKeys(Measurement& measure, const Program& program, KeySnapshot& keys) {
    keys = KeySnapshot{};
    ++measure.polls;
    if (program.showing == Showing::kTitle && ++measure.titlePolls == 2 && measure.options.execNs >= 0) {
        measure.firstTitleFrameMs = double(MonotonicNs() - measure.options.execNs) / 1e6;
        if (measure.options.firstFrameOnly) {
            std::printf("%.3f\n", measure.firstTitleFrameMs);
            std::fflush(stdout);
            return false;
        }
    }
    bool inScene = measure.options.scene == Scene::kTitle
                       ? program.showing == Showing::kTitle
                       : program.showing == Showing::kPlay && program.game.panelClosed;
    if (!inScene && measure.polls > 60 * 30) {
        std::fprintf(stderr, "the scene was not reached in 30 seconds of frames\n");
        measure.status = 1;
        return false;
    }
    if (measure.options.scene == Scene::kPlay && !inScene) {
        // Return on the title menu's Start Game, then on the level panel, each
        // held for one poll in every ten.
        keys.held[kKeyReturn] = measure.polls % 10 == 5;
        return true;
    }
    if (!inScene) return true;
    if (measure.flipsSinceSettled < 0) measure.flipsSinceSettled = 0;
    if (measure.flipsSinceSettled < kSettleFlips) {
        if (++measure.flipsSinceSettled == kSettleFlips) BeginMeasuring(measure);
        return true;
    }
    if (!CountFlip(measure)) {
        PrintFigures(measure, measure.options.scene == Scene::kTitle ? "title" : "play");
        return false;
    }
    return true;
}

// The scripted keys in place of the keyboard's; the window's events are still
// read, so its size and close button work as in the game.
FrameInput ScriptedInput(Measurement& measure, const Program& program) {
    KeySnapshot keys;
    bool inScene = ScriptedKeys(measure, program, keys);
    FrameInput input = PollScriptedInput(keys);
    if (!inScene) input.quitRequested = true;
    return input;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--scene=plain") options.scene = Scene::kPlain;
        else if (arg == "--scene=title") options.scene = Scene::kTitle;
        else if (arg == "--scene=play") options.scene = Scene::kPlay;
        else if (arg == "--renderer=auto") options.path = PresentationPath::kAuto;
        else if (arg == "--renderer=software") options.path = PresentationPath::kSoftware;
        else if (arg == "--renderer=accelerated") options.path = PresentationPath::kAccelerated;
        else if (arg == "--window") options.window = true;
        else if (arg == "--fullscreen") options.window = false;
        else if (arg.rfind("--starts=", 0) == 0 && std::atoi(arg.c_str() + 9) > 0) options.starts = std::atoi(arg.c_str() + 9);
        else if (arg == "--first-frame-only") options.firstFrameOnly = true;
        else if (arg.rfind("--exec-ns=", 0) == 0) options.execNs = std::atoll(arg.c_str() + 10);
        else if (!arg.empty() && arg[0] != '-' && std::atof(arg.c_str()) > 0) options.seconds = std::atof(arg.c_str());
        else {
            std::fprintf(stderr, "unknown argument: %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

// Starts the program again from exec with the clock noted, so the first
// frame is timed from the very start of the process as a player would see it.
void ExecAgain(int argc, char** argv, const std::vector<std::string>& extra) {
    std::vector<std::string> args(argv, argv + argc);
    for (const std::string& arg : extra) args.push_back(arg);
    args.push_back("--exec-ns=" + std::to_string(MonotonicNs()));
    std::vector<char*> pointers;
    for (std::string& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    ExecThisProgram(pointers.data());
    std::perror("exec");
    std::_Exit(1);
}

// One start: the time to its first title frame, or a negative number.
double TimeOneStart(int argc, char** argv) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        ExecAgain(argc, argv, {"--first-frame-only"});
    }
    close(pipeEnds[1]);
    std::string out;
    char buffer[256];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) out.append(buffer, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) {
        if (WIFSIGNALED(status)) std::fprintf(stderr, "the start ended by signal %d\n", WTERMSIG(status));
        else std::fprintf(stderr, "the start ended with status %d\n", WEXITSTATUS(status));
        return -1;
    }
    return std::atof(out.c_str());
}

int TimeStarts(const Measurement& measure, int argc, char** argv) {
    // The children must not start children of their own.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i)
        if (std::strncmp(argv[i], "--starts=", 9) != 0) args.push_back(argv[i]);
    std::vector<double> times;
    for (int i = 0; i < measure.options.starts; ++i) {
        // A pause first, so the last start's exit is not paid by this one.
        usleep(500000);
        double ms = TimeOneStart(int(args.size()), args.data());
        if (ms < 0) {
            std::fprintf(stderr, "start %d did not reach the title\n", i + 1);
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("first title frame over %zu starts: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n", times.size(),
                times[times.size() / 2], times.front(), times.back());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Measurement measure;
    if (!ParseOptions(argc, argv, measure.options)) {
        std::fprintf(stderr, "usage: yulehop-flip-rate [SECONDS] [--scene=plain|title|play]\n"
                             "                         [--renderer=auto|software|accelerated]\n"
                             "                         [--window|--fullscreen] [--starts=N]\n");
        return 2;
    }
    if (measure.options.starts > 0 && measure.options.scene == Scene::kPlain) {
        std::fprintf(stderr, "--starts times the program's first title frame: give --scene=title or --scene=play\n");
        return 2;
    }
    if (measure.options.starts > 0) return TimeStarts(measure, argc, argv);
    ChoosePresentationPath(measure.options.path);
    if (measure.options.scene == Scene::kPlain) return RunPlain(measure);
    if (measure.options.execNs < 0) ExecAgain(argc, argv, {});
    Program program;
    program.options.input = [&measure, &program] { return ScriptedInput(measure, program); };
    program.options.choices.window.fullScreen = !measure.options.window;
    // The program chooses its path as it starts: hand it the one asked for.
    program.options.choices.presentation = measure.options.path;
    int status = RunProgram(program);
    return status != 0 ? status : measure.status;
}
