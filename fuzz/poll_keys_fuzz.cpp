// Key scripts of the replay tool, one line of keyboard keys per poll.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/memory_file.h"
#include "scripted/play_input.h"

// Fuzz entry for poll scripts: the bytes become a file that ReadPollScript reads. A script that
// reads must give snapshots whose held keys match its poll's bits, and a refused one must say why.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFile file = OpenMemoryFile(data, size);
    std::vector<PollKeys> polls;
    std::string error;
    if (ReadPollScript(file.path, polls, error)) {
        for (PollKeys keys : polls) {
            KeySnapshot snapshot = SnapshotOf(keys);
            int held = 0;
            for (bool down : snapshot.held) held += down;
            // PollKeys is counted with popcount, so each set bit should be one held key in its
            // snapshot; any other count traps.
            if (held != __builtin_popcount(keys)) __builtin_trap();
        }
    } else if (error.empty()) {
        // A refused script with an empty error message traps.
        __builtin_trap();
    }
    CloseMemoryFile(file);
    return 0;
}
