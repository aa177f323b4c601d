// Key scripts of play, one line per frame: the letters L, R, S and U for the
// keys held at that frame. The trace tool, the solver and the tests of the
// rules read them; the reader of a script's lines also serves the replay's
// scripts of polls (scripted/play_input.h).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "playfield/player.h"

bool ParsePlayKeys(const std::string& line, PlayKeys& keys);
bool ReadPlayInput(const std::string& path, std::vector<PlayKeys>& frames, std::string& error);
std::string PlayKeysLine(const PlayKeys& keys);

// Reads path line by line (the last line may lack its newline) and hands
// each to take; false with the file, the line and refusal when take refuses
// a line, or when the path is not a file that can be read.
bool ReadKeyScriptLines(const std::string& path, const std::function<bool(const std::string&)>& take,
                        const char* refusal, std::string& error);
// A line written on Windows ends in a carriage return, which is no key.
bool IsKeyScriptLineEnd(const std::string& line, size_t i);
