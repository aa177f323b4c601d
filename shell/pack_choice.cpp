// The choice of a level pack after "Start Game", shown only when packs other
// than the ten levels are installed: the title's picture with the story
// panel over it, one row per pack, the title's walking figure at the chosen one.
#include "shell/pack_choice.h"

#include <algorithm>

#include "drawing/panel.h"
#include "levels/catalogue.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "shell/assets.h"
#include "shell/frame_input.h"
#include "shell/game_state.h"
#include "shell/pack_texts.h"
#include "shell/program.h"
#include "shell/text_layout.h"
#include "shell/title_menu.h"

namespace {

constexpr int kTextX = 152;
constexpr int kTextRight = 680;
constexpr int kFirstRowY = 140;
constexpr int kRowHeight = 40;
constexpr int kVisibleRows = 6;

// Rows are drawn from the first visible one; the chosen row is always visible.
int FirstVisibleRow(int chosen, int count) {
    int first = std::max(0, chosen - kVisibleRows + 1);
    return std::min(first, std::max(0, count - kVisibleRows));
}

// The row under the mouse, or -1.
int RowAt(const MouseSnapshot& mouse, int first, int count) {
    if (!mouse.inside || mouse.x < kPanelX || mouse.x >= kPanelX + kPanelWidth || mouse.y < kFirstRowY) return -1;
    int row = first + (mouse.y - kFirstRowY) / kRowHeight;
    return row < count && row < first + kVisibleRows ? row : -1;
}

void DrawPackRow(const InstalledPack& installed, int y, bool chosen) {
    const LevelPack& pack = installed.pack;
    SelectFont(kFontPanel);
    const std::string name = Latin1FromUtf8(ShownPackText(pack, pack.name));
    DrawPanelText(TextThatFits(name, kTextRight - kTextX, TextWidth), kTextX, y, chosen ? kPanelChosen : kPanelPlain);
    const int levels = int(pack.levelFiles.size());
    // The figures come whole; the author's line before them is cut to what is left.
    // Room: 528 panel
    const std::string figures = Latin1FromUtf8(FillIn(TrCount("%d Level, %d bewiesen", "%d Level, %d bewiesen", levels),
                                                      {std::to_string(levels), std::to_string(ProvenLevelCount(pack))}));
    std::string byline = pack.author.empty() ? "" : PackAuthorLine(ShownPackText(pack, pack.author)) + "  -  ";
    DrawPanelText(TextThatFits(byline, kTextRight - kTextX - TextWidth(figures), TextWidth) + figures, kTextX, y + 17,
                  kPanelNote);
}

void DrawPackChoice(const Program& program, int chosen) {
    const std::vector<InstalledPack>& packs = program.options.packs;
    DrawSprite(kSpriteTitle, 0, 0);
    DrawPanelBox();
    int count = int(packs.size());
    int first = FirstVisibleRow(chosen, count);
    DrawWalkingFigure(program.menu.walkFrame, 114, kFirstRowY + (chosen - first) * kRowHeight);
    BeginPanelText(kFontPauseTitle);
    // Room: 580 pause-title
    DrawCentredText(Latin1FromUtf8(Tr("Levelpaket wählen")), kPanelHeadingY, kPanelHeading);
    for (int row = first; row < count && row < first + kVisibleRows; ++row)
        DrawPackRow(packs[size_t(row)], kFirstRowY + (row - first) * kRowHeight, row == chosen);
    SelectFont(kFontPanel);
    // More rows above or below the ones shown.
    if (first > 0) DrawPanelText("...", kTextRight - 10, kFirstRowY - 14, kPanelPlain);
    if (first + kVisibleRows < count)
        DrawPanelText("...", kTextRight - 10, kFirstRowY + kVisibleRows * kRowHeight - 8, kPanelPlain);
    // Room: 580 panel
    DrawPanelHint(Latin1FromUtf8(Tr("Pfeiltasten: auswählen     Return: spielen     Escape: zurück")));
    EndText();
}

}  // namespace

std::string PackAuthorLine(const std::string& author) {
    // Room: 528 panel
    return author.empty() ? "" : Latin1FromUtf8(FillIn(Tr("Autor: %s"), {author}));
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
