// The player's settings.ini as the game reads it: the reader and the key
// bindings take any bytes, the file written back reads as it was written,
// and whatever the [keys] lines say the player keeps a key for leaving,
// taking an item and each arrow.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/memory_file.h"
#include "platform/key_bindings.h"
#include "platform/keyboard.h"
#include "shell/settings.h"

namespace {

// SDL's scan codes run below 512.
bool SomeKeyGives(int code) {
    for (int scancode = 0; scancode < 512; ++scancode)
        if (GameCodeOfScancode(scancode) == code) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFile file = OpenMemoryFile(data, size);
    std::string warning;
    Settings settings = ReadSettings(file.path, warning);
    CloseMemoryFile(file);
    if ((settings.damagedLines > 0) != !warning.empty()) __builtin_trap();
    if (settings.choices.window.width < kSmallestWindowWidth || settings.choices.window.width > kLargestWindowEdge ||
        settings.choices.window.height < kSmallestWindowHeight || settings.choices.window.height > kLargestWindowEdge)
        __builtin_trap();
    if (settings.choices.musicVolume < 0 || settings.choices.musicVolume > 100 || settings.choices.soundVolume < 0 ||
        settings.choices.soundVolume > 100)
        __builtin_trap();

    // What the game writes back it reads again unchanged, with nothing damaged.
    std::string written = SettingsText(settings);
    Settings again = ParseSettings(written);
    if (again.damagedLines != 0 || SettingsText(again) != written) __builtin_trap();

    std::vector<std::string> problems = BindKeys(settings.choices.keyBindings);
    if (problems.size() > settings.choices.keyBindings.size()) __builtin_trap();
    for (int code : {kKeyEscape, kKeyReturn, kKeyLeft, kKeyRight, kKeyUp, kKeyDown})
        if (!SomeKeyGives(code)) __builtin_trap();
    return 0;
}
