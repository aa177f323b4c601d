#include "flow.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "shell/program.h"
#include "support.h"

namespace {

struct ChildFlow {
    Program program;
    std::vector<KeySnapshot> polls;
    size_t next = 0;
    FILE* log = nullptr;
    int flips = 0;
};

ChildFlow child;

FrameInput ChildInput() {
    if (child.next >= child.polls.size()) {
        std::fprintf(child.log, "end of input\n");
        std::fclose(child.log);
        ShutdownPlatform();
        _exit(0);
    }
    return PollScriptedInput(child.polls[child.next++]);
}

void ChildFlip(const uint16_t* pixels) {
    ++child.flips;
    const Program& program = child.program;
    const GameState& game = program.game;
    const World& world = program.world;
    uint64_t picture = 14695981039346656037ull;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) picture = (picture ^ pixels[i]) * 1099511628211ull;
    std::fprintf(child.log, "flip %s %d %d %d %d %d %d %d %d %llu %llu %d %d %d %d\n",
                 ShownScreenName(program.shownScreen), game.levelIndex, game.lives, game.score,
                 game.highestLevel, game.panelClosed ? 1 : 0, world.player.x, world.player.y, program.menu.menuRow,
                 static_cast<unsigned long long>(picture), static_cast<unsigned long long>(world.random.state),
                 world.counters.phase3, world.counters.halfPhase, program.frameCounter.fpsFrames,
                 program.pause.paused ? 1 : 0);
}

void ChildSound(int channel, int sample) { std::fprintf(child.log, "sound %d %d %d\n", child.flips, channel, sample); }

void ChildShutdown() {
    std::fprintf(child.log, "shutdown\n");
    std::fclose(child.log);
    child.log = nullptr;
}

KeySnapshot ParsePoll(const std::string& line) {
    KeySnapshot keys;
    for (char c : line) {
        switch (c) {
            case 'U': keys.held[kKeyUp] = true; break;
            case 'D': keys.held[kKeyDown] = true; break;
            case 'L': keys.held[kKeyLeft] = true; break;
            case 'R': keys.held[kKeyRight] = true; break;
            case 'S': keys.held[kKeySpace] = true; break;
            case 'N': keys.held[kKeyReturn] = true; break;
            case 'E': keys.held[kKeyEscape] = true; break;
            case '+': keys.held[kKeyPageUp] = true; break;
            case '-': keys.held[kKeyPageDown] = true; break;
            case 'P': keys.held[kKeyPause] = true; break;
            case 'F': keys.held[kKeyFocusLost] = true; break;
            default: break;
        }
    }
    return keys;
}

}  // namespace

FlowResult RunFlow(const std::vector<std::string>& polls, const std::string& levelFolder,
                   const std::function<void(Program&)>& setup, const ProgramOptions& options) {
    static int runs = 0;
    std::string logPath = TempPath("flow" + std::to_string(getpid()) + "_" + std::to_string(++runs) + ".log");
    std::string errPath = logPath + ".err";
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        // A run that hangs ends here instead of holding up the whole suite.
        alarm(120);
        if (std::freopen(errPath.c_str(), "w", stderr)) std::setvbuf(stderr, nullptr, _IONBF, 0);
        child.log = std::fopen(logPath.c_str(), "w");
        for (const std::string& line : polls) child.polls.push_back(ParsePoll(line));
        OverrideProgramFolder(levelFolder);
        SetFramePacing(false);
        SetFlipObserver(ChildFlip);
        SetSoundObserver(ChildSound);
        child.program.options = options;
        child.program.options.input = ChildInput;
        child.program.options.onEnd = ChildShutdown;
        if (setup) setup(child.program);
        RunProgram(child.program);
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    FlowResult result;
    result.errors = ReadText(errPath);
    for (const std::string& line : SplitLines(ReadText(logPath))) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "flip") {
            FlipRecord f{};
            unsigned long long picture = 0, random = 0;
            in >> f.screen >> f.levelIndex >> f.lives >> f.score >> f.highestLevel >> f.panelClosed >> f.x >> f.y >>
                f.menuRow >> picture >> random >> f.phase3 >> f.halfPhase >> f.fpsFrames >> f.paused;
            f.picture = picture;
            f.random = random;
            result.flips.push_back(f);
        } else if (kind == "sound") {
            SoundRecord s{};
            in >> s.afterFlips >> s.channel >> s.sample;
            result.sounds.push_back(s);
        } else {
            result.ending = line;
        }
    }
    // A child that crashed says so, instead of looking like a short run.
    if (WIFSIGNALED(status)) result.ending = "ended by signal " + std::to_string(WTERMSIG(status));
    return result;
}

std::string LevelFolder(const std::string& name, const std::vector<std::vector<int>>& rows) {
    std::string base = TempPath(name + "/");
    mkdir(base.c_str(), 0755);
    mkdir((base + "dat").c_str(), 0755);
    for (int i = 0; i < 10; ++i) WriteBytes(base + "dat/Santa.map" + std::to_string(i), LevelBytes(25, 19, rows));
    return base;
}

std::string SimpleLevelFolder() {
    static std::string folder = [] {
        std::vector<std::vector<int>> rows(19, std::vector<int>(25, 0));
        for (int c = 0; c < 25; ++c) rows[15][c] = 150;
        rows[14][5] = 254;
        rows[14][8] = 225;
        rows[14][10] = 252;
        return LevelFolder("simple-levels", rows);
    }();
    return folder;
}

std::vector<std::string> Polls(const std::string& keys, int count) { return std::vector<std::string>(size_t(count), keys); }

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
