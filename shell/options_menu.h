// The options menu over the title or the pause.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "shell/program.h"

// The options menu over the title or the pause (program.showing says which),
// opened on the picture in the back buffer. kStay: it stays open, and the
// step drew its frame; otherwise it has closed, drawing nothing: kResume
// (Weiterspielen) goes on with play, kClose (Escape) goes back to the pause,
// both back to the title menu when it was opened there; kLeave back to the
// title (from the pause). The flow sets program.showing on each.
enum class OptionsStep { kStay, kResume, kClose, kLeave };
void OpenOptionsMenu(Program& program);
OptionsStep StepOptionsMenu(Program& program, const FrameInput& input);
// Keeps the options through options.keepSettings; false with error saying
// why when they cannot be kept.
bool KeepSettings(Program& program, std::string& error);
// What a key (or button) pressed for a game key in the options menu does:
// one the game key has already comes off it, any other is added to it and
// taken from the game key that had it. No game key is ever left without a
// key: such a change is refused and nothing changes.
enum class KeyChangeKind {
    kAdded,        // the key was no game key's
    kMoved,        // taken from other
    kTakenOff,     // it was the game key's own, and it has others
    kLastOwn,      // refused: the game key's last key
    kLastOfOther,  // refused: other's last key
};
struct KeyChange {
    KeyChangeKind kind = KeyChangeKind::kAdded;
    int other = -1;                     // the game key it was taken from or would be
    std::vector<KeyBindingLine> lines;  // the section after the change; only game keys off their usual keys
};
// The change key makes to gameKeys[target], given the keys each game key has
// now and has usually.
KeyChange ChangeKeyOf(const std::vector<std::string>& gameKeys, std::vector<std::vector<std::string>> now,
                      const std::vector<std::vector<std::string>>& usual, size_t target, const std::string& key);
