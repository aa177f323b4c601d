// A level that cannot be played is reported in the game's own window, on a
// panel like the story's, so the program keeps answering window close and
// signals while the player reads it.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/keyboard.h"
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

// The lines of the panel, in ISO 8859-1: what failed, the file and the
// problem, each wrapped to the panel's width.
std::vector<std::string> ErrorPanelLines(int levelIndex, const std::string& path, const std::string& error) {
    std::string problem = error;
    if (problem.compare(0, path.size() + 2, path + ": ") == 0) problem = problem.substr(path.size() + 2);
    std::vector<std::string> lines = {
        Latin1FromUtf8("Level " + std::to_string(levelIndex + 1) + " kann nicht gespielt werden."), "", "Datei:"};
    BeginText();
    SelectFont(kFontPanel);
    auto measure = [](const std::string& text) { return TextWidth(text); };
    for (const std::string& line : WrapText(Latin1FromUtf8(path), kTextWidth, measure)) lines.push_back(line);
    lines.push_back("");
    lines.push_back("Fehler:");
    for (const std::string& line : WrapText(Latin1FromUtf8(problem), kTextWidth, measure)) lines.push_back(line);
    if (lines.size() > size_t(kTextLines)) {
        lines.resize(kTextLines);
        lines.back() += "...";
    }
    return lines;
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

std::vector<std::string> WrapText(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& measure) {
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

void ShowLevelError(Program& program, const std::string& path, const std::string& error) {
    // The message also goes to stderr, so a run without a window says why it stopped.
    std::fprintf(stderr, "Yulehop - Level Error: Level %d kann nicht gespielt werden.\n%s\n",
                 program.game.levelIndex + 1, error.c_str());
    std::vector<std::string> lines = ErrorPanelLines(program.game.levelIndex, path, error);
    program.shownScreen = ShownScreen::kLevelError;
    for (;;) {
        PollKeyboard();
        if (QuitRequested()) EndProgram(program);
        bool back = KeyReleased(kKeyReturn);
        back = KeyReleased(kKeyEscape) || back;
        if (back) return;
        DrawErrorPanel(lines);
        FlipScreen();
    }
}
