/*
 * Runs the whole program in this process on a scripted list of key polls and records every
 * presented frame, every sound request and all stderr output. RunFlow turns the script into key
 * snapshots that the program's input callback hands out one per poll, asking to quit once the
 * script is used up. Observer hooks share the local texts buffer, so each flip record carries the
 * texts drawn since the flip before. Global hooks, frame pacing and the program folder are set
 * before RunProgram and reset after it, so runs must not overlap. LevelFolder and
 * SimpleLevelFolder build the level folders the runs load from.
 */
#include "flow.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/program.h"
#include "support.h"

namespace {

// Each character holds one key. Unknown characters are ignored and order does not matter, so "UD"
// holds up and down together and "" holds nothing.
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
            case 'O': keys.held[kKeyOptions] = true; break;
            default: break;
        }
    }
    return keys;
}

FlipRecord RecordFlip(const Program& program, const uint16_t* pixels) {
    const GameState& game = program.game;
    const World& world = program.world;
    // Every pixel of the full screen is folded into one 64-bit value by xor then multiply. Two
    // flips can then be compared without keeping whole frames, and a single changed pixel changes
    // the value.
    uint64_t picture = 14695981039346656037ull;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) picture = (picture ^ pixels[i]) * 1099511628211ull;
    // The state is taken as the frame is presented. texts starts empty and RunFlow's flip observer
    // fills it.
    return FlipRecord{ShowingName(program.showing), game.levelIndex, game.lives, game.score,
                      game.highestLevel, game.panelClosed ? 1 : 0, world.player.x, world.player.y,
                      program.menu.menuRow, picture, world.random.state, world.counters.phase3,
                      world.counters.halfPhase, program.frameCounter.fpsFrames, PauseShowing(program.showing) ? 1 : 0,
                      {}};
}

// What the program writes on stderr while it runs, kept in a file.
struct StderrCapture {
    int saved = -1;
    std::string path;
    // stderr is flushed first, so text already buffered goes to the old stderr and not into the
    // file. After dup2, descriptor 2 writes to the file; closing into leaves descriptor 2 as its
    // only handle.
    explicit StderrCapture(const std::string& file) : path(file) {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        int into = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(into, STDERR_FILENO);
        close(into);
    }
    // Finish restores the original stderr from saved and closes it, so it is called once per
    // capture.
    std::string Finish() {
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        return ReadText(path);
    }
};

}  // namespace

FlowResult RunFlow(const std::vector<std::string>& polls, const std::string& levelFolder,
                   const std::function<void(Program&)>& setup, const ProgramOptions& options) {
    // The process id plus this counter give every run its own capture file, across repeated runs
    // and across test processes.
    static int runs = 0;
    FlowResult result;
    std::vector<KeySnapshot> script;
    for (const std::string& line : polls) script.push_back(ParsePoll(line));
    size_t next = 0;
    bool ranOut = false;
    int ends = 0;
    // The program is run as the game runs it, in this process; it ends
    // through RunProgram's return like any run.
    auto program = std::make_unique<Program>();
    program->options = options;
    // Each poll hands out the next snapshot. Once the script is used up, every later poll asks to
    // quit and sets ranOut, so every run ends even when the game would go on.
    program->options.input = [&] {
        if (next < script.size()) return PollScriptedInput(script[next++]);
        ranOut = true;
        FrameInput end;
        end.quitRequested = true;
        return end;
    };
    // The program must call onEnd exactly once; the count is checked after RunProgram returns.
    program->options.onEnd = [&] {
        ++ends;
        result.ending = ranOut ? "end of input" : "shutdown";
    };
    OverrideProgramFolder(levelFolder);
    // With pacing off, frames follow the polls as fast as the program runs them, without waiting
    // on the clock.
    SetFramePacing(false);
    std::vector<DrawnText> texts;
    SetTextObserver([&](const std::string& latin1, int x, int y, int width) {
        texts.push_back(DrawnText{latin1, x, y, width});
    });
    // The drawn texts move into the record of the flip they preceded. clear() puts the moved-from
    // vector back into a known empty state for the next frame.
    SetFlipObserver([&](const uint16_t* pixels) {
        result.flips.push_back(RecordFlip(*program, pixels));
        result.flips.back().texts = std::move(texts);
        texts.clear();
    });
    // afterFlips is the number of flips recorded so far. A sound asked for in the frame of the
    // first poll, before its flip is shown, gets 0.
    SetSoundObserver([&](int channel, int sample) {
        result.sounds.push_back(SoundRecord{int(result.flips.size()), channel, sample});
    });
    // The capture starts before setup runs, so anything setup or the program writes to stderr
    // lands in result.errors.
    StderrCapture errors(TempPath("flow" + std::to_string(getpid()) + "_" + std::to_string(++runs) + ".err"));
    if (setup) setup(*program);
    // A run that hangs ends the whole test here instead of holding up the suite.
    alarm(120);
    result.status = RunProgram(*program);
    alarm(0);
    result.errors = errors.Finish();
    SetFlipObserver(nullptr);
    SetTextObserver(nullptr);
    SetSoundObserver(nullptr);
    SetFramePacing(true);
    OverrideProgramFolder("");
    // Any count other than one replaces the ending, so a missing or repeated end shows in every
    // test's ending check.
    if (ends != 1) result.ending = "told of its end " + std::to_string(ends) + " times";
    return result;
}

// Writes ten identical files Santa.map0 to Santa.map9, each a 25 x 19 level made from rows. mkdir
// errors are ignored, so an existing folder is reused and its files are rewritten.
std::string LevelFolder(const std::string& name, const std::vector<std::vector<int>>& rows) {
    std::string base = TempPath(name + "/");
    mkdir(base.c_str(), 0755);
    mkdir((base + "dat").c_str(), 0755);
    for (int i = 0; i < 10; ++i) WriteBytes(base + "dat/Santa.map" + std::to_string(i), LevelBytes(25, 19, rows));
    return base;
}

std::string SimpleLevelFolder() {
    // The static is built once per process; later calls return the same path without writing the
    // files again.
    static std::string folder = [] {
        std::vector<std::vector<int>> rows(19, std::vector<int>(25, 0));
        // Row 15 is filled across all 25 columns, and three single tiles sit on row 14 just above
        // it.
        for (int c = 0; c < 25; ++c) rows[15][c] = 150;
        rows[14][5] = 254;
        rows[14][8] = 225;
        rows[14][10] = 252;
        return LevelFolder("simple-levels", rows);
    }();
    return folder;
}

std::vector<std::string> Polls(const std::string& keys, int count) { return std::vector<std::string>(size_t(count), keys); }

// a is taken by value and extended, so a chain such as x + y + z copies as it goes and leaves its
// operands unchanged.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
