// A level that cannot be played is reported in the game's own window, on a
// panel like the story's, so the program keeps answering window close and
// signals while the player reads it.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "levels/catalogue.h"
#include "platform/language.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "playfield/art.h"
#include "shell/frame_input.h"
#include "shell/game_state.h"
#include "shell/level_error_panel.h"
#include "shell/level_panel.h"
#include "shell/program.h"

namespace {

// The panel's text area: the story's lines, and the width the parchment
// leaves inside its border.
constexpr int kTextWidth = kStoryTextWidth;
constexpr int kTextLines = 14;  // the lines above "Bitte Return drücken."

}  // namespace

std::vector<std::string> LevelErrorLines(int levelIndex, const std::string& path, const std::string& error,
                                         int width, int lineCount, const TextMeasure& measure) {
    std::string problem = error;
    if (problem.compare(0, path.size() + 2, path + ": ") == 0) problem = problem.substr(path.size() + 2);
    std::vector<std::string> lines = {
        // Room: 580 panel
        Latin1FromUtf8(FillIn(Tr("Level %d kann nicht gespielt werden."), {std::to_string(levelIndex + 1)})), "",
        // Room: 580 panel
        Latin1FromUtf8(Tr("Datei:"))};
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
    // Room: 580 panel
    lines.push_back(Latin1FromUtf8(Tr("Fehler:")));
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
    DrawSprite(kSpriteBackdrop, 0, 0);
    DrawStoryPanel(panel.lines);
    return {true, std::nullopt};
}
