// A level that cannot be played is reported in the game's own window, on a
// panel like the story's, so the program keeps answering window close and
// signals while the player reads it.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/text.h"
#include "playfield/art.h"
#include "shell/program.h"
#include "shell/shell.h"

namespace {

// The panel's text area: the story's lines and left edge, and the width
// the parchment leaves inside its border.
constexpr int kTextLeft = 106;
constexpr int kTextTop = 100;
constexpr int kLineHeight = 20;
constexpr int kTextWidth = 580;
constexpr int kTextLines = 14;  // the lines above "Bitte Return drücken."

size_t BreakAfter(const std::string& line) {
    size_t at = line.find_last_of(" /");
    return at == std::string::npos ? 0 : at + 1;
}

void DrawErrorPanel(const std::vector<std::string>& lines) {
    DrawSprite(kSpriteBackdrop, 0, 0);
    DrawSpriteKeyed(kSpritePanel, 100, 50);
    BeginText();
    SetTextMode(1);
    SelectFont(kFontPanel);
    SetTextColour(255, 245, 240);
    for (size_t i = 0; i < lines.size(); ++i) {
        SetTextPosition(kTextLeft, kTextTop + kLineHeight * int(i));
        DrawText(lines[i]);
    }
    SetTextPosition(480, 380);
    DrawText(Latin1FromUtf8("Bitte Return drücken."));
    EndText();
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int width, const TextMeasure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        // The longest piece that fits, at least one character.
        size_t end = start + 1;
        while (end < text.size() && measure(text.substr(start, end + 1 - start)) <= width) ++end;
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
    lines.back().append("...");
    while (lines.back().size() > 3 && measure(lines.back()) > width) lines.back().erase(lines.back().size() - 4, 1);
}

std::vector<std::string> LevelErrorLines(int levelIndex, const std::string& path, const std::string& error,
                                         int width, int lineCount, const TextMeasure& measure) {
    std::string problem = error;
    if (problem.compare(0, path.size() + 2, path + ": ") == 0) problem = problem.substr(path.size() + 2);
    std::vector<std::string> lines = {
        Latin1FromUtf8("Level " + std::to_string(levelIndex + 1) + " kann nicht gespielt werden."), "", "Datei:"};
    // Around the path: its heading above, and below a blank line and
    // "Fehler:"; the reason keeps at least its first line, the path at least one.
    const size_t around = lines.size() + 2;
    std::vector<std::string> reason = WrapText(Latin1FromUtf8(problem), width, measure);
    const size_t reasonRoom = size_t(lineCount) - around - 1;
    KeepFirstLines(reason, reasonRoom, width, measure);
    const size_t pathRoom = size_t(lineCount) - around - std::max<size_t>(reason.size(), 1);
    for (const std::string& line : WrapText(PathThatFits(Latin1FromUtf8(path), pathRoom, width, measure), width, measure))
        lines.push_back(line);
    lines.push_back("");
    lines.push_back("Fehler:");
    lines.insert(lines.end(), reason.begin(), reason.end());
    return lines;
}

void OpenLevelError(Program& program, LevelErrorPanel& panel, const std::string& path, const std::string& error) {
    // The message also goes to stderr, so a run without a window says why it stopped.
    std::fprintf(stderr, "Yulehop - Level Error: Level %d kann nicht gespielt werden.\n%s\n",
                 program.game.levelIndex + 1, error.c_str());
    BeginText();
    SelectFont(kFontPanel);
    panel.lines = LevelErrorLines(program.game.levelIndex, path, error, kTextWidth, kTextLines,
                                  [](const std::string& text) { return TextWidth(text); });
    program.showing = Showing::kLevelError;
}

ScreenFrame StepLevelError(Program& program, LevelErrorPanel& panel, const FrameInput& input) {
    ReleaseLatches& latches = program.releaseLatches;
    if (input.quitRequested) return {false, ScreenEnd::kQuit};
    // Both keys are tested every frame, so each one's latch follows it.
    bool byReturn = KeyReleased(latches, input, kKeyReturn);
    bool byEscape = KeyReleased(latches, input, kKeyEscape);
    if (byReturn || byEscape) return {false, ScreenEnd::kTitle};
    DrawErrorPanel(panel.lines);
    return {true, std::nullopt};
}
