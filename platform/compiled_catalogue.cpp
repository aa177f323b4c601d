/*
 * Reads a gettext .mo file into a map from German text to translation. The magic word is tried in
 * both byte orders to pick the file's order. The count and the two table offsets are read from the
 * header, then one entry is taken from each table per index. LookUpCount finds a plural by joining
 * its two German forms with a NUL, and picks a form by splitting the translation at its first NUL.
 */
#include "compiled_catalogue.h"

namespace {

constexpr uint32_t kMagic = 0x950412de;

// A 32-bit word of the file in its own byte order.
bool Word(const std::vector<uint8_t>& bytes, size_t at, bool swapped, uint32_t& value) {
    // Testing at first keeps size minus at from underflowing; with size 10 and at 8, only 2 bytes
    // remain, so the read fails.
    if (at > bytes.size() || bytes.size() - at < 4) return false;
    const uint8_t* b = bytes.data() + at;
    value = swapped ? uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]
                    : uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0];
    return true;
}

// The string a table's entry names: its length and offset, inside the bytes.
bool TableString(const std::vector<uint8_t>& bytes, uint32_t table, uint32_t index, bool swapped, std::string& text) {
    uint32_t length = 0, offset = 0;
    // Each table entry is 8 bytes, length then offset; size_t arithmetic keeps table plus index
    // times 8 from wrapping in 32 bits.
    size_t entry = size_t(table) + size_t(index) * 8;
    if (!Word(bytes, entry, swapped, length) || !Word(bytes, entry + 4, swapped, offset)) return false;
    if (offset > bytes.size() || bytes.size() - offset < length) return false;
    text.assign(reinterpret_cast<const char*>(bytes.data()) + offset, length);
    return true;
}

}  // namespace

bool ReadCompiledCatalogue(const std::vector<uint8_t>& bytes, CompiledCatalogue& catalogue) {
    catalogue.texts.clear();
    uint32_t magic = 0;
    if (!Word(bytes, 0, false, magic)) return false;
    // When the little-endian read misses the magic, the file must hold it big-endian, or it is
    // refused.
    bool swapped = magic != kMagic;
    if (swapped && (!Word(bytes, 0, true, magic) || magic != kMagic)) return false;
    uint32_t count = 0, originals = 0, translations = 0;
    // A count over a size of 8 per entry cannot fit, which bounds the loop before any entry is
    // read.
    if (!Word(bytes, 8, swapped, count) || !Word(bytes, 12, swapped, originals) ||
        !Word(bytes, 16, swapped, translations) || count > bytes.size() / 8)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::string german, translated;
        if (!TableString(bytes, originals, i, swapped, german) || !TableString(bytes, translations, i, swapped, translated)) {
            // No partly filled catalogue is kept when any entry points outside the bytes.
            catalogue.texts.clear();
            return false;
        }
        if (!german.empty()) catalogue.texts[german] = translated;  // the empty one is the header
    }
    return true;
}

const char* LookUpText(const CompiledCatalogue& catalogue, const char* german) {
    auto found = catalogue.texts.find(german);
    return found == catalogue.texts.end() ? nullptr : found->second.c_str();
}

const char* LookUpCount(const CompiledCatalogue& catalogue, const char* germanOne, const char* germanMany,
                        bool manyForm) {
    std::string key = germanOne;
    key += '\0';
    key += germanMany;
    auto found = catalogue.texts.find(key);
    if (found == catalogue.texts.end()) return nullptr;
    const std::string& forms = found->second;
    size_t end = forms.find('\0');
    // With no NUL in the translation, that one form serves both counts.
    if (!manyForm || end == std::string::npos) return forms.c_str();
    return forms.c_str() + end + 1;
}
