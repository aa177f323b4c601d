#include "editor/editor_window.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "assets/embedded_assets.h"
#include "editor/pack_browser.h"
#include "platform/flip.h"
#include "editor/pack_edit.h"
#include "editor/palette.h"
#include "editor/proof.h"
#include "levels/pack_archive.h"
#include "platform/input.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "files/file_calls.h"
#include "platform/system.h"
#include "platform/text.h"
#include "drawing/draw_world.h"
#include "playfield/tile_codes.h"
#include "shell/assets.h"
#include "shell/level_files.h"
#include "shell/play_frame.h"
#include "shell/shell.h"

namespace {

constexpr int kFontSmall = 10;
constexpr int kFontLine = 11;
constexpr int kAnyChannel = -1;
// The level is shown whole at three quarters of its size (a cell is 24
// points), the palette to its right and the status bar under it, so that no
// cell hides under either.
constexpr int kViewCell = 24;
constexpr int kViewWidth = kPlayColumns * kViewCell;   // 600
constexpr int kViewHeight = kPlayRows * kViewCell;     // 456
constexpr int kLevelPixelsHigh = kPlayRows * kPlayTileSize;  // 608: taller than the screen
constexpr int kPaletteX = kViewWidth;
constexpr int kPaletteWidth = kScreenWidth - kPaletteX;
constexpr int kPaletteColumns = 5;
constexpr int kPaletteLeft = kPaletteX + (kPaletteWidth - kPaletteColumns * (kPaletteCell + kPaletteGap)) / 2;
constexpr int kPaletteTop = 22;
constexpr int kPaletteBottom = kScreenHeight - 2;
constexpr int kStatusY = kViewHeight;
constexpr int kStatusWidth = kViewWidth;
constexpr int kStatusHeight = kScreenHeight - kStatusY;
constexpr int kMessageFrames = 60 * 5;

// A rectangle being dragged out for a fill.
struct RectangleDrag {
    bool active = false;
    int column = 0, row = 0;
};

struct HeaderForm {
    bool open = false;
    int field = 0;  // 0 level name, 1 author
    std::string texts[2];
};

// Where the level being edited belongs: a level of a pack, or a file of its
// own (the command line's), or nowhere yet (a new level).
struct LevelPlace {
    std::string packId;  // empty when in no pack
    std::string file;    // the level's file name in the pack
};

// The pack's name, author and description: for a new pack or one of the player's.
struct PackForm {
    bool open = false;
    bool creating = false;  // a new pack around the level being edited
    int field = 0;
    std::string texts[3];   // as typed, ISO 8859-1
    std::string problem;    // UTF-8
};

// Import: the path of a .yulehop file, typed.
struct ImportForm {
    bool open = false;
    std::string path;     // as typed, ISO 8859-1
    std::string problem;  // UTF-8
    bool askedToReplace = false;
};

// The proof of a whole pack, while it runs and after.
struct PackProofShown {
    bool on = false;
    std::string packId, packName, folder;  // folder empty: no pack.ini to write (the installed packs)
    std::vector<PackProofLevel> levels;
};

struct Ghost {
    bool on = false;
    World start;
    World world;
    size_t frame = 0;
    std::vector<std::pair<int, int>> trail;  // Santa's middle every few frames of the route
};

// The status bar's warnings, worked out again only when the level changed:
// a scan of every cell each frame is too slow for a 4096 x 4096 level.
struct ShownWarnings {
    int64_t changes = -1;  // EditLevel::changes when worked out
    std::string joined;
};

struct FrameStats {
    int64_t idleFrames = 0, proofFrames = 0;
    double idleWork = 0, proofWork = 0, idleWorst = 0, proofWorst = 0;
};

struct Editor {
    EditorOptions options;
    EditLevel edit;
    std::string savePath;
    int selected = 150;
    int hoverCode = -1;
    bool help = false;  // F1's panel of keys and mouse
    int paletteScroll = 0;
    bool grid = true;
    int lastColumn = -1, lastRow = -1;
    RectangleDrag drag;
    HeaderForm form;
    ProofJob job;
    ProofKind runningKind = ProofKind::kRoute;
    std::chrono::steady_clock::time_point proofStarted;
    bool haveRoute = false, haveTraps = false;
    ProofReport route, traps;
    ShownWarnings warnings;
    Ghost ghost;
    std::string message;
    int messageFrames = 0;
    KeySnapshot before;
    unsigned buttonsBefore = 0;
    TilesetSize tileset;
    AssetHandles assets;
    World scenery;  // the clouds where a game starts them
    FrameStats stats;
    bool frameHadTestPlay = false;  // such a frame is left out of the figures
    std::string placeName;  // where the level is, as the status bar names it; empty for a new level
    LevelPlace place;
    // The route's frames the pack.ini of the level's file records (0: none):
    // a proof of the file's tiles, so it holds while the tiles are the file's.
    int recordedProofFrames = 0;
    PackBrowser browser;
    PackForm packForm;
    ImportForm importForm;
    PackProofJob packJob;
    PackProofShown packProof;
    std::vector<uint16_t> wholeLevel, narrowLevel;  // the level view's pictures, kept between frames
};

// --- Drawing on the back buffer --------------------------------------------

void Shade(int x, int y, int width, int height) {
    uint16_t* pixels = BackBuffer();
    for (int j = std::max(0, y); j < std::min(kScreenHeight, y + height); ++j)
        for (int i = std::max(0, x); i < std::min(kScreenWidth, x + width); ++i) {
            uint16_t& p = pixels[j * kScreenWidth + i];
            p = uint16_t((p >> 1) & 0x7BEF);
        }
}

void Fill(int x, int y, int width, int height, uint16_t colour) {
    uint16_t* pixels = BackBuffer();
    for (int j = std::max(0, y); j < std::min(kScreenHeight, y + height); ++j)
        for (int i = std::max(0, x); i < std::min(kScreenWidth, x + width); ++i) pixels[j * kScreenWidth + i] = colour;
}

void Frame(int x, int y, int width, int height, int thickness, uint16_t colour) {
    Fill(x, y, width, thickness, colour);
    Fill(x, y + height - thickness, width, thickness, colour);
    Fill(x, y, thickness, height, colour);
    Fill(x + width - thickness, y, thickness, height, colour);
}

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

// The editor's own texts are UTF-8, as are the file names and the system's
// messages joined with them, the message box and the terminal.
void Text(int font, int x, int y, const std::string& utf8, int r, int g, int b) {
    DrawLatin1(font, x, y, Latin1FromUtf8(utf8), r, g, b);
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
            Fill(x + 6 + i, y + 6 + i, 2, 2, Rgb565(230, 60, 60));
            Fill(x + 25 - i, y + 6 + i, 2, 2, Rgb565(230, 60, 60));
        }
        return;
    }
    int sourceX, sourceY;
    if (!TileSourceCell(editor.tileset, kPlayTileSize, code, sourceX, sourceY)) return;
    ClipSprite(kSpriteTileset, sourceX, sourceY, kPlayTileSize, kPlayTileSize);
    DrawSpriteKeyed(kSpriteTileset, x, y);
}

bool ProofFits(const Editor& editor, const ProofReport& report) { return ProofFitsLevel(report, editor.edit); }

bool RecordedProofHolds(const Editor& editor) {
    return editor.recordedProofFrames > 0 && TilesAsSaved(editor.edit);
}

// --- The level view ----------------------------------------------------------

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
                    p = uint16_t(((p >> 1) & 0x7BEF) + ((0xFFFF >> 1) & 0x7BEF));
                }
    }
    // What the last proofs found, while the level still stands as proven.
    const uint16_t red = Rgb565(255, 40, 40), violet = Rgb565(220, 80, 255);
    if (editor.haveRoute && ProofFits(editor, editor.route))
        for (const CellPosition& cell : editor.route.marked)
            Frame(cell.column * kPlayTileSize - 2, cell.row * kPlayTileSize - 2 - shift, 36, 36, 3, red);
    if (editor.haveTraps && ProofFits(editor, editor.traps))
        for (const CellPosition& cell : editor.traps.marked) {
            Shade(cell.column * kPlayTileSize, cell.row * kPlayTileSize - shift, kPlayTileSize, kPlayTileSize);
            Frame(cell.column * kPlayTileSize, cell.row * kPlayTileSize - shift, 32, 32, 2, violet);
        }
    if (editor.ghost.on) {
        for (const auto& [x, y] : editor.ghost.trail) Fill(x - 1, y - 1 - shift, 3, 3, Rgb565(255, 230, 90));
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
    Fill(kPaletteX, 0, kPaletteWidth, kScreenHeight, kPanelColour);
    Fill(kPaletteX, 0, 1, kScreenHeight, Rgb565(200, 210, 230));
    Text(kFontLine, kPaletteX + 8, 3, "Palette", 255, 255, 255);
    Text(kFontSmall, kPaletteX + 70, 5, "F1 Hilfe", 170, 190, 220);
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
    Fill(x, y, width, height, Rgb565(24, 40, 72));
    Frame(x, y, width, height, 1, Rgb565(255, 220, 120));
    Text(kFontLine, x + 6, y + 4, FitText(kFontLine, name, width - 12), 255, 255, 255);
    int lineY = y + 22;
    for (const std::string& line : WrapText(kFontSmall, CodeBehaviour(editor.hoverCode), width - 12, 2)) {
        Text(kFontSmall, x + 6, lineY, line, 200, 225, 255);
        lineY += 16;
    }
}

std::string ProofLine(const Editor& editor) {
    if (ProofRunning(editor.job)) {
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - editor.proofStarted).count();
        char text[96];
        std::snprintf(text, sizeof text, "%släuft ... %.0f s",
                      editor.runningKind == ProofKind::kRoute ? "" : "Fallensuche ", seconds);
        return text;
    }
    std::string line;
    if ((!editor.haveRoute || !ProofFits(editor, editor.route)) && RecordedProofHolds(editor)) {
        char text[120];
        std::snprintf(text, sizeof text, "schaffbar: Route %.1f s, im Paket vermerkt (F6 zeigt sie)",
                      double(editor.recordedProofFrames) / 60.0);
        line = text;
    } else if (!editor.haveRoute || !ProofFits(editor, editor.route)) {
        line = "nicht bewiesen (F6 beweist)";
    } else {
        const ProofReport& r = editor.route;
        char text[160];
        switch (r.verdict) {
            case Verdict::kFinishable:
                std::snprintf(text, sizeof text, "schaffbar: Route %.1f s, der Geist zeigt sie (bewiesen in %.1f s)",
                              double(r.route.size()) / 60.0, r.seconds);
                break;
            case Verdict::kNotFinishable:
                std::snprintf(text, sizeof text, "%s", NotFinishableText(r).c_str());
                break;
            case Verdict::kUndecided:
                std::snprintf(text, sizeof text, "unentschieden: die Suche kam an ihre Grenze (%lld Zustände)",
                              static_cast<long long>(r.states));
                break;
            default: std::snprintf(text, sizeof text, "nicht spielbar: %s", r.error.c_str()); break;
        }
        line = text;
    }
    if (editor.haveTraps && ProofFits(editor, editor.traps)) {
        const ProofReport& t = editor.traps;
        line += t.verdict == Verdict::kNoTraps  ? " | keine Fallen"
                : t.verdict == Verdict::kTraps  ? " | " + std::to_string(t.marked.size()) + " Falle(n), violett"
                : t.verdict == Verdict::kUndecided ? " | Fallensuche unentschieden"
                                                   : "";
    }
    return line;
}

void DrawStatus(const Editor& editor, const MouseSnapshot& mouse) {
    Fill(0, kStatusY, kStatusWidth, kStatusHeight, kPanelColour);
    Fill(0, kStatusY, kStatusWidth, 1, Rgb565(200, 210, 230));
    const EditLevel& edit = editor.edit;
    // A level opened from a file, shipped ones too, is named by its place; only a new one has none.
    std::string file = editor.placeName.empty() ? "(neu, noch nicht gespeichert)" : editor.placeName;
    DrawLatin1(kFontLine, 8, kStatusY + 6, edit.level.header.levelName, 255, 255, 255);
    const int nameEnd = 8 + TextWidth(kFontLine, Utf8FromLatin1(edit.level.header.levelName));
    const int fileX = nameEnd + 12;
    // The mark of unsaved work always shows: the place gives way.
    const std::string unsaved = HasUnsavedChanges(edit) ? "  * ungespeichert" : "";
    const int placeWidth = kStatusWidth - 8 - fileX - TextWidth(kFontSmall, unsaved);
    Text(kFontSmall, fileX, kStatusY + 8, FitText(kFontSmall, file, placeWidth) + unsaved, 200, 210, 230);
    std::string brush = "Pinsel: ";
    brush.append(CodeName(editor.selected)).append(" - ").append(GroupName(GroupOfCode(editor.selected)));
    int column, row;
    if (CellUnderPointer(mouse, column, row))
        brush += "      Feld " + std::to_string(column) + ", " + std::to_string(row);
    Text(kFontSmall, 8, kStatusY + 28, brush, 255, 255, 255);
    const int lineWidth = kStatusWidth - 16;  // the palette begins where the status bar ends
    Text(kFontSmall, 8, kStatusY + 46, FitText(kFontSmall, "Beweis: " + ProofLine(editor), lineWidth), 255, 240, 170);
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
         "F1 Hilfe   Strg+N Neu   Strg+O Öffnen   Strg+S Speichern   F5 Testspiel   F6 Beweis", 150, 170, 200);
}

// A panel over the dimmed editor, with its heading.
void DrawPanel(int x, int y, int width, int height, const std::string& heading) {
    Shade(0, 0, kScreenWidth, kScreenHeight);
    Fill(x, y, width, height, Rgb565(24, 40, 72));
    Frame(x, y, width, height, 2, Rgb565(200, 210, 230));
    Text(kFontLine, x + 16, y + 12, heading, 255, 220, 120);
}

// A field of typed text, ISO 8859-1 as the text service takes it, showing the end where the typing is.
void DrawTypedField(int x, int y, int width, const std::string& latin1, bool focused) {
    Fill(x, y, width, 24, focused ? Rgb565(250, 250, 250) : Rgb565(190, 190, 200));
    std::string shown = latin1 + (focused ? "_" : "");
    while (shown.size() > 1 && TextWidth(kFontSmall, Utf8FromLatin1(shown)) > width - 12) shown.erase(0, 1);
    BeginText();
    SetTextMode(1);
    SelectFont(kFontSmall);
    SetTextPosition(x + 6, y + 4);
    DrawText(shown);
    EndText();
}

void DrawForm(const Editor& editor) {
    if (!editor.form.open) return;
    const int x = 180, y = 200, width = 440, height = 150;
    DrawPanel(x, y, width, height, "Kopfdaten des Levels");
    const char* labels[2] = {"Levelname", "Autor"};
    for (int i = 0; i < 2; ++i) {
        int fy = y + 44 + i * 34;
        Text(kFontSmall, x + 16, fy + 4, labels[i], 255, 255, 255);
        // The header's texts are ISO 8859-1, as in the file and as typed.
        DrawTypedField(x + 110, fy, 300, editor.form.texts[i], editor.form.field == i);
    }
    Text(kFontSmall, x + 16, y + height - 24, "Hoch/Runter wählt, Enter übernimmt, Esc verwirft", 200, 210, 230);
}

// The keys and the mouse, in a panel over everything until a key or a click.
struct HelpLine {
    const char* keys;
    const char* deed;
};
const HelpLine kHelpLines[] = {
    {"Linke Maustaste", "malt mit dem Pinsel; gezogen malt sie weiter"},
    {"Umschalt + ziehen", "füllt ein Rechteck"},
    {"Rechte/mittlere Taste", "nimmt das Feld unter dem Zeiger als Pinsel"},
    {"Palette", "Klick wählt den Pinsel, Mausrad rollt, Zeigen nennt das Feld"},
    {"E oder Entf", "Radierer"},
    {"G", "Gitter an und aus"},
    {"Strg+Z / Strg+Y", "rückgängig / wiederholen (auch Strg+Umschalt+Z)"},
    {"Strg+N", "neues Level: leer, mit einer Bodenreihe"},
    {"Strg+O", "öffnen: die Pakete und ihre Level"},
    {"  in der Liste", "F6 Paket beweisen, F2 Name, Strg+E Export, Strg+I Import"},
    {"Strg+S", "speichern (ein Level des Spiels: Speichern unter)"},
    {"Strg+Umschalt+S", "speichern unter: in ein eigenes Paket, an eine Stelle"},
    {"F2", "Name und Autor des Levels"},
    {"F5", "Testspiel mit den Regeln des Spiels; Esc kehrt zurück"},
    {"F6 / F7", "beweisen, dass das Level schaffbar ist / Fallen suchen"},
    {"F1", "diese Hilfe"},
    {"Esc", "beenden (ungespeicherte Arbeit: zweimal)"},
};

void DrawHelp(const Editor& editor) {
    if (!editor.help) return;
    const int x = 70, y = 40, width = 660, height = 520;
    DrawPanel(x, y, width, height, "Hilfe: Tasten und Maus");
    int lineY = y + 48;
    for (const HelpLine& line : kHelpLines) {
        Text(kFontSmall, x + 20, lineY, line.keys, 255, 255, 255);
        Text(kFontSmall, x + 190, lineY, line.deed, 200, 225, 255);
        lineY += 24;
    }
    Text(kFontSmall, x + 20, y + height - 28, "Eine Taste oder ein Klick schließt die Hilfe.", 170, 190, 220);
}

// --- Actions -----------------------------------------------------------------

void Say(Editor& editor, const std::string& message) {
    editor.message = message;
    editor.messageFrames = kMessageFrames;
}

void StartGhost(Editor& editor) {
    editor.ghost = Ghost{};
    std::string error;
    if (!PlayWorldFromEdit(editor.edit, 1, editor.ghost.start, error)) return;
    World world = editor.ghost.start;
    for (size_t i = 0; i < editor.route.route.size(); ++i) {
        if (i % 4 == 0) editor.ghost.trail.push_back({world.player.x + 15, world.player.y + 16});
        if (StepWorld(world, editor.route.route[i]).end != StepEnd::kRunning) break;
    }
    editor.ghost.world = editor.ghost.start;
    editor.ghost.on = true;
}

void StepGhost(Editor& editor) {
    Ghost& ghost = editor.ghost;
    if (!ghost.on) return;
    if (!editor.haveRoute || !ProofFits(editor, editor.route)) {
        ghost.on = false;
        return;
    }
    if (ghost.frame >= editor.route.route.size() ||
        StepWorld(ghost.world, editor.route.route[ghost.frame]).end != StepEnd::kRunning) {
        ghost.world = ghost.start;
        ghost.frame = 0;
        return;
    }
    ++ghost.frame;
}

void StartProving(Editor& editor, ProofKind kind) {
    if (ProofRunning(editor.job)) {
        Say(editor, "Es läuft schon eine Suche.");
        return;
    }
    ProofReport finished;
    CollectProof(editor.job, finished);
    editor.runningKind = kind;
    editor.proofStarted = std::chrono::steady_clock::now();
    StartProof(editor.job, editor.edit, kind, EditorSolveOptions(0));
    editor.messageFrames = 0;
}

void TakeFinishedProof(Editor& editor) {
    if (!editor.job.thread.joinable() || ProofRunning(editor.job)) return;
    ProofReport report;
    CollectProof(editor.job, report);
    if (report.kind == ProofKind::kRoute) {
        editor.route = std::move(report);
        editor.haveRoute = true;
        editor.ghost.on = false;
        if (editor.route.verdict == Verdict::kFinishable) StartGhost(editor);
    } else {
        editor.traps = std::move(report);
        editor.haveTraps = true;
    }
}

// Plays the level from its start with the game's own rules until Escape,
// a fall or the exit; the editor is left as it was. True when the window was
// asked to close meanwhile.
bool TestPlay(Editor& editor) {
    EndStroke(editor.edit);
    World world;
    std::string error;
    if (!PlayWorldFromEdit(editor.edit, ClockSeed(), world, error)) {
        Say(editor, "Testspiel nicht möglich: " + error);
        return false;
    }
    if (editor.options.sound) StartGameMusic(editor.assets);
    ShowPointer(false);
    std::string outcome = "Testspiel abgebrochen.";
    bool quitRequested = false;
    int score = 0;  // test-play shows no points
    for (;;) {
        const FrameInput input = PollInput();
        quitRequested = input.quitRequested;
        if (quitRequested || (input.plainKeys.held[kKeyEscape] && !input.plainKeysBefore.held[kKeyEscape])) break;
        StepResult step = PlayFrame(world, HeldPlayKeys(input), editor.assets, score);
        if (step.end == StepEnd::kCompleted) {
            outcome = "Testspiel: geschafft, der Ausgang ist erreicht!";
            break;
        }
        if (step.end == StepEnd::kFellOut) {
            outcome = "Testspiel: Santa ist hinausgefallen.";
            break;
        }
        DrawWorld(world, editor.tileset);
        StepSnowfall(world.effects, world.random);
        DrawSnowfall(world.effects);
        Text(kFontSmall, 8, 6, "Testspiel - Esc kehrt zum Editor zurück", 255, 255, 255);
        FlipScreen();
    }
    if (editor.options.sound) StopMusic(editor.assets);
    ShowPointer(true);
    Say(editor, outcome);
    return quitRequested;
}

bool Pressed(const Editor& editor, const KeySnapshot& keys, int code) {
    return keys.held[code] && !editor.before.held[code];
}

void HandleForm(Editor& editor, const KeySnapshot& keys, const std::string& typed) {
    HeaderForm& form = editor.form;
    std::string& text = form.texts[form.field];
    for (char c : typed)
        if (text.size() < 20 && uint8_t(c) >= 32) text += c;
    if (Pressed(editor, keys, kKeyBackspace) && !text.empty()) text.pop_back();
    if (Pressed(editor, keys, kKeyUp) || Pressed(editor, keys, kKeyDown) || Pressed(editor, keys, kKeyTab))
        form.field = 1 - form.field;
    if (Pressed(editor, keys, kKeyReturn)) {
        SetLevelName(editor.edit, form.texts[0]);
        SetAuthor(editor.edit, form.texts[1]);
        form.open = false;
    }
    if (Pressed(editor, keys, kKeyEscape)) form.open = false;
}

// Paints every cell on the way from the last cell the stroke painted, so a fast drag leaves no gaps.
void PaintTo(Editor& editor, int column, int row) {
    if (editor.lastColumn < 0) {
        PaintCell(editor.edit, column, row, editor.selected);
    } else {
        int steps = std::max(std::abs(column - editor.lastColumn), std::abs(row - editor.lastRow));
        for (int i = 1; i <= steps; ++i)
            PaintCell(editor.edit, editor.lastColumn + (column - editor.lastColumn) * i / steps,
                      editor.lastRow + (row - editor.lastRow) * i / steps, editor.selected);
        if (steps == 0) PaintCell(editor.edit, column, row, editor.selected);
    }
    editor.lastColumn = column;
    editor.lastRow = row;
}

void HandleMouse(Editor& editor, const MouseSnapshot& mouse, const KeySnapshot& keys) {
    const unsigned now = mouse.buttons, was = editor.buttonsBefore;
    const bool leftDown = now & kMouseLeft, leftWasDown = was & kMouseLeft;
    bool overPalette = mouse.inside && mouse.x >= kPaletteX;
    if (overPalette && !editor.edit.stroking && !editor.drag.active) {
        if (mouse.wheel) {
            PaletteLayout layout = LayOutPalette(kPaletteColumns, 0);
            int most = std::max(0, layout.height - (kPaletteBottom - kPaletteTop) + 8);
            editor.paletteScroll = std::clamp(editor.paletteScroll - mouse.wheel * 66, 0, most);
        }
        // The cell under the press itself: a quick click may come before any hover was drawn.
        if (leftDown && !leftWasDown && mouse.y >= kPaletteTop && mouse.y < kPaletteBottom) {
            int code = PaletteCodeAt(LayOutPalette(kPaletteColumns, editor.paletteScroll), mouse.x - kPaletteLeft,
                                     mouse.y - kPaletteTop);
            if (code >= 0) editor.selected = code;
        }
        return;
    }
    // A stroke dragged off the level paints along its edge; a press off it paints nothing.
    const bool overLevel = mouse.inside && mouse.x < kViewWidth && mouse.y < kViewHeight;
    int column = std::clamp(mouse.x, 0, kViewWidth - 1) / kViewCell;
    int row = std::clamp(mouse.y, 0, kViewHeight - 1) / kViewCell;
    if (overLevel && (now & (kMouseRight | kMouseMiddle)) && !(was & (kMouseRight | kMouseMiddle)))
        editor.selected = CodeAt(editor.edit, column, row);
    if (leftDown && !leftWasDown && overLevel) {
        if (keys.held[kKeyShift]) {
            editor.drag = RectangleDrag{true, column, row};
        } else {
            BeginStroke(editor.edit);
            editor.lastColumn = -1;
            PaintTo(editor, column, row);
        }
    } else if (leftDown && editor.edit.stroking && mouse.inside) {
        PaintTo(editor, column, row);
    }
    if (!leftDown && leftWasDown) {
        if (editor.drag.active) {
            FillRectangle(editor.edit, editor.drag.column, editor.drag.row, column, row, editor.selected);
            editor.drag.active = false;
        }
        EndStroke(editor.edit);
    }
}

// Any key or click closes the help; the press does nothing else.
void HandleHelp(Editor& editor, const FrameInput& input) {
    bool any = (input.mouse.buttons & ~editor.buttonsBefore) != 0;
    for (int code = 0; code < kKeyCodeCount; ++code)
        if (Pressed(editor, input.plainKeys, code)) any = true;
    if (any) editor.help = false;
}

// Unsaved work is kept from a New as from closing: the first asks, a second goes on.
void StartNewLevel(Editor& editor) {
    if (!MayDiscard(editor.edit, Discarding::kNewLevel)) {
        Say(editor, "Ungespeicherte Änderungen! Strg+S speichert; noch einmal Strg+N verwirft sie.");
        return;
    }
    const int64_t changes = editor.edit.changes;
    editor.edit = NewLevelToPaint();
    editor.edit.changes = changes + 1;
    editor.savePath.clear();
    editor.placeName.clear();
    editor.place = LevelPlace{};
    editor.recordedProofFrames = 0;
    Say(editor, "Neues Level: leer, mit einer Bodenreihe.");
}

void AskBeforeQuitting(Editor& editor, bool& quit) {
    if (MayClose(editor.edit)) {
        quit = true;
        return;
    }
    Say(editor, "Ungespeicherte Änderungen! Strg+S speichert; noch einmal Esc oder Schließen verwirft sie.");
}

// --- Packs: Open, Save As, the pack's form and its proof -------------------

std::string PackTitle(const LevelPack& pack) {
    std::string title = "»";
    title.append(pack.name).append("«");
    return title;
}

// Reads the packs again (after a change on disk) and chooses the pack of that id and the level row.
bool IsOwnPack(const InstalledPack& pack) { return pack.place == PackPlace::kPlayer; }

BrowserPack BrowserPackOf(const InstalledPack& installed) {
    BrowserPack pack{installed.pack, IsOwnPack(installed), installed.folder, {}};
    for (int i = 0; i < PackLevelCount(installed); ++i) pack.levelPaths.push_back(PackLevelPath(installed, i));
    return pack;
}

void ReloadPacks(Editor& editor, const std::string& packId, int levelRow) {
    std::vector<std::string> problems;
    std::vector<BrowserPack> packs;
    for (const InstalledPack& pack : FindInstalledPacks(problems)) packs.push_back(BrowserPackOf(pack));
    for (const std::string& problem : problems) std::fprintf(stderr, "yulehop-editor: %s\n", problem.c_str());
    ShowPacks(editor.browser, editor.browser.mode, std::move(packs), packId, levelRow);
}

void OpenBrowser(Editor& editor, BrowserMode mode) {
    EndStroke(editor.edit);
    PackBrowser& browser = editor.browser;
    browser = PackBrowser{};
    browser.mode = mode;
    ReloadPacks(editor, editor.place.packId, 0);
    // Open starts at the level being edited; Save As at its pack's end.
    if (const BrowserPack* pack = ChosenPack(browser); pack && pack->pack.id == editor.place.packId) {
        const auto& files = pack->pack.levelFiles;
        int index = int(std::find(files.begin(), files.end(), editor.place.file) - files.begin());
        ChooseLevel(browser, mode == BrowserMode::kOpen ? index : LevelRowCount(browser) - 1);
        browser.inLevels = true;
    }
    if (mode == BrowserMode::kSaveAs && browser.packs.empty())
        browser.note = "Noch kein eigenes Paket: Enter legt eines an.";
}

// What the status bar calls the level's place.
std::string PlaceName(const LevelPack& pack, int index) {
    std::string name = "Paket ";
    name.append(PackTitle(pack)).append(", Level ").append(std::to_string(index + 1));
    return name;
}

void ShowPlace(Editor& editor, const BrowserPack& pack, int index) {
    editor.place = LevelPlace{pack.pack.id, pack.pack.levelFiles[size_t(index)]};
    editor.placeName = PlaceName(pack.pack, index);
    if (!pack.own) editor.placeName += " (mitgeliefert: Strg+S speichert unter)";
    editor.savePath = pack.own ? pack.levelPaths[size_t(index)] : "";
    editor.recordedProofFrames = ProofFrames(pack.pack, editor.place.file);
}

// The route's frames when the level as it stands was proven finishable, else 0.
int ProvenFrames(const Editor& editor) {
    if (editor.haveRoute && ProofFits(editor, editor.route))
        return editor.route.verdict == Verdict::kFinishable ? int(editor.route.route.size()) : 0;
    return RecordedProofHolds(editor) ? editor.recordedProofFrames : 0;
}

void OpenChosenLevel(Editor& editor) {
    PackBrowser& browser = editor.browser;
    const BrowserPack* pack = ChosenPack(browser);
    if (!pack || browser.level >= ChosenPackLevelCount(browser)) return;
    if (!MayDiscard(editor.edit, Discarding::kOpeningAnother)) {
        browser.note = "Ungespeicherte Änderungen! Noch einmal Enter verwirft sie, Esc kehrt zurück.";
        return;
    }
    const std::string path = pack->levelPaths[size_t(browser.level)];
    std::string error;
    if (!OpenEditLevel(path, editor.edit, error)) {
        browser.note = "Nicht geöffnet: " + error;
        std::fprintf(stderr, "yulehop-editor: %s\n", error.c_str());
        return;
    }
    ShowPlace(editor, *pack, browser.level);
    browser.open = false;
    Say(editor, "Geöffnet: " + editor.placeName);
}

void SaveIntoChosenPlace(Editor& editor) {
    PackBrowser& browser = editor.browser;
    BrowserPack pack = *ChosenPack(browser);
    const bool replace = browser.level < ChosenPackLevelCount(browser);
    const int frames = ProvenFrames(editor);
    std::string error;
    if (!SaveLevelInPack(editor.edit, pack.folder, pack.pack, browser.level, replace, frames, error)) {
        // The level's file may be written while its pack.ini is not: no proof is trusted.
        editor.recordedProofFrames = 0;
        browser.note = "Nicht gespeichert: " + error;
        std::fprintf(stderr, "yulehop-editor: %s\n", error.c_str());
        return;
    }
    pack.levelPaths.clear();
    for (const std::string& file : pack.pack.levelFiles) pack.levelPaths.push_back(pack.folder + file);
    ShowPlace(editor, pack, browser.level);
    browser.open = false;
    Say(editor, "Gespeichert: " + editor.placeName + (frames ? " (bewiesen)" : " (nicht bewiesen)"));
}

void Save(Editor& editor) {
    std::vector<std::string> problems;
    std::vector<InstalledPack> packs = editor.place.packId.empty() ? std::vector<InstalledPack>{}
                                                                    : FindInstalledPacks(problems);
    const InstalledPack* pack = FindPack(packs, editor.place.packId);
    if (!editor.place.packId.empty() && (!pack || !IsOwnPack(*pack))) {
        // The installed packs stay as they are: their levels are saved into the player's own.
        OpenBrowser(editor, BrowserMode::kSaveAs);
        return;
    }
    if (editor.savePath.empty()) {
        OpenBrowser(editor, BrowserMode::kSaveAs);
        return;
    }
    std::string error;
    const int frames = ProvenFrames(editor);
    if (pack) {
        LevelPack changed = pack->pack;
        const auto& files = changed.levelFiles;
        const int index = int(std::find(files.begin(), files.end(), editor.place.file) - files.begin());
        if (index >= int(files.size())) {
            Say(editor, "Das Level ist nicht mehr im Paket: Strg+Umschalt+S speichert unter.");
            return;
        }
        if (!SaveLevelInPack(editor.edit, pack->folder, changed, index, true, frames, error)) {
            editor.recordedProofFrames = 0;
            Say(editor, "Nicht gespeichert: " + error);
            return;
        }
        editor.placeName = PlaceName(changed, index);
    } else {
        std::error_code ec;
        std::filesystem::create_directories(PathFromUtf8(editor.savePath).parent_path(), ec);
        if (!SaveEditLevel(editor.edit, editor.savePath, error)) {
            Say(editor, "Nicht gespeichert: " + error);
            return;
        }
    }
    // A file of its own has no pack.ini: the proof is kept for as long as the editor runs.
    editor.recordedProofFrames = frames;
    Say(editor, "Gespeichert: " + (pack ? editor.placeName : editor.savePath) + (frames ? " (bewiesen)" : " (nicht bewiesen)"));
}

void StartPackProving(Editor& editor) {
    const BrowserPack* pack = ChosenPack(editor.browser);
    if (!pack || PackProofRunning(editor.packJob)) return;
    std::vector<PackProofLevel> old;
    CollectPackProof(editor.packJob, old);
    editor.packProof = PackProofShown{true, pack->pack.id, pack->pack.name, pack->own ? pack->folder : "", {}};
    StartPackProof(editor.packJob, pack->pack.levelFiles, pack->levelPaths, EditorSolveOptions(0));
}

// A finished proof of the whole pack goes into its pack.ini.
void TakeFinishedPackProof(Editor& editor) {
    if (!editor.packJob.thread.joinable() || PackProofRunning(editor.packJob)) return;
    PackProofShown& shown = editor.packProof;
    CollectPackProof(editor.packJob, shown.levels);
    if (shown.folder.empty()) {
        editor.browser.note = "Ein mitgeliefertes Paket: die Beweise werden nicht geschrieben.";
        return;
    }
    LevelPack pack;
    std::string error;
    if (!LoadPackFolder(shown.folder, pack, error) || (TakePackProofs(pack, shown.levels), false) ||
        !SavePackIni(shown.folder, pack, error)) {
        editor.browser.note = "Die Beweise sind nicht gespeichert: " + error;
        std::fprintf(stderr, "yulehop-editor: %s\n", error.c_str());
    } else {
        editor.browser.note = "Die Beweise stehen in pack.ini.";
    }
    int proven = 0;
    for (const PackProofLevel& level : shown.levels) proven += level.verdict == Verdict::kFinishable;
    Say(editor, "Paketbeweis »" + shown.packName + "«: " + std::to_string(proven) + " von " +
                    std::to_string(shown.levels.size()) + " Level bewiesen.");
    if (editor.browser.open) ReloadPacks(editor, shown.packId, editor.browser.level);
}

void MoveOrRemoveLevel(Editor& editor, BrowserStep step) {
    PackBrowser& browser = editor.browser;
    BrowserPack pack = *ChosenPack(browser);
    std::string error;
    bool done = false;
    int to = step.to;
    if (step.deed == BrowserDeed::kMoveLevel) {
        done = MovePackLevel(pack.folder, pack.pack, browser.level, to, error);
    } else {
        const bool editing = pack.pack.id == editor.place.packId &&
                             pack.pack.levelFiles[size_t(browser.level)] == editor.place.file;
        done = RemovePackLevel(pack.folder, pack.pack, browser.level, error);
        // The level stays in the editor, now in no pack: Ctrl+S asks where.
        if (done && editing) {
            editor.place = LevelPlace{};
            editor.savePath.clear();
            editor.placeName = "(aus dem Paket gelöscht)";
            ++editor.edit.changes;
            ForgetSavedFile(editor.edit);
        }
        to = std::min(browser.level, int(pack.pack.levelFiles.size()) - 1);
    }
    if (!done) {
        browser.note = "Nicht geändert: " + error;
        return;
    }
    browser.note.clear();
    ReloadPacks(editor, pack.pack.id, to);
    browser.inLevels = true;
    if (editor.place.packId == pack.pack.id) {
        const auto& files = ChosenPack(browser)->pack.levelFiles;
        int index = int(std::find(files.begin(), files.end(), editor.place.file) - files.begin());
        if (index < int(files.size())) editor.placeName = PlaceName(ChosenPack(browser)->pack, index);
    }
}

void OpenPackForm(Editor& editor) {
    const BrowserPack* pack = ChosenPack(editor.browser);
    if (!pack || !pack->own) {
        editor.browser.note = "Nur eigene Pakete lassen sich ändern.";
        return;
    }
    editor.packForm = PackForm{true, false, 0,
                               {Latin1FromUtf8(pack->pack.name), Latin1FromUtf8(pack->pack.author),
                                Latin1FromUtf8(pack->pack.description)},
                               ""};
}

void FinishPackForm(Editor& editor) {
    PackForm& form = editor.packForm;
    const std::string name = Utf8FromLatin1(form.texts[0]), author = Utf8FromLatin1(form.texts[1]),
                      description = Utf8FromLatin1(form.texts[2]);
    std::string error;
    if (form.creating) {
        std::vector<std::string> problems;
        const std::vector<InstalledPack> packs = FindInstalledPacks(problems);
        const std::string packsFolder = PlayerPacksFolder();
        LevelPack pack;
        pack.id = PackIdFromName(name, [&](const std::string& id) {
            std::error_code ec;
            return FindPack(packs, id) || id == kBuiltInPackId ||
                   std::filesystem::exists(PathFromUtf8(PackFolderOf(packsFolder, id)), ec);
        });
        pack.name = name;
        pack.author = author;
        pack.description = description;
        if (packsFolder.empty()) error = "neither XDG_DATA_HOME nor HOME gives a folder for your packs";
        const int frames = ProvenFrames(editor);
        if (!error.empty() || !CreatePackWithLevel(editor.edit, packsFolder, pack, frames, error)) {
            form.problem = error;
            return;
        }
        editor.recordedProofFrames = frames;
        form.open = false;
        editor.browser.open = false;
        editor.place = LevelPlace{pack.id, pack.levelFiles[0]};
        editor.savePath = PackFolderOf(packsFolder, pack.id) + pack.levelFiles[0];
        editor.placeName = PlaceName(pack, 0);
        Say(editor, "Neues Paket " + PackTitle(pack) + " (" + PackFolderOf(packsFolder, pack.id) + ") mit diesem Level.");
        return;
    }
    BrowserPack pack = *ChosenPack(editor.browser);
    if (!SetPackTexts(pack.folder, pack.pack, name, author, description, error)) {
        form.problem = error;
        return;
    }
    form.open = false;
    ReloadPacks(editor, pack.pack.id, editor.browser.level);
}

void HandlePackForm(Editor& editor, const KeySnapshot& keys, const std::string& typed) {
    PackForm& form = editor.packForm;
    std::string& text = form.texts[form.field];
    const size_t most = form.field == 2 ? 200 : 60;
    for (char c : typed)
        if (text.size() < most && uint8_t(c) >= 32 && uint8_t(c) != 127) text += c;
    if (Pressed(editor, keys, kKeyBackspace) && !text.empty()) text.pop_back();
    if (Pressed(editor, keys, kKeyUp)) form.field = (form.field + 2) % 3;
    if (Pressed(editor, keys, kKeyDown) || Pressed(editor, keys, kKeyTab)) form.field = (form.field + 1) % 3;
    if (Pressed(editor, keys, kKeyReturn)) FinishPackForm(editor);
    if (Pressed(editor, keys, kKeyEscape)) form.open = false;
}

// Where a shared pack is written: the home folder, found at once in a file manager.
std::string ExportPath(const std::string& id) {
    std::string path = PlayerHomeFolder();
    return path.append("/").append(id).append(".yulehop");
}

void ExportChosenPack(Editor& editor) {
    PackBrowser& browser = editor.browser;
    const BrowserPack* pack = ChosenPack(browser);
    if (!pack) return;
    if (pack->folder.empty()) {
        browser.note = "Die Level des Spiels selbst werden nicht exportiert: sie hat jeder schon.";
        return;
    }
    const std::string path = ExportPath(pack->pack.id);
    std::string error;
    if (!ExportPack(pack->folder, pack->pack, path, error)) {
        browser.note = "Nicht exportiert: " + error;
        std::fprintf(stderr, "yulehop-editor: %s\n", error.c_str());
        return;
    }
    browser.note = "Exportiert: " + path;
}

void OpenImportForm(Editor& editor) {
    editor.importForm = ImportForm{true, Latin1FromUtf8(PlayerHomeFolder() + "/"), "", false};
}

// Checks the file whole before anything is installed; a pack of the same id is replaced only when asked twice.
void ImportPackFile(Editor& editor) {
    ImportForm& form = editor.importForm;
    const std::string path = Utf8FromLatin1(form.path);
    CheckedPackArchive checked;
    std::string error;
    if (!ReadPackFile(path, checked, error)) {
        form.problem = "Abgelehnt: " + error;
        std::fprintf(stderr, "yulehop-editor: %s: %s\n", path.c_str(), error.c_str());
        return;
    }
    // A shipped pack of the id counts as installed: the player's would take its place.
    const bool exists = PackIdInstalled(checked.pack.id);
    if (exists && !form.askedToReplace) {
        form.askedToReplace = true;
        form.problem = "Es gibt schon ein Paket »" + checked.pack.id + "«: noch einmal Enter ersetzt es.";
        return;
    }
    if (!InstallPlayerPack(checked, exists, error)) {
        form.problem = "Nicht eingespielt: " + error;
        std::fprintf(stderr, "yulehop-editor: %s: %s\n", path.c_str(), error.c_str());
        return;
    }
    form.open = false;
    ReloadPacks(editor, checked.pack.id, 0);
    editor.browser.inLevels = false;
    editor.browser.note = "Eingespielt: Paket »" + checked.pack.name + "«.";
}

void HandleImportForm(Editor& editor, const KeySnapshot& keys, const std::string& typed) {
    ImportForm& form = editor.importForm;
    const size_t before = form.path.size();
    for (char c : typed)
        if (form.path.size() < 400 && uint8_t(c) >= 32 && uint8_t(c) != 127) form.path += c;
    if (Pressed(editor, keys, kKeyBackspace) && !form.path.empty()) form.path.pop_back();
    if (form.path.size() != before) form.askedToReplace = false;
    if (Pressed(editor, keys, kKeyReturn)) ImportPackFile(editor);
    if (Pressed(editor, keys, kKeyEscape)) form.open = false;
}

void DrawImportForm(const Editor& editor) {
    const ImportForm& form = editor.importForm;
    if (!form.open) return;
    const int x = 80, y = 220, width = 640, height = 130;
    DrawPanel(x, y, width, height, "Paket einspielen: der Pfad einer .yulehop-Datei");
    DrawTypedField(x + 16, y + 42, width - 32, form.path, true);
    Text(kFontSmall, x + 16, y + 76, "Enter prüft die Datei ganz und spielt das Paket ein, Esc bricht ab", 200, 210, 230);
    if (!form.problem.empty()) Text(kFontSmall, x + 16, y + 98, FitText(kFontSmall, form.problem, width - 32), 255, 150, 80);
}

void Do(Editor& editor, BrowserStep step) {
    PackBrowser& browser = editor.browser;
    switch (step.deed) {
        case BrowserDeed::kNothing: break;
        case BrowserDeed::kOpenLevel: OpenChosenLevel(editor); break;
        case BrowserDeed::kSaveLevel: SaveIntoChosenPlace(editor); break;
        case BrowserDeed::kNewPack:
            editor.packForm = PackForm{true, true, 0, {"", editor.edit.level.header.author, ""}, ""};
            break;
        case BrowserDeed::kMoveLevel:
        case BrowserDeed::kRemoveLevel: MoveOrRemoveLevel(editor, step); break;
        case BrowserDeed::kAskAgain:
            browser.note = "Level " + std::to_string(browser.armed + 1) +
                           (browser.mode == BrowserMode::kSaveAs ? " ersetzen? Noch einmal Enter ersetzt es."
                                                                 : " aus dem Paket löschen? Noch einmal Entf löscht es.");
            break;
        case BrowserDeed::kNotOwnPack: browser.note = "Nur eigene Pakete lassen sich ändern."; break;
    }
}

void HandleBrowser(Editor& editor, const FrameInput& input) {
    PackBrowser& browser = editor.browser;
    const KeySnapshot& keys = input.plainKeys;
    // Ctrl let go in the frame before the arrow still counts, as in HandleKeys.
    const bool control = keys.held[kKeyControl] || editor.before.held[kKeyControl];
    auto pressed = [&](int code) { return Pressed(editor, keys, code); };
    if (PackProofRunning(editor.packJob)) {
        if (pressed(kKeyEscape)) browser.open = false;  // the proof goes on; its end is written all the same
        return;
    }
    if (editor.packProof.on && !editor.packProof.levels.empty()) {
        if (pressed(kKeyEscape) || pressed(kKeyReturn) || (input.mouse.buttons & ~editor.buttonsBefore))
            editor.packProof.on = false;
        return;
    }
    if (pressed(kKeyEscape)) {
        browser.open = false;
        return;
    }
    struct KeyOf {
        int code;
        BrowserKey key;
    };
    const KeyOf table[] = {{kKeyLeft, BrowserKey::kLeft},         {kKeyRight, BrowserKey::kRight},
                           {kKeyTab, BrowserKey::kRight},         {kKeyPageUp, BrowserKey::kPageUp},
                           {kKeyPageDown, BrowserKey::kPageDown}, {kKeyReturn, BrowserKey::kEnter},
                           {kKeyDelete, BrowserKey::kDelete}};
    for (const KeyOf& k : table)
        if (pressed(k.code)) Do(editor, PressBrowserKey(browser, k.key));
    if (pressed(kKeyUp)) Do(editor, PressBrowserKey(browser, control ? BrowserKey::kMoveUp : BrowserKey::kUp));
    if (pressed(kKeyDown)) Do(editor, PressBrowserKey(browser, control ? BrowserKey::kMoveDown : BrowserKey::kDown));
    if (!browser.open || editor.packForm.open || editor.importForm.open) return;
    if (browser.mode == BrowserMode::kOpen) {
        if (pressed(kKeyF2)) OpenPackForm(editor);
        if (pressed(kKeyF6)) StartPackProving(editor);
        if (control && pressed(kKeyA + ('E' - 'A'))) ExportChosenPack(editor);
        if (control && pressed(kKeyA + ('I' - 'A'))) OpenImportForm(editor);
    }
    const MouseSnapshot& mouse = input.mouse;
    if (!mouse.inside) return;
    if (mouse.wheel) ScrollBrowser(browser, mouse.x, mouse.wheel);
    if ((mouse.buttons & kMouseLeft) && !(editor.buttonsBefore & kMouseLeft)) Do(editor, ClickBrowser(browser, mouse.x, mouse.y));
}

std::string LevelRowText(const PackBrowser& browser, int row) {
    const BrowserPack& pack = *ChosenPack(browser);
    if (row >= ChosenPackLevelCount(browser)) return "+ als Level " + std::to_string(row + 1) + " anfügen";
    const std::string& file = pack.pack.levelFiles[size_t(row)];
    std::string text = std::to_string(row + 1) + ". " + Utf8FromLatin1(browser.levelNames[size_t(row)]);
    const int frames = ProofFrames(pack.pack, file);
    char proof[48];
    if (frames > 0) std::snprintf(proof, sizeof proof, "  (%.1f s)", double(frames) / 60.0);
    else std::snprintf(proof, sizeof proof, "  (nicht bewiesen)");
    return text + proof;
}

void DrawBrowser(const Editor& editor) {
    const PackBrowser& browser = editor.browser;
    if (!browser.open) return;
    DrawPanel(kBrowserX, kBrowserY, kBrowserWidth, kBrowserHeight,
              browser.mode == BrowserMode::kOpen ? "Öffnen: Pakete und ihre Level"
                                                 : "Speichern unter: eigenes Paket und Stelle");
    Text(kFontSmall, kBrowserX + 16, kBrowserY + 38, "Pakete", browser.inLevels ? 170 : 255, 190, 220);
    Text(kFontSmall, kLevelColumnX, kBrowserY + 38, "Level", browser.inLevels ? 255 : 170, 190, 220);
    const uint16_t chosen = Rgb565(60, 90, 150), focus = Rgb565(255, 220, 60);
    for (int i = 0; i < kPackRowsShown && browser.packScroll + i < PackRowCount(browser); ++i) {
        const int row = browser.packScroll + i, y = kPackRowsTop + i * kPackRowHeight;
        if (row == browser.pack) {
            Fill(kBrowserX + 16, y, kPackColumnWidth, kPackRowHeight - 4, chosen);
            if (!browser.inLevels) Frame(kBrowserX + 16, y, kPackColumnWidth, kPackRowHeight - 4, 1, focus);
        }
        if (row >= int(browser.packs.size())) {
            Text(kFontLine, kBrowserX + 24, y + 12, "+ Neues Paket ...", 180, 255, 180);
            continue;
        }
        const LevelPack& pack = browser.packs[size_t(row)].pack;
        Text(kFontLine, kBrowserX + 24, y + 3, FitText(kFontLine, pack.name, kPackColumnWidth - 16), 255, 255, 255);
        std::string line = pack.author.empty() ? std::string() : pack.author + " · ";
        line.append(std::to_string(pack.levelFiles.size())).append(" Level, ");
        line.append(std::to_string(ProvenLevelCount(pack))).append(" bewiesen");
        if (!browser.packs[size_t(row)].own) line.append(" · mitgeliefert");
        Text(kFontSmall, kBrowserX + 24, y + 22, FitText(kFontSmall, line, kPackColumnWidth - 16), 190, 205, 230);
    }
    if (ChosenPack(browser)) {
        for (int i = 0; i < kLevelRowsShown && browser.levelScroll + i < LevelRowCount(browser); ++i) {
            const int row = browser.levelScroll + i, y = kLevelRowsTop + i * kLevelRowHeight;
            if (row == browser.level) {
                Fill(kLevelColumnX, y, kLevelColumnWidth, kLevelRowHeight - 2, chosen);
                if (browser.inLevels) Frame(kLevelColumnX, y, kLevelColumnWidth, kLevelRowHeight - 2, 1, focus);
            }
            const bool extra = row >= ChosenPackLevelCount(browser);
            Text(kFontSmall, kLevelColumnX + 8, y + 3, FitText(kFontSmall, LevelRowText(browser, row), kLevelColumnWidth - 16),
                 extra ? 180 : 255, 255,
                 extra ? 180 : 255);
        }
        const std::string& description = ChosenPack(browser)->pack.description;
        if (!description.empty())
            Text(kFontSmall, kBrowserX + 16, kBrowserY + kBrowserHeight - 102,
                 FitText(kFontSmall, description, kBrowserWidth - 32), 200, 210, 230);
    }
    const int footer = kBrowserY + kBrowserHeight - 78;  // the last line, a note, clears the frame
    if (browser.mode == BrowserMode::kOpen) {
        Text(kFontSmall, kBrowserX + 16, footer,
             "Pfeile wählen, Enter oder Klick öffnet, Esc schließt. F6 beweist das ganze Paket.", 255, 255, 255);
        Text(kFontSmall, kBrowserX + 16, footer + 18,
             "Eigene Pakete: Strg+Hoch/Runter verschiebt, Entf löscht ein Level, F2 Name, Autor, Beschreibung.", 255,
             255, 255);
        Text(kFontSmall, kBrowserX + 16, footer + 36,
             "Strg+E exportiert das Paket als .yulehop in den persönlichen Ordner, Strg+I spielt eines ein.", 255, 255,
             255);
    } else {
        Text(kFontSmall, kBrowserX + 16, footer,
             "Pfeile wählen, Enter oder Klick speichert dorthin (ein Level ersetzen: zweimal), Esc bricht ab.", 255,
             255, 255);
        Text(kFontSmall, kBrowserX + 16, footer + 18, "Die mitgelieferten Pakete bleiben, wie sie sind.", 200, 210,
             230);
    }
    if (!browser.note.empty())
        Text(kFontSmall, kBrowserX + 16, footer + (browser.mode == BrowserMode::kOpen ? 54 : 36),
             FitText(kFontSmall, browser.note, kBrowserWidth - 32), 140, 230, 255);
}

void DrawPackForm(const Editor& editor) {
    const PackForm& form = editor.packForm;
    if (!form.open) return;
    const int x = 110, y = 180, width = 580, height = 200;
    DrawPanel(x, y, width, height, form.creating ? "Neues Paket mit diesem Level" : "Das Paket");
    const char* labels[3] = {"Name", "Autor", "Beschreibung"};
    for (int i = 0; i < 3; ++i) {
        const int fy = y + 44 + i * 34;
        Text(kFontSmall, x + 16, fy + 4, labels[i], 255, 255, 255);
        DrawTypedField(x + 120, fy, 440, form.texts[i], form.field == i);
    }
    Text(kFontSmall, x + 16, y + height - 44, "Hoch/Runter wählt, Enter übernimmt, Esc bricht ab", 200, 210, 230);
    if (!form.problem.empty())
        Text(kFontSmall, x + 16, y + height - 24, FitText(kFontSmall, form.problem, width - 32), 255, 150, 80);
}

void DrawPackProof(const Editor& editor) {
    const PackProofShown& shown = editor.packProof;
    if (!shown.on || !editor.browser.open) return;
    const int x = 120, y = 60, width = 560, height = 480;
    Fill(x, y, width, height, Rgb565(24, 40, 72));
    Frame(x, y, width, height, 2, Rgb565(255, 220, 120));
    Text(kFontLine, x + 16, y + 12, "Beweis des ganzen Pakets »" + shown.packName + "«", 255, 220, 120);
    if (PackProofRunning(editor.packJob)) {
        const int count = ChosenPackLevelCount(editor.browser);
        Text(kFontSmall, x + 16, y + 44,
             "Der Löser arbeitet: Level " + std::to_string(editor.packJob.done + 1) + " von " + std::to_string(count) +
                 " ... (Esc: im Hintergrund weiter)",
             255, 255, 255);
        return;
    }
    int proven = 0, frames = 0;
    for (size_t i = 0; i < shown.levels.size() && i < 17; ++i) {
        const PackProofLevel& level = shown.levels[i];
        std::string line = std::to_string(i + 1) + ". " + Utf8FromLatin1(level.levelName) + ": ";
        char text[96];
        if (level.verdict == Verdict::kFinishable) {
            std::snprintf(text, sizeof text, "Route %.1f s", double(level.frames) / 60.0);
        } else {
            std::snprintf(text, sizeof text, "%s",
                          level.verdict == Verdict::kNotFinishable ? "NICHT schaffbar"
                          : level.verdict == Verdict::kUndecided   ? "unentschieden (Suche an der Grenze)"
                                                                   : "nicht spielbar");
        }
        Text(kFontSmall, x + 16, y + 44 + int(i) * 22, line + text,
             level.verdict == Verdict::kFinishable ? 255 : 255, level.verdict == Verdict::kFinishable ? 255 : 150,
             level.verdict == Verdict::kFinishable ? 255 : 80);
    }
    for (const PackProofLevel& level : shown.levels)
        if (level.verdict == Verdict::kFinishable) {
            ++proven;
            frames += level.frames;
        }
    char summary[160];
    std::snprintf(summary, sizeof summary, "%d von %zu Level bewiesen, alle Routen zusammen %.1f s; %zu unbewiesen.",
                  proven, shown.levels.size(), double(frames) / 60.0, shown.levels.size() - size_t(proven));
    Text(kFontLine, x + 16, y + height - 64, summary, 255, 240, 170);
    Text(kFontSmall, x + 16, y + height - 30,
         shown.folder.empty() ? "Ein mitgeliefertes Paket: nichts wird geschrieben. Enter schließt."
                              : "In pack.ini geschrieben. Enter schließt.",
         200, 210, 230);
}

void HandleKeys(Editor& editor, const KeySnapshot& keys, bool& quit) {
    // A modifier let go in the frame before the letter still counts: a quick
    // Ctrl+Z can reach two polls, Ctrl's press and release in the first.
    const bool control = keys.held[kKeyControl] || editor.before.held[kKeyControl];
    const bool shift = keys.held[kKeyShift] || editor.before.held[kKeyShift];
    auto letter = [&](char c) { return Pressed(editor, keys, kKeyA + (c - 'A')); };
    if (control && letter('Z')) {
        if (shift) Redo(editor.edit);
        else Undo(editor.edit);
    }
    if (control && letter('Y')) Redo(editor.edit);
    if (control && letter('S')) {
        if (shift) OpenBrowser(editor, BrowserMode::kSaveAs);
        else Save(editor);
    }
    if (control && letter('O')) OpenBrowser(editor, BrowserMode::kOpen);
    if (!control && letter('G')) editor.grid = !editor.grid;
    if (!control && letter('E')) editor.selected = tile::kEmpty;
    if (Pressed(editor, keys, kKeyDelete)) editor.selected = tile::kEmpty;
    if (Pressed(editor, keys, kKeyF1)) editor.help = true;
    if (control && letter('N')) StartNewLevel(editor);
    if (Pressed(editor, keys, kKeyF2)) {
        editor.form = HeaderForm{true, 0, {editor.edit.level.header.levelName, editor.edit.level.header.author}};
    }
    if (Pressed(editor, keys, kKeyF5)) {
        if (TestPlay(editor)) AskBeforeQuitting(editor, quit);
        editor.frameHadTestPlay = true;
    }
    if (Pressed(editor, keys, kKeyF6)) StartProving(editor, ProofKind::kRoute);
    if (Pressed(editor, keys, kKeyF7)) StartProving(editor, ProofKind::kTraps);
    if (Pressed(editor, keys, kKeyEscape)) AskBeforeQuitting(editor, quit);
}

void Prepare(Editor& editor) {
    LoadFont(kFontSmall, "Arial", 11, kFontBold);
    LoadFont(kFontLine, "Arial", 13, kFontBold);
    RegisterPlaySet();
    editor.tileset = RegisterTileset();
    if (editor.options.sound) LoadSamples(editor.assets);
    editor.scenery = MakeWorld(1);
    StartGameWorld(editor.scenery);
    ShowPointer(true);
}

void RefreshWarnings(Editor& editor) {
    if (editor.warnings.changes == editor.edit.changes) return;
    editor.warnings.changes = editor.edit.changes;
    editor.warnings.joined.clear();
    for (const std::string& warning : LevelWarnings(editor.edit))
        editor.warnings.joined += (editor.warnings.joined.empty() ? "" : " / ") + warning;
}

void PrintStats(const FrameStats& stats) {
    auto line = [](const char* what, int64_t frames, double work, double worst) {
        std::printf("%s: %lld frames, work per frame %.2f ms average, %.2f ms worst\n", what,
                    static_cast<long long>(frames), frames ? 1000.0 * work / double(frames) : 0.0, 1000.0 * worst);
    };
    line("editing", stats.idleFrames, stats.idleWork, stats.idleWorst);
    line("editing while a proof runs", stats.proofFrames, stats.proofWork, stats.proofWorst);
}

}  // namespace

int RunEditor(const EditorOptions& options) {
    Editor editor;
    editor.options = options;
    editor.savePath = options.savePath;
    editor.edit = NewEditLevel();
    std::string openError;
    if (!options.openPath.empty() && !OpenEditLevel(options.openPath, editor.edit, openError)) {
        std::fprintf(stderr, "yulehop-editor: %s\n", openError.c_str());
        ShowMessageBox("Yulehop Level-Editor", ("Das Level kann nicht geöffnet werden.\n\n" + openError).c_str());
        return 1;
    }
    PreparePlatform();
    NameForDesktop("yulehop-editor", "org.yulehop.Yulehop.Editor");
    if (!InitSpriteService()) {
        ShowMessageBox("Yulehop Level-Editor", "The video system cannot be started");
        return 1;
    }
    SetFrameRateLimit(60);
    if (options.sound && !SoundInit(44100, 32, 0)) editor.options.sound = false;
    WindowChoice window;
    window.fullScreen = options.fullScreen;
    SetWindowStart(window);
    EmbeddedAsset icon = FindAsset("icon_64.png");
    SetWindowIconPng(icon.data, icon.length);
    if (!OpenScreen(kScreenWidth, kScreenHeight, 16, "Yulehop Level-Editor")) {
        ShowMessageBox("Yulehop Level-Editor", "The editor window cannot be opened");
        ShutdownPlatform();
        return 1;
    }
    RegisterJpegDecoder();
    RegisterPngDecoder();
    Prepare(editor);
    if (options.builtInLevel >= 0) ShowPlace(editor, BrowserPackOf(BuiltInPack()), options.builtInLevel);
    else editor.placeName = options.savePath;
    if (!options.openPath.empty()) Say(editor, "Geöffnet: " + (editor.placeName.empty() ? options.openPath : editor.placeName));

    bool quit = false;
    while (!quit) {
        auto began = std::chrono::steady_clock::now();
        const FrameInput input = PollInput();
        // The editor's shortcuts are the keys as themselves, whatever the game binds them to.
        const KeySnapshot keys = input.plainKeys;
        const MouseSnapshot mouse = input.mouse;
        editor.before = input.plainKeysBefore;
        if (input.quitRequested) AskBeforeQuitting(editor, quit);
        TakeFinishedProof(editor);
        TakeFinishedPackProof(editor);
        if (editor.help) {
            HandleHelp(editor, input);
        } else if (editor.packForm.open) {
            HandlePackForm(editor, keys, input.typed);
        } else if (editor.importForm.open) {
            HandleImportForm(editor, keys, input.typed);
        } else if (editor.browser.open) {
            HandleBrowser(editor, input);
        } else if (editor.form.open) {
            HandleForm(editor, keys, input.typed);
        } else {
            HandleMouse(editor, mouse, keys);
            HandleKeys(editor, keys, quit);
        }
        editor.buttonsBefore = mouse.buttons;
        StepGhost(editor);
        RefreshWarnings(editor);
        if (editor.messageFrames > 0) --editor.messageFrames;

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
        double work = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        FrameStats& stats = editor.stats;
        if (editor.frameHadTestPlay) {
            editor.frameHadTestPlay = false;
        } else if (ProofRunning(editor.job)) {
            ++stats.proofFrames;
            stats.proofWork += work;
            stats.proofWorst = std::max(stats.proofWorst, work);
        } else {
            ++stats.idleFrames;
            stats.idleWork += work;
            stats.idleWorst = std::max(stats.idleWorst, work);
        }
        FlipScreen();
    }
    ProofReport unused;
    CollectProof(editor.job, unused);
    std::vector<PackProofLevel> unusedLevels;
    CollectPackProof(editor.packJob, unusedLevels);
    if (options.frameStats) PrintStats(editor.stats);
    ShutdownPlatform();
    return 0;
}
