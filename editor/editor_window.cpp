// The editor's program: opening the window, the frame (the input to the
// part that has it, the proofs and the ghost, then the picture), painting
// with the mouse, the shortcuts, test-play and the proofs. The parts it
// hands a frame to are named in editor_state.h.
#include "editor/editor_window.h"

#include "editor/editor_state.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "assets/embedded_assets.h"
#include "drawing/draw_world.h"
#include "levels/catalogue.h"
#include "platform/flip.h"
#include "platform/input.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text.h"
#include "playfield/tile_codes.h"
#include "shell/assets.h"
#include "shell/level_files.h"
#include "shell/play_frame.h"

namespace {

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
        // Room: 584 editor-small 2 lines
        Say(editor, Tr("Es läuft schon eine Suche."));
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

// Unsaved work is kept from a New as from closing: the first asks, a second goes on.
void StartNewLevel(Editor& editor) {
    if (!MayDiscard(editor.edit, Discarding::kNewLevel)) {
        // Room: 584 editor-small 2 lines
        Say(editor, Tr("Ungespeicherte Änderungen! Strg+S speichert; noch einmal Strg+N verwirft sie."));
        return;
    }
    const int64_t changes = editor.edit.changes;
    editor.edit = NewLevelToPaint();
    editor.edit.changes = changes + 1;
    editor.savePath.clear();
    editor.placeName.clear();
    editor.place = LevelPlace{};
    editor.haveLevelTranslations = false;
    editor.recordedProofFrames = 0;
    // Room: 584 editor-small 2 lines
    Say(editor, Tr("Neues Level: leer, mit einer Bodenreihe."));
}

void AskBeforeQuitting(Editor& editor, bool& quit) {
    if (MayClose(editor.edit)) {
        quit = true;
        return;
    }
    // Room: 584 editor-small 2 lines
    Say(editor, Tr("Ungespeicherte Änderungen! Strg+S speichert; noch einmal Esc oder Schließen verwirft sie."));
}

// Test-play (F5) plays the level from its start with the game's own rules
// until Escape, a fall or the exit, a frame at a time in the editor's loop;
// the editor is left as it was.
void StartTestPlay(Editor& editor) {
    EndStroke(editor.edit);
    World world;
    std::string error;
    if (!PlayWorldFromEdit(editor.edit, ClockSeed(), world, error)) {
        // Room: 584 editor-small 2 lines
        Say(editor, FillIn(Tr("Testspiel nicht möglich: %s"), {error}));
        return;
    }
    if (editor.options.sound) StartGameMusic(editor.assets);
    ShowPointer(false);
    editor.testPlay = TestPlayRun{true, std::move(world), 0};
}

void EndTestPlay(Editor& editor, const std::string& outcome) {
    editor.testPlay.on = false;
    if (editor.options.sound) StopMusic(editor.assets);
    ShowPointer(true);
    Say(editor, outcome);
}

// One frame of test-play, drawn; false when it ended instead (a request to
// close is asked about as the editor asks).
bool StepTestPlay(Editor& editor, const FrameInput& input, bool& quit) {
    TestPlayRun& run = editor.testPlay;
    if (input.quitRequested || input.plainPressed[kKeyEscape]) {
        // Room: 584 editor-small 2 lines
        EndTestPlay(editor, Tr("Testspiel abgebrochen."));
        if (input.quitRequested) AskBeforeQuitting(editor, quit);
        return false;
    }
    // M mutes in test-play as in the game; in the editor's forms it is a letter.
    if (input.muteToggled) ToggleSoundMute();
    StepResult step = PlayFrame(run.world, HeldPlayKeys(input), editor.assets, run.score);
    if (step.end == StepEnd::kCompleted) {
        // Room: 584 editor-small 2 lines
        EndTestPlay(editor, Tr("Testspiel: geschafft, der Ausgang ist erreicht!"));
        return false;
    }
    if (step.end == StepEnd::kFellOut) {
        // Room: 584 editor-small 2 lines
        EndTestPlay(editor, Tr("Testspiel: Santa ist hinausgefallen."));
        return false;
    }
    DrawWorld(run.world, editor.tileset);
    StepSnowfall(run.world.effects, run.world.random);
    DrawSnowfall(run.world.effects);
    // Room: 784 editor-small
    Text(kFontSmall, 8, 6, Tr("Testspiel - Esc kehrt zum Editor zurück"), 255, 255, 255);
    return true;
}

// The editor's shortcuts are the keys as themselves, whatever the game binds them to.
void HandleKeys(Editor& editor, const FrameInput& input, bool& quit) {
    const KeySnapshot& keys = input.plainKeys;
    const bool* pressed = input.plainPressed;
    // A modifier let go in the frame before the letter still counts: a quick
    // Ctrl+Z can reach two polls, Ctrl's press and release in the first.
    const bool control = keys.held[kKeyControl] || input.plainReleased[kKeyControl];
    const bool shift = keys.held[kKeyShift] || input.plainReleased[kKeyShift];
    auto letter = [&](char c) { return pressed[kKeyA + (c - 'A')]; };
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
    if (pressed[kKeyDelete]) editor.selected = tile::kEmpty;
    if (pressed[kKeyF1]) editor.help = true;
    if (control && letter('N')) StartNewLevel(editor);
    if (pressed[kKeyF2]) OpenForm(editor);
    if (pressed[kKeyF5]) {
        StartTestPlay(editor);
        editor.frameHadTestPlay = true;
    }
    if (pressed[kKeyF6]) StartProving(editor, ProofKind::kRoute);
    if (pressed[kKeyF7]) StartProving(editor, ProofKind::kTraps);
    if (pressed[kKeyEscape]) AskBeforeQuitting(editor, quit);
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

// The figures of --frame-stats: a frame's work from its poll to its flip;
// test-play's frames are left out.
void CountWork(Editor& editor, double work) {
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
}

// One frame of the editor: the input to the part that has it (test-play,
// the help, a form, the pack list or the level), the proofs and the ghost,
// then the picture. False when nothing was drawn: the frame test-play
// begins in, whose first picture comes with the next poll.
bool StepEditor(Editor& editor, const FrameInput& input, bool& quit) {
    const MouseSnapshot& mouse = input.mouse;
    if (editor.testPlay.on) {
        editor.frameHadTestPlay = true;
        if (StepTestPlay(editor, input, quit)) return true;
        // Ended: the editor is shown again at once; the key that ended it is not the editor's.
    } else {
        if (input.quitRequested) AskBeforeQuitting(editor, quit);
        TakeFinishedProof(editor);
        TakeFinishedPackProof(editor);
        if (editor.help) {
            HandleHelp(editor, input);
        } else if (editor.packForm.open) {
            HandlePackForm(editor, input);
        } else if (editor.importForm.open) {
            HandleImportForm(editor, input);
        } else if (editor.browser.open) {
            HandleBrowser(editor, input);
        } else if (editor.form.open) {
            HandleForm(editor, input);
        } else {
            HandleMouse(editor, mouse, input.plainKeys);
            HandleKeys(editor, input, quit);
        }
        editor.buttonsBefore = mouse.buttons;
        if (editor.testPlay.on) return false;
    }
    StepGhost(editor);
    RefreshWarnings(editor);
    if (editor.messageFrames > 0) --editor.messageFrames;
    DrawEditor(editor, mouse);
    return true;
}

}  // namespace

bool ProofFits(const Editor& editor, const ProofReport& report) { return ProofFitsLevel(report, editor.edit); }

bool RecordedProofHolds(const Editor& editor) {
    return editor.recordedProofFrames > 0 && TilesAsSaved(editor.edit);
}

void Say(Editor& editor, const std::string& message) {
    editor.message = message;
    editor.messageFrames = kMessageFrames;
}

int RunEditor(const EditorOptions& options) {
    Editor editor;
    editor.options = options;
    editor.savePath = options.savePath;
    editor.edit = NewEditLevel();
    std::string openError;
    if (!options.openPath.empty() && !OpenEditLevel(options.openPath, editor.edit, openError)) {
        std::fprintf(stderr, "yulehop-editor: %s\n", openError.c_str());
        ShowMessageBox(Tr("Yulehop Level-Editor"),
                       FillIn(Tr("Das Level kann nicht geöffnet werden.\n\n%s"), {openError}).c_str());
        return 1;
    }
    PreparePlatform();
    NameForDesktop("yulehop-editor", "org.yulehop.Yulehop.Editor");
    if (!InitSpriteService()) {
        ShowMessageBox(Tr("Yulehop Level-Editor"), "The video system cannot be started");
        return 1;
    }
    SetFrameRateLimit(60);
    if (options.sound && !OpenSound()) editor.options.sound = false;
    WindowChoice window;
    window.fullScreen = options.fullScreen;
    SetWindowStart(window);
    EmbeddedAsset icon = FindAsset("icon_64.png");
    SetWindowIconPng(icon.data, icon.length);
    if (!OpenScreen(Tr("Yulehop Level-Editor"))) {
        ShowMessageBox(Tr("Yulehop Level-Editor"), "The editor window cannot be opened");
        ShutdownPlatform();
        return 1;
    }
    RegisterJpegDecoder();
    RegisterPngDecoder();
    Prepare(editor);
    if (options.builtInLevel >= 0) ShowPlace(editor, BrowserPackOf(BuiltInPack()), options.builtInLevel);
    else editor.placeName = options.savePath;
    if (!options.openPath.empty())
        // Room: 584 editor-small 2 lines
        Say(editor, FillIn(Tr("Geöffnet: %s"), {editor.placeName.empty() ? options.openPath : editor.placeName}));

    bool quit = false;
    while (!quit) {
        const auto began = std::chrono::steady_clock::now();
        if (!StepEditor(editor, PollInput(), quit)) continue;
        CountWork(editor, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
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
