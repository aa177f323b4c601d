// A compiled catalogue (gettext's .mo) read whole and looked up by the game
// itself. The browser's C library has gettext, but its lookup faults on any
// catalogue (Emscripten 3.1.6), so the page reads the same files this way.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct CompiledCatalogue {
    // The German (for a count: its one and many, joined by a NUL) to the
    // translation (for a count: each form, joined by NULs).
    std::unordered_map<std::string, std::string> texts;
};

// False where the bytes are no .mo file or one of its tables points outside
// them; the catalogue is then empty.
bool ReadCompiledCatalogue(const std::vector<uint8_t>& bytes, CompiledCatalogue& catalogue);
// The translation, or nullptr where the catalogue has none.
const char* LookUpText(const CompiledCatalogue& catalogue, const char* german);
// The translation's form for the count (form 1 where manyForm, else form 0),
// or nullptr where the catalogue has none.
const char* LookUpCount(const CompiledCatalogue& catalogue, const char* germanOne, const char* germanMany,
                        bool manyForm);
