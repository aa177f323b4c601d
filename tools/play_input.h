// Key scripts for the trace tool and the solver: one line per frame, the
// letters L, R, S and U for the keys held at that frame's poll.
#pragma once
#include <string>
#include <vector>

#include "playfield/player.h"

bool ParsePlayKeys(const std::string& line, PlayKeys& keys);
bool ReadPlayInput(const std::string& path, std::vector<PlayKeys>& frames, std::string& error);
std::string PlayKeysLine(const PlayKeys& keys);
