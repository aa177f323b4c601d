// What the headless tools print and save for each shown frame: one line of
// the game's state per flip, and the pictures asked for with --shot N:FILE.
#pragma once
#include <cstdint>
#include <map>
#include <string>

struct FlipLog {
    long flips = 0;
    std::map<long, std::string> shots;
};

// Takes "N:FILE.png"; false with a reason when it is not that.
bool AddShot(FlipLog& log, const std::string& argument, std::string& error);
void PrintFlipHeader();
// Counts the flip, prints its line and writes its picture if one was asked for.
void LogFlip(FlipLog& log, const uint16_t* pixels);
// Runs the program headless: SDL's dummy drivers and no frame pacing.
void PrepareHeadlessRun();
