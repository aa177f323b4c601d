// Level files through the game's own level entry; a level that enters is then
// played for a while, on keys taken from the file's own bytes, so odd tile
// codes meet every step, and its last frame is drawn (a whole picture per
// frame would cost a second an input under the sanitizers).
#include <cstdint>
#include <string>

#include "drawing/draw_world.h"
#include "fuzz/memory_file.h"
#include "platform/back_buffer.h"
#include "platform/screen.h"
#include "playfield/world.h"
#include "shell/assets.h"

namespace {

constexpr int kFramesPlayed = 600;

TilesetSize tileset;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterJpegDecoder();
    RegisterPngDecoder();
    RegisterPlaySet();
    tileset = RegisterTileset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFile file = OpenMemoryFile(data, size);
    World world = MakeWorld(size);
    StartGameWorld(world);
    std::string error;
    bool entered = EnterLevel(world, file.path, error);
    CloseMemoryFile(file);
    if (!entered) return 0;
    for (int frame = 0; frame < kFramesPlayed; ++frame) {
        uint8_t bits = size ? data[size_t(frame) % size] : 0;
        PlayKeys keys{bool(bits & 1), bool(bits & 2), bool(bits & 4), bool(bits & 8)};
        StepResult step = StepWorld(world, keys);
        if (step.end != StepEnd::kRunning) break;
        StepSnowfall(world.effects, world.random);
    }
    DrawWorld(world, tileset);
    DrawSnowfall(world.effects);
    // The drawing is done when the frame is finished.
    FinishBackBuffer();
    return 0;
}
