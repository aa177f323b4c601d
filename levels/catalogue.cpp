/*
 * Reads gettext .po text into a Catalogue that maps German to translation, writes such text back,
 * and checks and fills the %s and %d blanks of texts. ReadCatalogue walks the text line by line.
 * Part tracks which string a bare quoted line extends, and the text builds up in an Entry. The
 * finish lambda stores that entry when a comment or keyword opens the next one, and once more at
 * the end. BlanksOf feeds SameBlanks, which decides whether each translation is stored. FillIn
 * puts values into a text's blanks, and Quoted and Unquoted apply the four escapes in each
 * direction.
 */
#include "levels/catalogue.h"

#include <algorithm>

namespace {

// One entry as it is read: its keywords' texts and whether it is fuzzy.
struct Entry {
    // Set by a "#," line that contains fuzzy; fuzzy entries never enter translations.
    bool fuzzy = false;
    // Set by msgctxt. A msgid that follows it then stays in the same entry, and the entry is not
    // stored.
    bool hasContext = false;
    // Set by msgid_plural; plural entries are not stored as translations.
    bool plural = false;
    // The msgid text together with its continuation lines, escapes undone.
    std::string german;
    // Only msgstr or msgstr[0] text; other plural forms are read but dropped.
    std::string translation;
    // The "#. " lines of the entry, joined with newlines.
    std::string note;
    // Kept apart from the text because msgid "" (the header) is a real keyword with empty text.
    bool hasGerman = false;
    bool hasTranslation = false;
};

// Which text the next quoted line continues.
enum class Part { kNone, kContext, kGerman, kPlural, kTranslation, kOtherForm };

// Strips spaces and tabs at both ends, and \r only at the end, so CRLF lines read like LF lines.
std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

// A quoted .po string with its escapes undone, or nothing when it is not one.
std::optional<std::string> Unquoted(std::string_view quoted) {
    // Both outer quotes are required; a single `"` is too short and is refused.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
    std::string text;
    // Walks only the inner characters, between the outer quotes.
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        // An unescaped quote inside refuses the whole line, e.g. "a"b".
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash as the last inner character would escape the closing quote: in `"ab\"` the
        // backslash sits at size minus 2, so the string is refused.
        if (i + 2 >= quoted.size()) return std::nullopt;
        switch (quoted[++i]) {
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case '"': text += '"'; break;
            case '\\': text += '\\'; break;
            // Any other escape, such as \r, refuses the string.
            default: return std::nullopt;
        }
    }
    return text;
}

// The inverse of Unquoted for the same four escapes; every other byte is copied raw.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
            case '\n': quoted += "\\n"; break;
            case '\t': quoted += "\\t"; break;
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            default: quoted += c;
        }
    }
    return quoted + "\"";
}

// substr clamps, so a text shorter than start compares unequal instead of throwing.
bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

}  // namespace

// The result may be a reference to the german argument itself, so it lives only as long as that
// string does.
const std::string& Translated(const Catalogue& catalogue, const std::string& german) {
    auto found = catalogue.translations.find(german);
    return found == catalogue.translations.end() ? german : found->second;
}

// Checks each sequence from its lead byte, its continuation bytes and the value they decode to.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A lead byte of 0xxxxxxx, 110xxxxx, 1110xxxx or 11110xxx gives a length of 1 to 4. A
        // stray continuation byte, or 0xF8 and above, gives 0.
        size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // A sequence cut off by the end of the text is refused.
        if (length == 0 || i + length > text.size()) return false;
        // Keeps the lead byte's payload bits: 7, 5, 4 or 3 of them for lengths 1 to 4.
        unsigned value = length == 1 ? c : length == 2 ? c & 0x1Fu : length == 3 ? c & 0x0Fu : c & 0x07u;
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static const unsigned kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // Example: F4 90 80 80 decodes to 0x110000, past the limit. C0 80 decodes to 0, below 0x80
        // for two bytes, so it is overlong.
        if (value < kLeast[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

// next numbers the unnumbered blanks, so "%s %d" gives {1,s},{2,d}; a numbered blank does not
// advance it.
std::pair<std::vector<Blank>, bool> BlanksOf(std::string_view text) {
    std::vector<Blank> blanks;
    int next = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // A % as the last character makes the whole text invalid.
        if (i + 1 >= text.size()) return {{}, false};
        char c = text[++i];
        if (c == '%') continue;
        int argument = next;
        if (c >= '1' && c <= '9') {
            argument = 0;
            // At most three digits are read, because the loop stops once argument reaches 100.
            // With "%5d" the digit 5 is followed by d instead of $, so the text is refused.
            while (i < text.size() && text[i] >= '0' && text[i] <= '9' && argument < 100)
                argument = argument * 10 + (text[i++] - '0');
            // A number must be followed by $ and then one more character; "%2$" at the end fails.
            if (i + 1 >= text.size() || text[i] != '$') return {{}, false};
            c = text[++i];
        } else {
            ++next;
        }
        // Only s and d are blanks; %x, or "%2$x", refuses the text.
        if (c != 's' && c != 'd') return {{}, false};
        blanks.push_back({argument, c});
    }
    return {blanks, true};
}

// If both texts fail to parse, both vectors are empty and the result is true.
bool SameBlanks(std::string_view german, std::string_view translation) {
    auto [germanBlanks, germanOk] = BlanksOf(german);
    auto [translatedBlanks, translatedOk] = BlanksOf(translation);
    if (germanOk != translatedOk) return false;
    // Sorting by argument, then kind, makes the order of appearance irrelevant while each blank
    // still counts: "%s %s" matches "%2$s %1$s" but not "%1$s".
    auto order = [](const Blank& a, const Blank& b) { return a.argument != b.argument ? a.argument < b.argument : a.kind < b.kind; };
    std::sort(germanBlanks.begin(), germanBlanks.end(), order);
    std::sort(translatedBlanks.begin(), translatedBlanks.end(), order);
    return germanBlanks == translatedBlanks;
}

// Unnumbered blanks take values in order, and numbered blanks take values by one digit before $,
// zero-based in values. Example: "%2$s of %1$s" with {"A","B"} gives "B of A".
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string filled;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A % as the last character is copied as it is.
        if (text[i] != '%' || i + 1 >= text.size()) {
            filled += text[i];
            continue;
        }
        size_t start = i++;
        // "%%" becomes a single "%".
        if (text[i] == '%') {
            filled += '%';
            continue;
        }
        size_t argument = next;
        // Only one digit counts as a number. In "%10$s" the 1 is followed by 0, so it is not a
        // numbered blank and is copied literally.
        bool numbered = text[i] >= '1' && text[i] <= '9' && i + 2 < text.size() && text[i + 1] == '$';
        if (numbered) {
            // '1' maps to index 0, so "%1$s" takes the first value.
            argument = size_t(text[i] - '1');
            i += 2;
        }
        if ((text[i] == 's' || text[i] == 'd') && argument < values.size()) {
            filled += values.begin()[argument];
            // Only an unnumbered blank that was filled moves on to the next value.
            if (!numbered) ++next;
        } else {
            // Copies the % through the current character. "%x" stays "%x", and "%3$s" given two
            // values stays "%3$s".
            filled += text.substr(start, i - start + 1);
        }
    }
    return filled;
}

// Text that is empty, or only blank lines and comments, reads as an empty catalogue.
CatalogueReading ReadCatalogue(std::string_view text) {
    // The size is checked first, so an oversized text is never scanned for UTF-8.
    if (text.size() > kMaxCatalogueBytes)
        return {std::nullopt, "it is larger than " + std::to_string(kMaxCatalogueBytes / 1024) + " KB"};
    if (!IsUtf8(text)) return {std::nullopt, "it is not UTF-8 text"};
    Catalogue catalogue;
    Entry entry;
    Part part = Part::kNone;
    int lineNumber = 0;
    std::string reason;
    // Stores the current entry if it has any keyword, then resets entry and part; it returns false
    // with reason set when the entry is incomplete or its blanks differ.
    auto finish = [&]() -> bool {
        // An entry made only of comments is dropped with its note.
        if (entry.hasGerman || entry.hasTranslation) {
            if (!entry.hasGerman || !entry.hasTranslation) {
                reason = "an entry ends without its msgid or msgstr";
                return false;
            }
            // Only non-fuzzy, singular entries without context, and with both texts non-empty,
            // become translations; the header entry msgid "" never does.
            if (!entry.fuzzy && !entry.hasContext && !entry.plural && !entry.german.empty() &&
                !entry.translation.empty()) {
                if (!SameBlanks(entry.german, entry.translation)) {
                    reason = "the translation of \"" + entry.german + "\" has other blanks (%s, %d) than its German";
                    return false;
                }
                // A repeated msgid overwrites the earlier translation.
                catalogue.translations[entry.german] = entry.translation;
            }
            // Notes are kept even for fuzzy, plural or context entries, as long as the German is
            // non-empty.
            if (!entry.note.empty() && !entry.german.empty()) catalogue.notes[entry.german] = entry.note;
        }
        entry = Entry{};
        part = Part::kNone;
        return true;
    };
    size_t start = 0;
    // The `<=` also reads a last line with no trailing newline; an empty text still passes through
    // once as an empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trimmed(text.substr(start, end - start));
        // After the last line, start runs past the size and ends the loop.
        start = end + 1;
        ++lineNumber;
        // Prefixes the current line number to a failure.
        auto fail = [&](const std::string& what) {
            return CatalogueReading{std::nullopt, "line " + std::to_string(lineNumber) + ": " + what};
        };
        if (line.empty()) continue;
        if (line[0] == '#') {
            // A comment starts the next entry, unless it belongs to it already.
            if (part == Part::kTranslation || part == Part::kOtherForm)
                if (!finish()) return fail(reason);
            // "fuzzy" may appear anywhere on a "#," flags line.
            if (StartsWith(line, "#,") && line.find("fuzzy") != std::string_view::npos) entry.fuzzy = true;
            // Several "#. " lines are joined with newlines.
            if (StartsWith(line, "#. ")) entry.note += std::string(entry.note.empty() ? "" : "\n") + std::string(line.substr(3));
            continue;
        }
        std::string_view rest;
        Part next = Part::kNone;
        // Each offset is the keyword's length including its space.
        if (StartsWith(line, "msgctxt ")) next = Part::kContext, rest = line.substr(8);
        else if (StartsWith(line, "msgid_plural ")) next = Part::kPlural, rest = line.substr(13);
        else if (StartsWith(line, "msgid ")) next = Part::kGerman, rest = line.substr(6);
        else if (StartsWith(line, "msgstr[")) {
            // The index is the text between "msgstr[" and "] ".
            size_t close = line.find("] ");
            if (close == std::string_view::npos) return fail("a msgstr[N] line is not complete");
            // Only index "0" is the translation; any other index is kOtherForm, whose text is
            // discarded.
            next = line.substr(7, close - 7) == "0" ? Part::kTranslation : Part::kOtherForm;
            rest = line.substr(close + 2);
        } else if (StartsWith(line, "msgstr ")) next = Part::kTranslation, rest = line.substr(7);
        else if (line[0] == '"') rest = line;
        else return fail("\"" + std::string(line.substr(0, 40)) + "\" is not a line of a .po file");

        // Trimmed again to drop spaces between the keyword and its quote.
        std::optional<std::string> value = Unquoted(Trimmed(rest));
        if (!value) return fail("a text is not one quoted string with the escapes \\n \\t \\\" \\\\");
        if (next == Part::kNone) {
            // After a comment has closed an entry, part is kNone, so a quoted line there fails.
            if (part == Part::kNone) return fail("a quoted line continues nothing");
        } else {
            // msgctxt always opens an entry, and msgid does so unless a msgctxt came just before.
            // Finishing happens only when the previous entry had reached its msgstr; otherwise a
            // second msgid fails below as a duplicate.
            bool startsEntry = next == Part::kContext || (next == Part::kGerman && !entry.hasContext);
            if (startsEntry && (part == Part::kTranslation || part == Part::kOtherForm))
                if (!finish()) return fail(reason);
            // A second msgstr in the same entry, e.g. msgid, msgstr, msgstr, is refused.
            if (next == Part::kTranslation && entry.hasTranslation) return fail("a msgstr comes without its msgid");
            if ((next == Part::kGerman && entry.hasGerman) ||
                (next == Part::kContext && entry.hasContext))
                return fail("an entry has two of the same keyword");
            if ((next == Part::kPlural || next == Part::kTranslation || next == Part::kOtherForm) && !entry.hasGerman)
                return fail("a msgstr or msgid_plural comes before its msgid");
            part = next;
            if (next == Part::kContext) entry.hasContext = true;
            if (next == Part::kGerman) entry.hasGerman = true;
            if (next == Part::kPlural) entry.plural = true;
            if (next == Part::kTranslation) entry.hasTranslation = true;
        }
        // Only msgid and msgstr[0] text is collected; context, plural and other forms are checked
        // but not kept.
        if (part == Part::kGerman) entry.german += *value;
        if (part == Part::kTranslation) entry.translation += *value;
    }
    // The last entry is finished at the end. A msgid left without its msgstr fails here, with no
    // line number.
    if (!finish()) return {std::nullopt, reason};
    return {catalogue, ""};
}

// Writes a header entry with an empty msgid carrying the language, then one entry per German text.
std::string CatalogueText(const Catalogue& catalogue, const std::vector<std::string>& germanInOrder,
                          const std::string& languageCode) {
    std::string text =
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Language: " + languageCode + "\\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const std::string& german : germanInOrder) {
        // An empty German is skipped, since the header entry already uses the empty msgid.
        if (german.empty()) continue;
        auto found = catalogue.translations.find(german);
        // A German without a translation is written with msgstr "", which ReadCatalogue leaves out
        // again.
        text += "\nmsgid " + Quoted(german) + "\nmsgstr " +
                Quoted(found == catalogue.translations.end() ? std::string() : found->second) + "\n";
    }
    return text;
}
