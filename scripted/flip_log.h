// What the headless tools print and save for each shown frame: one line of
// the game's state per flip, and the pictures asked for with --shot N:FILE.
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "shell/program.h"

struct FlipLog {
    long flips = 0;
    std::map<long, std::string> shots;
    std::FILE* frameHashes = nullptr;  // one line per flip: its number and a hash of the picture
};

enum class RunOption { kNotOurs, kTaken, kBad };
// The options both headless runners take: --shot N:FILE.png, --seed N (the
// random numbers start from N, so a run and its pictures repeat exactly),
// --frame-hashes FILE, --pack NAME|FOLDER (the pack Start Game plays), and
// --language=de|en|fr (German, the game's own, when it is not given).
// On kBad, error says why.
RunOption TakeRunOption(FlipLog& log, ProgramOptions& options, int argc, char** argv, int& i, std::string& error);
// A whole decimal number, nothing else.
bool ParseSeed(const char* text, uint64_t& seed);

// Takes "N:FILE.png"; false with a reason when it is not that.
bool AddShot(FlipLog& log, const std::string& argument, std::string& error);
void PrintFlipHeader();
// Counts the flip, prints its line and writes its picture if one was asked for.
void LogFlip(FlipLog& log, const Program& program, const uint16_t* pixels);
// Runs the program headless: SDL's dummy drivers and no frame pacing.
void PrepareHeadlessRun();
