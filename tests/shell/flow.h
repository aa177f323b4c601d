// Runs the whole program in this process on a key script, with test levels,
// and returns what it did: every flip, sound and the way it ended.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/program.h"

// A text as it was drawn: ISO 8859-1, where it starts and how wide it is.
struct DrawnText {
    std::string latin1;
    int x, y, width;
};

struct FlipRecord {
    std::string screen;  // "title", "play" or "level-error"
    int levelIndex, lives, score, highestLevel, panelClosed, x, y, menuRow;
    // What a pause must hold still: the picture, the world's random numbers
    // and beat, the status line's frame count; and whether play was paused.
    uint64_t picture, random;
    int phase3, halfPhase, fpsFrames, paused;
    // The texts drawn since the flip before, in the order they were drawn.
    std::vector<DrawnText> texts;
};

struct SoundRecord {
    int afterFlips;  // flips shown before the sound was asked for
    int channel, sample;
};

struct FlowResult {
    std::vector<FlipRecord> flips;
    std::vector<SoundRecord> sounds;
    std::string ending;  // "shutdown", or "end of input" when the script ran out
    std::string errors;  // what the program said on stderr
    int status = -1;     // what RunProgram returned
};

// polls: one line per keyboard poll, letters as the replay tool takes them,
// F for the window losing the focus and O for the options key.
// levelFolder: a folder holding dat/Santa.map0..9. setup runs just before
// the program starts (to preset state a long game would leave, or to give
// the program an input source of its own).
FlowResult RunFlow(const std::vector<std::string>& polls, const std::string& levelFolder,
                   const std::function<void(Program&)>& setup = {}, const ProgramOptions& options = {});

// A folder of ten small levels: Santa starts at column 5 on a stone floor,
// one present at column 8, the exit at column 10 (walk right about 50 frames).
std::string SimpleLevelFolder();
// A folder of ten copies of one 25 x 19 level.
std::string LevelFolder(const std::string& name, const std::vector<std::vector<int>>& rows);
std::vector<std::string> Polls(const std::string& keys, int count);
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b);
