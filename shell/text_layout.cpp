/*
 * Converts UTF-8 to ISO 8859-1 and lays out panel text by a caller's width measure: one line cut
 * with "...", text wrapped into lines, a list kept to its first lines, a path shortened in its
 * middle. WrapText is the base: PathThatFits counts the lines each candidate wraps to while
 * searching how much of the path to keep.
 */
#include "shell/text_layout.h"

namespace {

// Length of the line up to and including its last space or slash, 0 when it has none; "ab/cd"
// gives 3.
size_t BreakAfter(const std::string& line) {
    size_t at = line.find_last_of(" /");
    return at == std::string::npos ? 0 : at + 1;
}

}  // namespace

std::string Latin1FromUtf8(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = utf8[i];
        if (c < 0x80) {
            out += char(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            // A two-byte sequence: C3 A9 gives 0xE9, kept as one byte; codes from 256 up become
            // '?'.
            unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
            out += code < 256 ? char(code) : '?';
        } else {
            // Longer sequences, stray continuation bytes and a lead byte at the very end each
            // become one '?', with their continuation bytes skipped.
            out += '?';  // beyond ISO 8859-1
            while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
        }
    }
    return out;
}

std::string TextThatFits(const std::string& text, int width, const TextMeasure& measure) {
    if (measure(text) <= width) return text;
    std::string cut = text;
    while (!cut.empty() && measure(cut + "...") > width) cut.pop_back();
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + "...";
}

std::vector<std::string> WrapText(const std::string& text, int width, const TextMeasure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        // The longest piece that fits, at least one character.
        size_t end = start + 1;
        while (end < text.size() && measure(text.substr(start, end + 1 - start)) <= width) ++end;
        // A piece that stops mid-word goes back to its last space or slash; one with neither
        // breaks where the width ended.
        if (end < text.size() && text[end] != ' ') {
            size_t cut = BreakAfter(text.substr(start, end - start));
            if (cut > 0) end = start + cut;
        }
        std::string line = text.substr(start, end - start);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        start = end;
        while (start < text.size() && text[start] == ' ') ++start;
    }
    return lines;
}

// Shortened in the middle so that its start and its file name show.
std::string PathThatFits(const std::string& path, size_t room, int width, const TextMeasure& measure) {
    auto fits = [&](const std::string& text) { return WrapText(text, width, measure).size() <= room; };
    if (fits(path)) return path;
    auto shortened = [&](size_t kept) {
        std::string text(path, 0, kept / 2);
        text.append("...").append(path, path.size() - (kept - kept / 2));
        return text;
    };
    // shortened(k) keeps k / 2 characters before the dots and the rest after: k = 5 keeps 2 and 3.
    size_t low = 0, high = path.size();  // shortened(low) fits; high is too many
    while (high - low > 1) {
        size_t middle = (low + high) / 2;
        (fits(shortened(middle)) ? low : high) = middle;
    }
    return shortened(low);
}

void KeepFirstLines(std::vector<std::string>& lines, size_t room, int width, const TextMeasure& measure) {
    if (lines.size() <= room) return;
    lines.resize(room);
    // Characters just before the dots then come off until the line fits or only the dots are left.
    lines.back().append("...");
    while (lines.back().size() > 3 && measure(lines.back()) > width) lines.back().erase(lines.back().size() - 4, 1);
}
