/*
 * Converts replay script lines to PollKeys bitmasks, and bitmasks to keyboard snapshots, both
 * through kPollLetters, where each entry's array index is its letter's bit.
 */
#include "scripted/play_input.h"

#include <iterator>

namespace {

struct PollLetter {
    char letter;
    int code;
};

// Reordering these entries changes which bit each letter has, and so what a stored PollKeys means;
// the ten entries use bits 0 to 9.
const PollLetter kPollLetters[] = {{'U', kKeyUp},    {'D', kKeyDown},   {'L', kKeyLeft},
                                   {'R', kKeyRight}, {'S', kKeySpace},  {'N', kKeyReturn},
                                   {'E', kKeyEscape}, {'+', kKeyPageUp}, {'-', kKeyPageDown},
                                   {'P', kKeyPause}};

}  // namespace

bool ParsePollKeys(const std::string& line, PollKeys& keys) {
    // For "UR" the mask is bit 0 plus bit 3, which is 9; a repeated letter sets its bit again, and
    // any character not in the table fails the line.
    keys = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (IsKeyScriptLineEnd(line, i)) continue;
        bool known = false;
        for (size_t bit = 0; bit < std::size(kPollLetters); ++bit) {
            if (line[i] != kPollLetters[bit].letter) continue;
            keys = PollKeys(keys | (1u << bit));
            known = true;
        }
        if (!known) return false;
    }
    return true;
}

bool ReadPollScript(const std::string& path, std::vector<PollKeys>& polls, std::string& error) {
    auto take = [&polls](const std::string& line) {
        PollKeys keys;
        if (!ParsePollKeys(line, keys)) return false;
        polls.push_back(keys);
        return true;
    };
    return ReadKeyScriptLines(path, take, "only U D L R S N E + - are keys", error);
}

KeySnapshot SnapshotOf(PollKeys keys) {
    KeySnapshot snapshot;
    for (size_t bit = 0; bit < std::size(kPollLetters); ++bit)
        if (keys & (1u << bit)) snapshot.held[kPollLetters[bit].code] = true;
    return snapshot;
}
