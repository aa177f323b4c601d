// Key scripts of the trace tool and the solver, read as they read them.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/memory_file.h"
#include "playfield/play_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFile file = OpenMemoryFile(data, size);
    std::vector<PlayKeys> frames;
    std::string error;
    if (ReadPlayInput(file.path, frames, error)) {
        // What was read writes back to lines that read the same.
        for (const PlayKeys& keys : frames) {
            PlayKeys again;
            if (!ParsePlayKeys(PlayKeysLine(keys), again) || PlayKeysLine(again) != PlayKeysLine(keys)) __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    CloseMemoryFile(file);
    return 0;
}
