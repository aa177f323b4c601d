// The choice of a level pack after "Start Game", shown only when packs other
// than the ten levels are installed: the title's picture with the story
// panel over it, one row per pack, the title's walking figure at the chosen one.
#include <algorithm>

#include "platform/screen.h"
#include "platform/text.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/program.h"
#include "shell/shell.h"

namespace {

constexpr int kPanelX = 100, kPanelY = 50;
constexpr int kTextX = 152;
constexpr int kTextRight = 680;
constexpr int kFirstRowY = 140;
constexpr int kRowHeight = 40;
constexpr int kVisibleRows = 6;
constexpr int kMenuChannel = 8;

// Rows are drawn from the first visible one; the chosen row is always visible.
int FirstVisibleRow(int chosen, int count) {
    int first = std::max(0, chosen - kVisibleRows + 1);
    return std::min(first, std::max(0, count - kVisibleRows));
}

// The row under the mouse, or -1.
int RowAt(const MouseSnapshot& mouse, int first, int count) {
    if (!mouse.inside || mouse.x < kPanelX || mouse.x >= kPanelX + 600 || mouse.y < kFirstRowY) return -1;
    int row = first + (mouse.y - kFirstRowY) / kRowHeight;
    return row < count && row < first + kVisibleRows ? row : -1;
}

void DrawPackRow(const InstalledPack& installed, int y, bool chosen) {
    const LevelPack& pack = installed.pack;
    SelectFont(kFontPanel);
    if (chosen) SetTextColour(255, 200, 70);
    else SetTextColour(255, 245, 240);
    SetTextPosition(kTextX, y);
    DrawText(TextThatFits(Latin1FromUtf8(pack.name), kTextRight - kTextX, TextWidth));
    int levels = int(pack.levelFiles.size());
    std::string figures = std::to_string(levels) + " Level, " +
                          std::to_string(ProvenLevelCount(pack)) + " bewiesen";
    std::string byline = pack.author.empty() ? "" : PackAuthorLine(pack.author) + "  -  ";
    SetTextColour(200, 210, 235);
    SetTextPosition(kTextX, y + 17);
    DrawText(TextThatFits(byline, kTextRight - kTextX - TextWidth(figures), TextWidth) + figures);
}

void DrawPackChoice(const Program& program, int chosen) {
    const std::vector<InstalledPack>& packs = program.options.packs;
    DrawSprite(kSpriteTitle, 0, 0);
    DrawSpriteKeyed(kSpritePanel, kPanelX, kPanelY);
    int count = int(packs.size());
    int first = FirstVisibleRow(chosen, count);
    const TitleMenu& menu = program.menu;
    ClipSprite(kSpriteSheet, 30 * menu.walkFrame, 0, 30, 31);
    DrawSpriteKeyed(kSpriteSheet, 114, kFirstRowY + (chosen - first) * kRowHeight);
    BeginText();
    SetTextMode(1);
    SelectFont(kFontPauseTitle);
    SetTextColour(255, 245, 240);
    DrawCentredText(Latin1FromUtf8("Levelpaket wählen"), 84);
    for (int row = first; row < count && row < first + kVisibleRows; ++row)
        DrawPackRow(packs[size_t(row)], kFirstRowY + (row - first) * kRowHeight, row == chosen);
    SelectFont(kFontPanel);
    SetTextColour(255, 245, 240);
    if (first > 0) {
        SetTextPosition(kTextRight - 10, kFirstRowY - 14);
        DrawText("...");
    }
    if (first + kVisibleRows < count) {
        SetTextPosition(kTextRight - 10, kFirstRowY + kVisibleRows * kRowHeight - 8);
        DrawText("...");
    }
    DrawCentredText(Latin1FromUtf8("Pfeiltasten: auswählen     Return: spielen     Escape: zurück"), 388);
    EndText();
}

}  // namespace

std::string TextThatFits(const std::string& text, int width, const TextMeasure& measure) {
    if (measure(text) <= width) return text;
    std::string cut = text;
    while (!cut.empty() && measure(cut + "...") > width) cut.pop_back();
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + "...";
}

std::string PackAuthorLine(const std::string& author) {
    return author.empty() ? "" : "Autor: " + Latin1FromUtf8(author);
}

void OpenPackChoice(Program& program, PackChoice& choice) {
    RegisterPanel();
    program.showing = Showing::kPackChoice;
    choice = PackChoice{};
    choice.chosen = std::clamp(program.packRow, 0, int(program.options.packs.size()) - 1);
}

ScreenFrame StepPackChoice(Program& program, PackChoice& choice, const FrameInput& input) {
    const std::vector<InstalledPack>& packs = program.options.packs;
    const int count = int(packs.size());
    ReleaseLatches& latches = program.releaseLatches;
    int& chosen = choice.chosen;
    if (input.quitRequested) return {false, ScreenEnd::kQuit};
    if (KeyReleased(latches, input, kKeyEscape)) return {false, ScreenEnd::kTitle};
    int before = chosen;
    if (input.pressed[kKeyUp]) chosen = std::max(0, chosen - 1);
    if (input.pressed[kKeyDown]) chosen = std::min(count - 1, chosen + 1);
    if (input.mouse.wheel != 0) chosen = std::clamp(chosen - input.mouse.wheel, 0, count - 1);
    bool mouseDown = (input.mouse.buttons & kMouseLeft) != 0;
    int pointed = RowAt(input.mouse, FirstVisibleRow(chosen, count), count);
    if (mouseDown && !choice.mouseWasDown) choice.pressedOnList = pointed >= 0;
    if (pointed >= 0 && mouseDown && choice.pressedOnList) chosen = pointed;
    bool clicked = choice.pressedOnList && !mouseDown && pointed >= 0;
    if (!mouseDown) choice.pressedOnList = false;
    choice.mouseWasDown = mouseDown;
    if (chosen != before) PlayGameSample(program.assets, kMenuChannel, kSampleTick);
    bool taken = KeyReleased(latches, input, kKeyReturn) || clicked;
    AdvanceCursorAnimation(program.menu);
    DrawPackChoice(program, chosen);
    if (!taken) return {true, std::nullopt};
    return {true, ScreenEnd::kGoOn};
}

// The fanfare sounds once the frame that took the pack was shown.
void TakeChosenPack(Program& program, const PackChoice& choice) {
    PlayGameSample(program.assets, kMenuChannel, kSampleFanfare);
    program.packRow = choice.chosen;
    program.playedPack = program.options.packs[size_t(choice.chosen)];
}
