// Key scripts, one line per frame or poll. The trace tool and the solver take
// the letters L, R, S and U for the keys held at that frame
// (playfield/play_keys.h); the replay tool takes a line of keyboard keys per
// poll.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "playfield/play_keys.h"

// The replay's keys of one poll, a bit for each of U D L R S N E + -.
using PollKeys = uint16_t;
bool ParsePollKeys(const std::string& line, PollKeys& keys);
bool ReadPollScript(const std::string& path, std::vector<PollKeys>& polls, std::string& error);
KeySnapshot SnapshotOf(PollKeys keys);
