// Translations kept as gettext's .po text: a pack's own catalogues (its name,
// description and stories, keyed by their German), read from packs that
// anyone may have made, and written by the editor. And the texts' blanks:
// %s and %d filled in by the game itself, never by printf, so that no
// translation is ever used as a format.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A .po file may be no larger than this (a pack's texts are a few kilobytes).
constexpr size_t kMaxCatalogueBytes = 256 * 1024;

struct Catalogue {
    std::map<std::string, std::string> translations;  // German -> the language's, both UTF-8
    // The extracted comments ("#. ") of each German text, for the game's own
    // tests of its catalogues (the room a text has); never shown.
    std::map<std::string, std::string> notes;
};

// The translation of german, or german itself where the catalogue has none.
const std::string& Translated(const Catalogue& catalogue, const std::string& german);

struct CatalogueReading {
    std::optional<Catalogue> catalogue;
    std::string reason;  // why there is none: what is wrong and on which line
};
// Reads .po text. Refused whole, with the reason: more than
// kMaxCatalogueBytes, text that is not UTF-8, a line that is not .po, or a
// translation whose blanks differ from its German's. Entries marked fuzzy
// and empty translations are left out, as msgfmt leaves them out.
CatalogueReading ReadCatalogue(std::string_view text);
// .po text for the catalogue, for the given language code, entries in the
// order of germanInOrder (the ones without a translation written empty).
std::string CatalogueText(const Catalogue& catalogue, const std::vector<std::string>& germanInOrder,
                          const std::string& languageCode);

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view text);

// The blanks of a text, in order, as argument number and kind: %s and %d
// take the next argument, %2$s the second; %% is a percent sign. A text
// whose blanks are not these (%x, %5d, a % at the end) has none, and the
// second value is false.
struct Blank {
    int argument;
    char kind;  // 's' or 'd'
    bool operator==(const Blank&) const = default;
};
std::pair<std::vector<Blank>, bool> BlanksOf(std::string_view text);
// Whether a translation may stand for its German: the same blanks, each as
// often, in any order.
bool SameBlanks(std::string_view german, std::string_view translation);

// The text with its blanks filled by the values, in their numbers' order; a
// blank with no value and anything that is not a blank stay as they are.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values);
