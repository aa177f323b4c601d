#include "editor/editor_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "assets/embedded_assets.h"
#include "editor/palette.h"
#include "editor/proof.h"
#include "platform/input.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text.h"
#include "drawing/draw_world.h"
#include "playfield/tile_codes.h"
#include "shell/assets.h"
#include "shell/play_frame.h"
#include "shell/shell.h"

namespace {

constexpr int kFontSmall = 10;
constexpr int kFontLine = 11;
constexpr int kAnyChannel = -1;
// The palette sits over the right of the level while it is shown.
constexpr int kPaletteColumns = 8;
constexpr int kPaletteWidth = kPaletteColumns * (kPaletteCell + kPaletteGap) + 7;
constexpr int kPaletteX = kScreenWidth - kPaletteWidth;
constexpr int kPaletteTop = 22;
constexpr int kStatusHeight = 40;
constexpr int kStatusY = kScreenHeight - kStatusHeight;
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
    bool paletteShown = true;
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

std::string CodeLabel(int code) {
    std::string label = "Code " + std::to_string(code) + " - " + GroupName(GroupOfCode(code));
    if (code == tile::kExit) label += " (Ausgangsstern)";
    return label;
}

bool ProofFits(const Editor& editor, const ProofReport& report) { return ProofFitsLevel(report, editor.edit); }

// --- The level view ----------------------------------------------------------

void DrawLevel(const Editor& editor) {
    DrawSprite(kSpriteBackdrop, 0, 0);
    for (const Cloud& cloud : editor.scenery.effects.clouds) DrawSpriteKeyed(cloud.sprite, cloud.x, cloud.y);
    // Only the cells on the screen: a level may be far larger.
    const EditLevel& edit = editor.edit;
    const int rows = std::min(Height(edit), (kScreenHeight + kPlayTileSize - 1) / kPlayTileSize);
    const int columns = std::min(Width(edit), (kScreenWidth + kPlayTileSize - 1) / kPlayTileSize);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            int code = CodeAt(edit, column, row);
            if (code != tile::kEmpty) DrawCode(editor, code, column * kPlayTileSize, row * kPlayTileSize);
        }
    if (editor.grid) {
        uint16_t* pixels = BackBuffer();
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                if ((x % kPlayTileSize == 0 || y % kPlayTileSize == 0) && (x + y) % 2 == 0) {
                    uint16_t& p = pixels[y * kScreenWidth + x];
                    p = uint16_t(((p >> 1) & 0x7BEF) + ((0xFFFF >> 1) & 0x7BEF));
                }
    }
    // What the last proofs found, while the level still stands as proven.
    const uint16_t red = Rgb565(255, 40, 40), violet = Rgb565(220, 80, 255);
    if (editor.haveRoute && ProofFits(editor, editor.route))
        for (const CellPosition& cell : editor.route.marked)
            Frame(cell.column * kPlayTileSize - 2, cell.row * kPlayTileSize - 2, 36, 36, 3, red);
    if (editor.haveTraps && ProofFits(editor, editor.traps))
        for (const CellPosition& cell : editor.traps.marked) {
            Shade(cell.column * kPlayTileSize, cell.row * kPlayTileSize, kPlayTileSize, kPlayTileSize);
            Frame(cell.column * kPlayTileSize, cell.row * kPlayTileSize, 32, 32, 2, violet);
        }
    if (editor.ghost.on) {
        for (const auto& [x, y] : editor.ghost.trail) Fill(x - 1, y - 1, 3, 3, Rgb565(255, 230, 90));
        const Player& player = editor.ghost.world.player;
        ClipSprite(kSpriteSheet, player.frameX, 0, 30, 31);
        DrawSpriteKeyed(kSpriteSheet, player.x, player.y);
    }
}

void DrawCursor(const Editor& editor, const MouseSnapshot& mouse) {
    if (!mouse.inside || editor.form.open) return;
    if (editor.paletteShown && mouse.x >= kPaletteX) return;
    int column = mouse.x / kPlayTileSize, row = mouse.y / kPlayTileSize;
    const uint16_t white = Rgb565(255, 255, 255);
    if (editor.drag.active) {
        int left = std::min(column, editor.drag.column), top = std::min(row, editor.drag.row);
        int right = std::max(column, editor.drag.column), bottom = std::max(row, editor.drag.row);
        Frame(left * 32, top * 32, (right - left + 1) * 32, (bottom - top + 1) * 32, 2, white);
        return;
    }
    DrawCode(editor, editor.selected, column * kPlayTileSize, row * kPlayTileSize);
    Frame(column * kPlayTileSize, row * kPlayTileSize, 32, 32, 1, white);
}

void DrawPalette(Editor& editor, const MouseSnapshot& mouse) {
    editor.hoverCode = -1;
    if (!editor.paletteShown) return;
    Shade(kPaletteX, 0, kPaletteWidth, kStatusY);
    Shade(kPaletteX, 0, kPaletteWidth, kStatusY);
    Fill(kPaletteX, 0, 1, kStatusY, Rgb565(200, 210, 230));
    Text(kFontLine, kPaletteX + 8, 3, "Palette (Tab)", 255, 255, 255);
    PaletteLayout layout = LayOutPalette(kPaletteColumns, editor.paletteScroll);
    const int left = kPaletteX + 4, bottom = kStatusY - 2;
    for (const PaletteHeading& heading : layout.headings) {
        int y = kPaletteTop + heading.y;
        if (y >= kPaletteTop && y + 14 < bottom) Text(kFontSmall, left, y + 2, heading.name, 255, 220, 120);
    }
    for (const PaletteCell& cell : layout.cells) {
        int y = kPaletteTop + cell.y;
        if (y < kPaletteTop || y + kPaletteCell > bottom) continue;
        DrawCode(editor, cell.code, left + cell.x, y);
        if (cell.code == editor.selected) Frame(left + cell.x - 1, y - 1, 34, 34, 2, Rgb565(255, 220, 60));
    }
    if (mouse.inside && mouse.x >= left && mouse.y >= kPaletteTop && mouse.y < bottom) {
        editor.hoverCode = PaletteCodeAt(layout, mouse.x - left, mouse.y - kPaletteTop);
        for (const PaletteCell& cell : layout.cells)
            if (cell.code == editor.hoverCode)
                Frame(left + cell.x - 1, kPaletteTop + cell.y - 1, 34, 34, 1, Rgb565(255, 255, 255));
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
    if (!editor.haveRoute || !ProofFits(editor, editor.route)) {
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
                std::snprintf(text, sizeof text, "NICHT schaffbar: %zu Ziel(e) nie erreicht, rot markiert (bewiesen in %.1f s)",
                              r.marked.size(), r.seconds);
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
    Shade(0, kStatusY, kScreenWidth, kStatusHeight);
    Shade(0, kStatusY, kScreenWidth, kStatusHeight);
    Fill(0, kStatusY, kScreenWidth, 1, Rgb565(200, 210, 230));
    const EditLevel& edit = editor.edit;
    std::string file = editor.savePath.empty() ? "(neu)" : std::filesystem::path(editor.savePath).filename().string();
    std::string first = " - " + file + (HasUnsavedChanges(edit) ? " *" : "");
    int shownCode = editor.hoverCode >= 0 ? editor.hoverCode : editor.selected;
    first += "   " + std::string(editor.hoverCode >= 0 ? "" : "Pinsel: ") + CodeLabel(shownCode);
    if (mouse.inside && !(editor.paletteShown && mouse.x >= kPaletteX) && mouse.y < kScreenHeight)
        first += "   Feld " + std::to_string(mouse.x / 32) + "," + std::to_string(mouse.y / 32);
    DrawLatin1(kFontSmall, 6, kStatusY + 4, edit.level.header.levelName + Latin1FromUtf8(first), 255, 255, 255);
    if (editor.messageFrames > 0) {
        Text(kFontSmall, 6, kStatusY + 21, editor.message, 140, 230, 255);
        return;
    }
    std::string proof = "Beweis: " + ProofLine(editor);
    Text(kFontSmall, 6, kStatusY + 21, proof, 255, 240, 170);
    if (!editor.warnings.joined.empty()) {
        BeginText();
        SelectFont(kFontSmall);
        SetTextPosition(0, -100);
        DrawText(Latin1FromUtf8(proof));
        int end = TextPositionX();
        EndText();
        Text(kFontSmall, std::max(end + 16, 420), kStatusY + 21, "! " + editor.warnings.joined, 255, 150, 80);
    }
}

void DrawForm(const Editor& editor) {
    if (!editor.form.open) return;
    const int x = 180, y = 200, width = 440, height = 150;
    Shade(0, 0, kScreenWidth, kScreenHeight);
    Fill(x, y, width, height, Rgb565(24, 40, 72));
    Frame(x, y, width, height, 2, Rgb565(200, 210, 230));
    Text(kFontLine, x + 16, y + 12, "Kopfdaten des Levels", 255, 220, 120);
    const char* labels[2] = {"Levelname", "Autor"};
    for (int i = 0; i < 2; ++i) {
        int fy = y + 44 + i * 34;
        Text(kFontSmall, x + 16, fy + 4, labels[i], 255, 255, 255);
        Fill(x + 110, fy, 300, 24, editor.form.field == i ? Rgb565(250, 250, 250) : Rgb565(190, 190, 200));
        BeginText();
        SetTextMode(1);
        SelectFont(kFontSmall);
        SetTextPosition(x + 116, fy + 4);
        // The header's texts are ISO 8859-1, as in the file and as typed.
        DrawText(editor.form.texts[i] + (editor.form.field == i ? "_" : ""));
        EndText();
    }
    Text(kFontSmall, x + 16, y + height - 24, "Hoch/Runter wählt, Enter übernimmt, Esc verwirft", 200, 210, 230);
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
    // What the proof marks must not hide under the palette.
    if (!report.marked.empty()) editor.paletteShown = false;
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

void Save(Editor& editor) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(editor.savePath).parent_path(), ec);
    std::string error;
    if (!SaveEditLevel(editor.edit, editor.savePath, error)) {
        Say(editor, "Nicht gespeichert: " + error);
        return;
    }
    bool proven = editor.haveRoute && ProofFits(editor, editor.route) && editor.route.verdict == Verdict::kFinishable;
    Say(editor, "Gespeichert: " + editor.savePath + (proven ? " (bewiesen)" : " (nicht bewiesen)"));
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
        if (quitRequested || input.pressed[kKeyEscape]) break;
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
    bool overPalette = editor.paletteShown && mouse.inside && mouse.x >= kPaletteX && mouse.y < kStatusY;
    if (overPalette && !editor.edit.stroking && !editor.drag.active) {
        if (mouse.wheel) {
            PaletteLayout layout = LayOutPalette(kPaletteColumns, 0);
            int most = std::max(0, layout.height - (kStatusY - kPaletteTop) + 8);
            editor.paletteScroll = std::clamp(editor.paletteScroll - mouse.wheel * 66, 0, most);
        }
        if (leftDown && !leftWasDown && editor.hoverCode >= 0) editor.selected = editor.hoverCode;
        return;
    }
    int column = std::clamp(mouse.x, 0, kScreenWidth - 1) / kPlayTileSize;
    int row = std::clamp(mouse.y, 0, kScreenHeight - 1) / kPlayTileSize;
    if (mouse.inside && (now & (kMouseRight | kMouseMiddle)) && !(was & (kMouseRight | kMouseMiddle)))
        editor.selected = CodeAt(editor.edit, column, row);
    if (leftDown && !leftWasDown && mouse.inside) {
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

void AskBeforeQuitting(Editor& editor, bool& quit) {
    if (MayClose(editor.edit)) {
        quit = true;
        return;
    }
    Say(editor, "Ungespeicherte Änderungen! Strg+S speichert; noch einmal Esc oder Schließen verwirft sie.");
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
    if (control && letter('S')) Save(editor);
    if (!control && letter('G')) editor.grid = !editor.grid;
    if (!control && letter('E')) editor.selected = tile::kEmpty;
    if (Pressed(editor, keys, kKeyDelete)) editor.selected = tile::kEmpty;
    if (Pressed(editor, keys, kKeyTab)) editor.paletteShown = !editor.paletteShown;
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
    if (!options.openPath.empty()) Say(editor, "Geöffnet: " + options.openPath);

    bool quit = false;
    while (!quit) {
        auto began = std::chrono::steady_clock::now();
        const FrameInput input = PollInput();
        const KeySnapshot keys = input.keys;
        const MouseSnapshot mouse = input.mouse;
        editor.before = HeldBefore(input);
        if (input.quitRequested) AskBeforeQuitting(editor, quit);
        TakeFinishedProof(editor);
        if (editor.form.open) {
            HandleForm(editor, keys, input.typed);
        } else {
            HandleMouse(editor, mouse, keys);
            HandleKeys(editor, keys, quit);
        }
        editor.buttonsBefore = mouse.buttons;
        StepGhost(editor);
        RefreshWarnings(editor);
        if (editor.messageFrames > 0) --editor.messageFrames;

        DrawLevel(editor);
        DrawCursor(editor, mouse);
        DrawPalette(editor, mouse);
        DrawStatus(editor, mouse);
        DrawForm(editor);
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
    if (options.frameStats) PrintStats(editor.stats);
    ShutdownPlatform();
    return 0;
}
