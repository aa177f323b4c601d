// Texts laid out for the panels: converted to ISO 8859-1, wrapped, cut to
// their room.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Panel lines as the game stores them: ISO 8859-1.
std::string Latin1FromUtf8(const std::string& utf8);

// How wide a text is drawn, in pixels.
using TextMeasure = std::function<int(const std::string&)>;
// The text, cut and ended with "..." where it is wider than width.
std::string TextThatFits(const std::string& text, int width, const TextMeasure& measure);
// Lines no wider than width as measure sees them, broken after a space or a
// slash where the text has one, else wherever the width ends.
std::vector<std::string> WrapText(const std::string& text, int width, const TextMeasure& measure);
// The first room of the lines (room at least 1), the last ended with "..."
// where any were left out.
void KeepFirstLines(std::vector<std::string>& lines, size_t room, int width, const TextMeasure& measure);
// The path kept to at most room lines of that width: a longer one loses
// characters from its middle, where "..." stands for them.
std::string PathThatFits(const std::string& path, size_t room, int width, const TextMeasure& measure);
