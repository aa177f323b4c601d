// A pack's catalogue as the game reads it from a .yulehop anyone made: any
// bytes are read or refused with a reason, never past their end; what is
// read is UTF-8 with the same blanks as its German, and the editor's .po text
// for it reads back the same.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "levels/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CatalogueReading reading = ReadCatalogue(text);
    if (reading.catalogue.has_value() == !reading.reason.empty()) __builtin_trap();
    if (!reading.catalogue) return 0;
    std::vector<std::string> order;
    for (const auto& [german, translation] : reading.catalogue->translations) {
        if (!IsUtf8(german) || !IsUtf8(translation) || !SameBlanks(german, translation)) __builtin_trap();
        // Filling a hostile translation's blanks reads nothing that is not there.
        std::string filled = FillIn(translation, {"1", "zwei"});
        (void)filled;
        order.push_back(german);
    }
    // Written out by the editor and read again: the same translations.
    CatalogueReading again = ReadCatalogue(CatalogueText(*reading.catalogue, order, "en"));
    if (!again.catalogue || again.catalogue->translations != reading.catalogue->translations) __builtin_trap();
    return 0;
}
