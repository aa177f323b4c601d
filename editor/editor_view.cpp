// The editor's view: the level shown whole at 3/4 size (drawn at full size
// in two passes, then shrunk), the palette beside it, the status bar under
// it with the proof's line and the warnings, the tile under the pointer, and
// the drawing calls the other parts share (panels, frames, texts that fit).
#include "editor/editor_state.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "drawing/draw_world.h"
#include "drawing/panel.h"
#include "levels/catalogue.h"
#include "platform/language.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "playfield/tile_codes.h"
#include "shell/text_layout.h"

namespace {

// Text as the text service takes it, ISO 8859-1: a level's name and author
// are so in the file, as typed text arrives.
void DrawLatin1(int font, int x, int y, const std::string& latin1, int r, int g, int b) {
    BeginText();
    SetTextMode(1);
    SelectFont(font);
    SetTextColour(0, 0, 0);
    SetTextPosition(x + 1, y + 1);
    DrawText(latin1);
    SetTextColour(r, g, b);
    SetTextPosition(x, y);
    DrawText(latin1);
    EndText();
}

// The invisible markers are shown as what they stand for: Santa and the exit portal.
void DrawCode(const Editor& editor, int code, int x, int y) {
    if (code == tile::kStartMarker) {
        ClipSprite(kSpriteSheet, 0, 0, 30, 31);
        DrawSpriteKeyed(kSpriteSheet, x + 1, y);
        return;
    }
    if (code == tile::kExitMarker) {
        SheetRect portal = PortalRect(0);
        ClipSprite(kSpriteSheet, portal.x + (portal.w - 32) / 2, portal.y + (portal.h - 32) / 2, 32, 32);
        DrawSpriteKeyed(kSpriteSheet, x, y);
        return;
    }
    if (code == tile::kEmpty) {
        Frame(x + 4, y + 4, 24, 24, 2, Rgb565(240, 240, 240));
        for (int i = 0; i < 20; ++i) {
            FillBox(x + 6 + i, y + 6 + i, 2, 2, Rgb565(230, 60, 60));
            FillBox(x + 25 - i, y + 6 + i, 2, 2, Rgb565(230, 60, 60));
        }
        return;
    }
    int sourceX, sourceY;
    if (!TileSourceCell(editor.tileset, kPlayTileSize, code, sourceX, sourceY)) return;
    ClipSprite(kSpriteTileset, sourceX, sourceY, kPlayTileSize, kPlayTileSize);
    DrawSpriteKeyed(kSpriteTileset, x, y);
}

// The cell under the pointer on the shown level, false when the pointer is
// elsewhere (the palette, the status bar, outside the window).
bool CellUnderPointer(const MouseSnapshot& mouse, int& column, int& row) {
    if (!mouse.inside || mouse.x < 0 || mouse.y < 0 || mouse.x >= kViewWidth || mouse.y >= kViewHeight) return false;
    column = mouse.x / kViewCell;
    row = mouse.y / kViewCell;
    return true;
}

// The level at full size, moved up by shift points: the screen is 8 points
// lower than the 19 rows, so the bottom of the level is drawn in a second pass.
void DrawLevel(const Editor& editor, int shift) {
    DrawSprite(kSpriteBackdrop, 0, -shift);
    for (const Cloud& cloud : editor.scenery.effects.clouds) DrawSpriteKeyed(cloud.sprite, cloud.x, cloud.y - shift);
    // Only the cells on the screen: a level may be far larger.
    const EditLevel& edit = editor.edit;
    const int rows = std::min(Height(edit), kPlayRows);
    const int columns = std::min(Width(edit), kPlayColumns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            int code = CodeAt(edit, column, row);
            if (code != tile::kEmpty) DrawCode(editor, code, column * kPlayTileSize, row * kPlayTileSize - shift);
        }
    if (editor.grid) {
        uint16_t* pixels = BackBuffer();
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                if ((x % kPlayTileSize == 0 || (y + shift) % kPlayTileSize == 0) && (x + y + shift) % 2 == 0) {
                    uint16_t& p = pixels[y * kScreenWidth + x];
                    p = uint16_t(DimmedPixel(p) + DimmedPixel(0xFFFF));  // half way to white
                }
    }
    // What the last proofs found, while the level still stands as proven.
    const uint16_t red = Rgb565(255, 40, 40), violet = Rgb565(220, 80, 255);
    if (editor.haveRoute && ProofFits(editor, editor.route))
        for (const CellPosition& cell : editor.route.marked)
            Frame(cell.column * kPlayTileSize - 2, cell.row * kPlayTileSize - 2 - shift, 36, 36, 3, red);
    if (editor.haveTraps && ProofFits(editor, editor.traps))
        for (const CellPosition& cell : editor.traps.marked) {
            DimBox(cell.column * kPlayTileSize, cell.row * kPlayTileSize - shift, kPlayTileSize, kPlayTileSize);
            Frame(cell.column * kPlayTileSize, cell.row * kPlayTileSize - shift, 32, 32, 2, violet);
        }
    if (editor.ghost.on) {
        for (const auto& [x, y] : editor.ghost.trail) FillBox(x - 1, y - 1 - shift, 3, 3, Rgb565(255, 230, 90));
        const Player& player = editor.ghost.world.player;
        ClipSprite(kSpriteSheet, player.frameX, 0, 30, 31);
        DrawSpriteKeyed(kSpriteSheet, player.x, player.y - shift);
    }
}

void DrawCursor(const Editor& editor, const MouseSnapshot& mouse, int shift) {
    int column, row;
    if (editor.form.open || editor.help || !CellUnderPointer(mouse, column, row)) return;
    const uint16_t white = Rgb565(255, 255, 255);
    if (editor.drag.active) {
        int left = std::min(column, editor.drag.column), top = std::min(row, editor.drag.row);
        int right = std::max(column, editor.drag.column), bottom = std::max(row, editor.drag.row);
        Frame(left * 32, top * 32 - shift, (right - left + 1) * 32, (bottom - top + 1) * 32, 3, white);
        return;
    }
    DrawCode(editor, editor.selected, column * kPlayTileSize, row * kPlayTileSize - shift);
    Frame(column * kPlayTileSize, row * kPlayTileSize - shift, 32, 32, 2, white);
}

// Three points of the picture from four, each weighed by how much of it the
// smaller point covers: 3:1, 2:2, 1:3.
uint16_t Blend(uint16_t a, int weightA, uint16_t b, int weightB) {
    const int r = ((a >> 11) * weightA + (b >> 11) * weightB + 2) / 4;
    const int g = (((a >> 5) & 63) * weightA + ((b >> 5) & 63) * weightB + 2) / 4;
    const int bl = ((a & 31) * weightA + (b & 31) * weightB + 2) / 4;
    return uint16_t((r << 11) | (g << 5) | bl);
}

// Shrinks a picture by three quarters: length is a multiple of 4, step the
// distance between its points, and three points of out follow for every four.
template <typename Get, typename Put>
void ShrinkLine(int length, Get get, Put put) {
    for (int i = 0, o = 0; i + 3 < length; i += 4, o += 3) {
        const uint16_t p0 = get(i), p1 = get(i + 1), p2 = get(i + 2), p3 = get(i + 3);
        put(o, Blend(p0, 3, p1, 1));
        put(o + 1, Blend(p1, 2, p2, 2));
        put(o + 2, Blend(p2, 1, p3, 3));
    }
}

// The whole level, 800 x 608 at full size, shown at 600 x 456 top left.
void DrawLevelView(Editor& editor, const MouseSnapshot& mouse) {
    std::vector<uint16_t>& whole = editor.wholeLevel;
    whole.resize(size_t(kScreenWidth) * kLevelPixelsHigh);
    const int lowerShift = kLevelPixelsHigh - kScreenHeight;
    for (int shift : {0, lowerShift}) {
        DrawLevel(editor, shift);
        DrawCursor(editor, mouse, shift);
        const uint16_t* pixels = BackBuffer();
        const int firstRow = shift == 0 ? 0 : kScreenHeight - lowerShift;
        std::copy(pixels + size_t(firstRow) * kScreenWidth, pixels + size_t(kScreenWidth) * kScreenHeight,
                  whole.begin() + long(size_t(firstRow + shift) * kScreenWidth));
    }
    std::vector<uint16_t>& narrow = editor.narrowLevel;
    narrow.resize(size_t(kViewWidth) * kLevelPixelsHigh);
    for (int y = 0; y < kLevelPixelsHigh; ++y) {
        const uint16_t* in = whole.data() + size_t(y) * kScreenWidth;
        uint16_t* out = narrow.data() + size_t(y) * kViewWidth;
        ShrinkLine(kScreenWidth, [&](int i) { return in[i]; }, [&](int o, uint16_t p) { out[o] = p; });
    }
    uint16_t* screen = BackBuffer();
    for (int x = 0; x < kViewWidth; ++x)
        ShrinkLine(kLevelPixelsHigh, [&](int i) { return narrow[size_t(i) * kViewWidth + size_t(x)]; },
                   [&](int o, uint16_t p) { screen[size_t(o) * kScreenWidth + size_t(x)] = p; });
}

const uint16_t kPanelColour = 0x10A6;  // dark night blue, as Rgb565(16, 20, 48)

void DrawPalette(Editor& editor, const MouseSnapshot& mouse) {
    editor.hoverCode = -1;
    FillBox(kPaletteX, 0, kPaletteWidth, kScreenHeight, kPanelColour);
    FillBox(kPaletteX, 0, 1, kScreenHeight, Rgb565(200, 210, 230));
    // Room: 56 editor-line
    Text(kFontLine, kPaletteX + 8, 3, Tr("Palette"), 255, 255, 255);
    // Room: 126 editor-small
    Text(kFontSmall, kPaletteX + 70, 5, Tr("F1 Hilfe"), 170, 190, 220);
    PaletteLayout layout = LayOutPalette(kPaletteColumns, editor.paletteScroll);
    const int left = kPaletteLeft, bottom = kPaletteBottom;
    for (const PaletteHeading& heading : layout.headings) {
        int y = kPaletteTop + heading.y;
        if (y >= kPaletteTop && y + 14 < bottom) Text(kFontSmall, kPaletteX + 6, y + 2, heading.name, 255, 220, 120);
    }
    for (const PaletteCell& cell : layout.cells) {
        int y = kPaletteTop + cell.y;
        if (y < kPaletteTop || y + kPaletteCell > bottom) continue;
        DrawCode(editor, cell.code, left + cell.x, y);
        if (cell.code == editor.selected) Frame(left + cell.x - 1, y - 1, 34, 34, 2, Rgb565(255, 220, 60));
    }
    if (editor.form.open || editor.help) return;
    if (mouse.inside && mouse.x >= left && mouse.y >= kPaletteTop && mouse.y < bottom) {
        editor.hoverCode = PaletteCodeAt(layout, mouse.x - left, mouse.y - kPaletteTop);
        for (const PaletteCell& cell : layout.cells)
            if (cell.code == editor.hoverCode)
                Frame(left + cell.x - 1, kPaletteTop + cell.y - 1, 34, 34, 1, Rgb565(255, 255, 255));
    }
}

// A text broken between words into lines no wider than width, at most
// maxLines of them; the last line cut to fit shows "..." for the rest.
std::vector<std::string> WrapText(int font, const std::string& utf8, int width, size_t maxLines) {
    std::vector<std::string> lines;
    std::string line, rest = utf8;
    while (!rest.empty() && lines.size() + 1 < maxLines) {
        const size_t space = rest.find(' ');
        const std::string word = rest.substr(0, space);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && TextWidth(font, longer) > width) {
            lines.push_back(FitText(font, line, width));
            line.clear();
            continue;
        }
        line = longer;
        rest = space == std::string::npos ? "" : rest.substr(space + 1);
    }
    if (!rest.empty()) line = line.empty() ? rest : line + " " + rest;
    if (!line.empty()) lines.push_back(FitText(font, line, width));
    return lines;
}

// The name and deed of the palette's tile under the pointer, over the status
// bar's lines of the brush and the proof while the pointer is on the palette:
// the level stays in sight.
void DrawHover(const Editor& editor) {
    if (editor.hoverCode < 0) return;
    const std::string name = CodeName(editor.hoverCode) + " (" + GroupName(GroupOfCode(editor.hoverCode)) + ")";
    const int x = 4, y = kStatusY + 24, width = kStatusWidth - 8, height = 56;
    FillBox(x, y, width, height, Rgb565(24, 40, 72));
    Frame(x, y, width, height, 1, Rgb565(255, 220, 120));
    Text(kFontLine, x + 6, y + 4, FitText(kFontLine, name, width - 12), 255, 255, 255);
    int lineY = y + 22;
    for (const std::string& line : WrapText(kFontSmall, CodeBehaviour(editor.hoverCode), width - 12, 2)) {
        Text(kFontSmall, x + 6, lineY, line, 200, 225, 255);
        lineY += 16;
    }
}

// The proof's part of the status bar, after "Beweis: ".
std::string ProofLine(const Editor& editor) {
    if (ProofRunning(editor.job)) {
        const std::string seconds = DecimalText(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - editor.proofStarted).count(), 0);
        if (editor.runningKind == ProofKind::kRoute)
            // Room: 530 editor-small
            return FillIn(Tr("läuft ... %s s"), {seconds});
        // Room: 530 editor-small
        return FillIn(Tr("Fallensuche läuft ... %s s"), {seconds});
    }
    std::string line;
    if ((!editor.haveRoute || !ProofFits(editor, editor.route)) && RecordedProofHolds(editor)) {
        // Room: 530 editor-small
        line = FillIn(Tr("schaffbar: Route %s s, im Paket vermerkt (F6 zeigt sie)"),
                      {DecimalText(double(editor.recordedProofFrames) / 60.0, 1)});
    } else if (!editor.haveRoute || !ProofFits(editor, editor.route)) {
        // Room: 530 editor-small
        line = Tr("nicht bewiesen (F6 beweist)");
    } else {
        const ProofReport& r = editor.route;
        switch (r.verdict) {
            case Verdict::kFinishable:
                // Room: 530 editor-small
                line = FillIn(Tr("schaffbar: Route %s s, der Geist zeigt sie (bewiesen in %s s)"),
                              {DecimalText(double(r.route.size()) / 60.0, 1), DecimalText(r.seconds, 1)});
                break;
            case Verdict::kNotFinishable: line = NotFinishableText(r); break;
            case Verdict::kUndecided:
                // Room: 530 editor-small
                line = FillIn(Tr("unentschieden: die Suche kam an ihre Grenze (%d Zustände)"),
                              {std::to_string(r.states)});
                break;
            // Room: 530 editor-small
            default: line = FillIn(Tr("nicht spielbar: %s"), {r.error}); break;
        }
    }
    if (editor.haveTraps && ProofFits(editor, editor.traps)) {
        const ProofReport& t = editor.traps;
        // The trap check's words follow the route's (%s), behind a bar.
        if (t.verdict == Verdict::kNoTraps)
            // Room: 530 editor-small
            line = FillIn(Tr("%s | keine Fallen"), {line});
        else if (t.verdict == Verdict::kTraps)
            // German writes one form for one and many: "Falle(n)".
            // Room: 530 editor-small
            line = FillIn(TrCount("%s | %d Falle(n), violett", "%s | %d Falle(n), violett", t.marked.size()),
                          {line, std::to_string(t.marked.size())});
        else if (t.verdict == Verdict::kUndecided)
            // Room: 530 editor-small
            line = FillIn(Tr("%s | Fallensuche unentschieden"), {line});
    }
    return line;
}

void DrawStatus(const Editor& editor, const MouseSnapshot& mouse) {
    FillBox(0, kStatusY, kStatusWidth, kStatusHeight, kPanelColour);
    FillBox(0, kStatusY, kStatusWidth, 1, Rgb565(200, 210, 230));
    const EditLevel& edit = editor.edit;
    // A level opened from a file, shipped ones too, is named by its place; only a new one has none.
    // Room: 380 editor-small
    std::string file = editor.placeName.empty() ? Tr("(neu, noch nicht gespeichert)") : editor.placeName;
    DrawLatin1(kFontLine, 8, kStatusY + 6, edit.level.header.levelName, 255, 255, 255);
    const int nameEnd = 8 + TextWidth(kFontLine, Utf8FromLatin1(edit.level.header.levelName));
    const int fileX = nameEnd + 12;
    // The mark of unsaved work always shows: the place gives way.
    // Room: 130 editor-small
    const std::string unsaved = HasUnsavedChanges(edit) ? Tr("  * ungespeichert") : "";
    const int placeWidth = kStatusWidth - 8 - fileX - TextWidth(kFontSmall, unsaved);
    Text(kFontSmall, fileX, kStatusY + 8, FitText(kFontSmall, file, placeWidth) + unsaved, 200, 210, 230);
    // Room: 480 editor-small
    std::string brush = FillIn(Tr("Pinsel: %s - %s"), {CodeName(editor.selected), GroupName(GroupOfCode(editor.selected))});
    int column, row;
    if (CellUnderPointer(mouse, column, row))
        // Room: 100 editor-small
        brush += "      " + FillIn(Tr("Feld %d, %d"), {std::to_string(column), std::to_string(row)});
    Text(kFontSmall, 8, kStatusY + 28, brush, 255, 255, 255);
    const int lineWidth = kStatusWidth - 16;  // the palette begins where the status bar ends
    // Room: 584 editor-small
    Text(kFontSmall, 8, kStatusY + 46, FitText(kFontSmall, FillIn(Tr("Beweis: %s"), {ProofLine(editor)}), lineWidth), 255,
         240, 170);
    if (!editor.warnings.joined.empty())
        Text(kFontSmall, 8, kStatusY + 64, FitText(kFontSmall, "! " + editor.warnings.joined, lineWidth), 255, 150, 80);
    if (editor.messageFrames > 0) {
        int lineY = kStatusY + 84;
        for (const std::string& line : WrapText(kFontSmall, editor.message, lineWidth, 2)) {
            Text(kFontSmall, 8, lineY, line, 140, 230, 255);
            lineY += 17;
        }
    }
    Text(kFontSmall, 8, kScreenHeight - 18,
         // Room: 584 editor-small
         Tr("F1 Hilfe   Strg+N Neu   Strg+O Öffnen   Strg+S Speichern   F5 Testspiel   F6 Beweis"), 150, 170, 200);
}

}  // namespace

void Frame(int x, int y, int width, int height, int thickness, uint16_t colour) {
    FillBox(x, y, width, thickness, colour);
    FillBox(x, y + height - thickness, width, thickness, colour);
    FillBox(x, y, thickness, height, colour);
    FillBox(x + width - thickness, y, thickness, height, colour);
}

// The editor's own texts are UTF-8, as are the file names and the system's
// messages joined with them, the message box and the terminal.
void Text(int font, int x, int y, const std::string& utf8, int r, int g, int b) {
    DrawLatin1(font, x, y, Latin1FromUtf8(utf8), r, g, b);
}

int TextWidth(int font, const std::string& utf8) {
    BeginText();
    SelectFont(font);
    SetTextPosition(0, -100);
    DrawText(Latin1FromUtf8(utf8));
    int end = TextPositionX();
    EndText();
    return end;
}

// A text cut to a width, "..." showing the cut; UTF-8 is cut between characters.
std::string FitText(int font, const std::string& utf8, int width) {
    if (TextWidth(font, utf8) <= width) return utf8;
    std::string cut = utf8;
    while (!cut.empty() && TextWidth(font, cut + "...") > width) {
        cut.pop_back();
        while (!cut.empty() && (uint8_t(cut.back()) & 0xC0) == 0x80) cut.pop_back();
        if (!cut.empty() && uint8_t(cut.back()) >= 0xC0) cut.pop_back();
    }
    return cut + "...";
}

// A panel over the dimmed editor, with its heading.
void DrawPanel(int x, int y, int width, int height, const std::string& heading) {
    DimPixels(BackBuffer(), size_t(kScreenWidth) * kScreenHeight);
    FillBox(x, y, width, height, Rgb565(24, 40, 72));
    Frame(x, y, width, height, 2, Rgb565(200, 210, 230));
    Text(kFontLine, x + 16, y + 12, heading, 255, 220, 120);
}

void DrawEditor(Editor& editor, const MouseSnapshot& mouse) {
    DrawLevelView(editor, mouse);
    DrawPalette(editor, mouse);
    DrawStatus(editor, mouse);
    DrawHover(editor);
    DrawForm(editor);
    DrawBrowser(editor);
    DrawPackProof(editor);
    DrawPackForm(editor);
    DrawImportForm(editor);
    DrawHelp(editor);
}
