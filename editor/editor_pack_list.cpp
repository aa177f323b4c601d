// The pack list, Open (Ctrl+O) and Save As (Ctrl+Shift+S): the packs and
// their levels, opening and saving into a place, Ctrl+S, moving and removing
// a level, the proof of a whole pack, export. The list's own model is
// pack_browser.*, the pack's files pack_edit.*.
#include "editor/editor_state.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_calls.h"
#include "levels/pack_archive.h"
#include "drawing/panel.h"
#include "levels/catalogue.h"
#include "platform/language.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/pack_texts.h"
#include "shell/level_files.h"

namespace {

// Only packs in the player's place count as own; BrowserPackOf stores this as the pack's own flag,
// and Save uses it directly to send levels of installed packs to Save As.
bool IsOwnPack(const InstalledPack& pack) { return pack.place == PackPlace::kPlayer; }

// A save done, and whether the level went with its proof.
void SaySaved(Editor& editor, const std::string& place, int proofFrames) {
    // ProvenFrames gives 0 for a level that is not proven, so any positive count means the level
    // was saved together with its proof.
    if (proofFrames > 0)
        // Room: 584 editor-small 2 lines
        Say(editor, FillIn(Tr("Gespeichert: %s (bewiesen)"), {place}));
    else
        // Room: 584 editor-small 2 lines
        Say(editor, FillIn(Tr("Gespeichert: %s (nicht bewiesen)"), {place}));
}

// Opens the level on the chosen row, closes the browser and names the new place in the status bar.
void OpenChosenLevel(Editor& editor) {
    PackBrowser& browser = editor.browser;
    const BrowserPack* pack = ChosenPack(browser);
    // Nothing happens without a chosen pack or on a row past the last level, which is the row that
    // only Save As can fill.
    if (!pack || browser.level >= ChosenPackLevelCount(browser)) return;
    // When MayDiscard refuses, the browser stays open with a note that asks for Enter once more.
    if (!MayDiscard(editor.edit, Discarding::kOpeningAnother)) {
        // Room: 708 editor-small
        browser.note = Tr("Ungespeicherte Änderungen! Noch einmal Enter verwirft sie, Esc kehrt zurück.");
        return;
    }
    // levelPaths follows the order of the pack's level files, so the row index picks the file.
    const std::string path = pack->levelPaths[size_t(browser.level)];
    std::string error;
    if (!OpenEditLevel(path, editor.edit, error)) {
        // Room: 708 editor-small
        browser.note = FillIn(Tr("Nicht geöffnet: %s"), {error});
        std::fprintf(stderr, "yulehop-editor: %s\n", error.c_str());
        return;
    }
    // ShowPlace sets the place, the save path and the recorded proof before the browser closes.
    ShowPlace(editor, *pack, browser.level);
    browser.open = false;
    // Room: 584 editor-small 2 lines
    Say(editor, FillIn(Tr("Geöffnet: %s"), {editor.placeName}));
}

// Saves the edited level into the chosen pack at the chosen row, either over an existing level or
// as a new one at the end.
void SaveIntoChosenPlace(Editor& editor) {
    PackBrowser& browser = editor.browser;
    // The pack is copied because SaveLevelInPack changes its LevelPack, and the changed copy is
    // what ShowPlace must see.
    BrowserPack pack = *ChosenPack(browser);
    // A row past the last level appends: in a pack of 3 levels, row 3 gives replace false and a
    // new level 4.
    const bool replace = browser.level < ChosenPackLevelCount(browser);
    // The proof is taken before writing, so the frames stored with the level belong to the level
    // as it is saved.
    const int frames = ProvenFrames(editor);
    std::string error;
    if (!SaveLevelInPack(editor.edit, pack.folder, pack.pack, browser.level, replace, frames, error)) {
        // The level's file may be written while its pack.ini is not: no proof is trusted.
        editor.recordedProofFrames = 0;
        // Room: 708 editor-small
        browser.note = FillIn(Tr("Nicht gespeichert: %s"), {error});
        std::fprintf(stderr, "yulehop-editor: %s\n", error.c_str());
        return;
    }
    // The level's translations are written only after the level itself, into the same pack's
    // files.
    const bool translated = SaveLevelTranslations(editor, pack.folder, pack.pack);
    // The file list may have grown, so the paths are rebuilt from the pack's files; folder and
    // file name are joined with nothing in between.
    pack.levelPaths.clear();
    for (const std::string& file : pack.pack.levelFiles) pack.levelPaths.push_back(pack.folder + file);
    ShowPlace(editor, pack, browser.level);
    browser.open = false;
    // When the translations failed, SaveLevelTranslations has already put its message up, and
    // "saved" must not replace it.
    if (translated) SaySaved(editor, editor.placeName, frames);
}

// Starts the solver on every level of the chosen pack, with one pack proof at a time.
void StartPackProving(Editor& editor) {
    const BrowserPack* pack = ChosenPack(editor.browser);
    if (!pack || PackProofRunning(editor.packJob)) return;
    // Results of an earlier job are collected into a vector that is then dropped, before the job
    // starts again.
    std::vector<PackProofLevel> old;
    CollectPackProof(editor.packJob, old);
    // An installed pack gets an empty folder here, which TakeFinishedPackProof and DrawPackProof
    // read as "write nothing"; the levels stay empty until the proof ends.
    editor.packProof = PackProofShown{true, pack->pack.id, ShownPackText(pack->pack, pack->pack.name), pack->own ? pack->folder : "", {}};
    StartPackProof(editor.packJob, pack->pack.levelFiles, pack->levelPaths, EditorSolveOptions(0));
}

// Moves the chosen level to step.to, or removes it, in the player's pack on disk, then reads the
// packs again so that the list and the editor's place name follow the change.
void MoveOrRemoveLevel(Editor& editor, BrowserStep step) {
    PackBrowser& browser = editor.browser;
    BrowserPack pack = *ChosenPack(browser);
    std::string error;
    bool done = false;
    int to = step.to;
    if (step.deed == BrowserDeed::kMoveLevel) {
        done = MovePackLevel(pack.folder, pack.pack, browser.level, to, error);
    } else {
        // This is checked before the removal, because RemovePackLevel changes levelFiles and the
        // row would then name another file.
        const bool editing = pack.pack.id == editor.place.packId &&
                             pack.pack.levelFiles[size_t(browser.level)] == editor.place.file;
        done = RemovePackLevel(pack.folder, pack.pack, browser.level, error);
        // The level stays in the editor, now in no pack: Ctrl+S asks where.
        if (done && editing) {
            // With no place and no save path, the next Ctrl+S opens Save As; the change count
            // makes the level count as unsaved.
            editor.place = LevelPlace{};
            editor.savePath.clear();
            // Room: 380 editor-small
            editor.placeName = Tr("(aus dem Paket gelöscht)");
            ++editor.edit.changes;
            ForgetSavedFile(editor.edit);
        }
        // After a removal the cursor stays on the same row, limited to the new last level:
        // removing row 4 of 5 levels leaves 4 files and gives min(4, 3) = 3.
        to = std::min(browser.level, int(pack.pack.levelFiles.size()) - 1);
    }
    if (!done) {
        // Room: 708 editor-small
        browser.note = FillIn(Tr("Nicht geändert: %s"), {error});
        return;
    }
    browser.note.clear();
    // The list is read again from disk with the same pack and the target row chosen, and the focus
    // is on the level column.
    ReloadPacks(editor, pack.pack.id, to);
    browser.inLevels = true;
    // A move can change the number of the level being edited, so its place name is made again from
    // its new index; after a removal the file is gone, find returns the end, and the name set
    // above stays.
    if (editor.place.packId == pack.pack.id) {
        const auto& files = ChosenPack(browser)->pack.levelFiles;
        int index = int(std::find(files.begin(), files.end(), editor.place.file) - files.begin());
        if (index < int(files.size())) editor.placeName = PlaceName(ChosenPack(browser)->pack, index);
    }
}

// Where a shared pack is written: the home folder, found at once in a file manager.
std::string ExportPath(const std::string& id) {
    // For a pack id "x" the path is the home folder followed by "/x.yulehop"; ExportPack writes to
    // it.
    std::string path = PlayerHomeFolder();
    return path.append("/").append(id).append(".yulehop");
}

void ExportChosenPack(Editor& editor) {
    PackBrowser& browser = editor.browser;
    const BrowserPack* pack = ChosenPack(browser);
    if (!pack) return;
    // An empty folder marks the game's own levels, and these are not exported.
    if (pack->folder.empty()) {
        // Room: 708 editor-small
        browser.note = Tr("Die Level des Spiels selbst werden nicht exportiert: sie hat jeder schon.");
        return;
    }
    const std::string path = ExportPath(pack->pack.id);
    std::string error;
    if (!ExportPack(pack->folder, pack->pack, path, error)) {
        // Room: 708 editor-small
        browser.note = FillIn(Tr("Nicht exportiert: %s"), {error});
        std::fprintf(stderr, "yulehop-editor: %s\n", error.c_str());
        return;
    }
    // Room: 708 editor-small
    browser.note = FillIn(Tr("Exportiert: %s"), {path});
}

// Carries out what PressBrowserKey or ClickBrowser decided; each deed either changes files and
// state or only sets the browser's note.
void Do(Editor& editor, BrowserStep step) {
    PackBrowser& browser = editor.browser;
    switch (step.deed) {
        case BrowserDeed::kNothing: break;
        case BrowserDeed::kOpenLevel: OpenChosenLevel(editor); break;
        case BrowserDeed::kSaveLevel: SaveIntoChosenPlace(editor); break;
        case BrowserDeed::kNewPack:
            // A new, empty pack form is opened to create a pack, with the author taken from the
            // edited level's header.
            editor.packForm = PackForm{};
            editor.packForm.open = editor.packForm.creating = true;
            editor.packForm.fields[kPackAuthor] = FieldWith(editor.edit.level.header.author);
            break;
        case BrowserDeed::kMoveLevel:
        case BrowserDeed::kRemoveLevel: MoveOrRemoveLevel(editor, step); break;
        // browser.armed is the row that waits for a second press and is shown counting from 1; in
        // Save As the second Enter replaces it, in Open the second Delete removes it.
        case BrowserDeed::kAskAgain:
            if (browser.mode == BrowserMode::kSaveAs)
                // Room: 708 editor-small
                browser.note = FillIn(Tr("Level %d ersetzen? Noch einmal Enter ersetzt es."),
                                      {std::to_string(browser.armed + 1)});
            else
                // Room: 708 editor-small
                browser.note = FillIn(Tr("Level %d aus dem Paket löschen? Noch einmal Entf löscht es."),
                                      {std::to_string(browser.armed + 1)});
            break;
        case BrowserDeed::kNotOwnPack:
            // Room: 708 editor-small
            browser.note = Tr("Nur eigene Pakete lassen sich ändern.");
            break;
    }
}

// Text of one level row: number, name and proof time, or for the row past the last level the offer
// to append.
std::string LevelRowText(const PackBrowser& browser, int row) {
    const BrowserPack& pack = *ChosenPack(browser);
    // With 3 levels, row 3 reads "+ als Level 4 anfügen" in German.
    if (row >= ChosenPackLevelCount(browser))
        // Room: 372 editor-small
        return FillIn(Tr("+ als Level %d anfügen"), {std::to_string(row + 1)});
    const std::string& file = pack.pack.levelFiles[size_t(row)];
    // Level names are stored as Latin-1 and turned into UTF-8 for drawing.
    std::string text = std::to_string(row + 1) + ". " + Utf8FromLatin1(browser.levelNames[size_t(row)]) + "  ";
    // The recorded frames are divided by 60 and shown with one decimal, so 600 frames read as 10
    // seconds.
    const int frames = ProofFrames(pack.pack, file);
    if (frames > 0)
        // Room: 150 editor-small
        return text + FillIn(Tr("(%s s)"), {DecimalText(double(frames) / 60.0, 1)});
    // Room: 150 editor-small
    return text + Tr("(nicht bewiesen)");
}

}  // namespace

// Builds one path per level of the installed pack, in the pack's level order, so a level row's
// index can be used directly in levelPaths.
BrowserPack BrowserPackOf(const InstalledPack& installed) {
    BrowserPack pack{installed.pack, IsOwnPack(installed), installed.folder, {}};
    for (int i = 0; i < PackLevelCount(installed); ++i) pack.levelPaths.push_back(PackLevelPath(installed, i));
    return pack;
}

// Reads the packs again (after a change on disk) and chooses the pack of that id and the level row.
void ReloadPacks(Editor& editor, const std::string& packId, int levelRow) {
    // Problems found while reading the packs go to stderr only; the list shows the packs that
    // could be read.
    std::vector<std::string> problems;
    std::vector<BrowserPack> packs;
    for (const InstalledPack& pack : FindInstalledPacks(problems)) packs.push_back(BrowserPackOf(pack));
    for (const std::string& problem : problems) std::fprintf(stderr, "yulehop-editor: %s\n", problem.c_str());
    // The browser keeps its mode, and the pack with that id and the given row are chosen again.
    ShowPacks(editor.browser, editor.browser.mode, std::move(packs), packId, levelRow);
}

// Opens the pack list in a clean state for Open or Save As, with the cursor near the level being
// edited.
void OpenBrowser(Editor& editor, BrowserMode mode) {
    // A paint stroke still in progress is finished before the panel takes the input.
    EndStroke(editor.edit);
    PackBrowser& browser = editor.browser;
    // Nothing from an earlier opening is kept: scroll, choice, note and focus all start anew.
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
    // With no pack listed, Save As says that Enter creates one.
    if (mode == BrowserMode::kSaveAs && browser.packs.empty())
        // Room: 708 editor-small
        browser.note = Tr("Noch kein eigenes Paket: Enter legt eines an.");
}

// What the status bar calls the level's place.
std::string PlaceName(const LevelPack& pack, int index) {
    // Room: 380 editor-small
    return FillIn(Tr("Paket »%s«, Level %d"), {ShownPackText(pack, pack.name), std::to_string(index + 1)});
}

// Makes the given level of the pack the editor's place: its id and file, status-bar name, save
// path and recorded proof.
void ShowPlace(Editor& editor, const BrowserPack& pack, int index) {
    // Another place: the translations typed were the last one's, written there on its save.
    editor.haveLevelTranslations = false;
    // The place is kept as pack id and file name, not as a row, so it can be found again after
    // levels have moved.
    editor.place = LevelPlace{pack.pack.id, pack.pack.levelFiles[size_t(index)]};
    editor.placeName = PlaceName(pack.pack, index);
    if (!pack.own)
        // Room: 380 editor-small
        editor.placeName = FillIn(Tr("%s (mitgeliefert: Strg+S speichert unter)"), {editor.placeName});
    // Only levels of own packs get a save path; for the others Save finds none and opens Save As.
    editor.savePath = pack.own ? pack.levelPaths[size_t(index)] : "";
    // The recorded proof comes from the pack's stored proofs for this file, and RecordedProofHolds
    // later decides whether it still applies.
    editor.recordedProofFrames = ProofFrames(pack.pack, editor.place.file);
}

// The route's frames when the level as it stands was proven finishable, else 0.
int ProvenFrames(const Editor& editor) {
    // A route found in this run wins when it fits the level as it stands now: a finishable verdict
    // gives the route's length in frames, any other verdict gives 0 even if an older proof was
    // recorded.
    if (editor.haveRoute && ProofFits(editor, editor.route))
        return editor.route.verdict == Verdict::kFinishable ? int(editor.route.route.size()) : 0;
    // Without such a route the recorded proof counts, but only while RecordedProofHolds agrees.
    return RecordedProofHolds(editor) ? editor.recordedProofFrames : 0;
}

// Gives true when there are no typed translations or they were written, and false after reporting
// the error, so callers hold back their "saved" message.
bool SaveLevelTranslations(Editor& editor, const std::string& folder, LevelPack& pack) {
    if (!editor.haveLevelTranslations) return true;
    std::string error;
    if (SetLevelTranslations(folder, pack, editor.edit.level.header, editor.levelTranslations, error)) return true;
    // Room: 584 editor-small 2 lines
    Say(editor, FillIn(Tr("Level gespeichert, seine Übersetzungen nicht: %s"), {error}));
    std::fprintf(stderr, "yulehop-editor: %s\n", error.c_str());
    return false;
}

// Ctrl+S writes the level back where it came from: into its own pack, or as a file of its own;
// anything else opens Save As.
void Save(Editor& editor) {
    std::vector<std::string> problems;
    // Packs are only read for a level that has a pack id; a level opened as a file has none.
    std::vector<InstalledPack> packs = editor.place.packId.empty() ? std::vector<InstalledPack>{}
                                                                    : FindInstalledPacks(problems);
    const InstalledPack* pack = FindPack(packs, editor.place.packId);
    // A pack id that no longer matches a pack, or that names an installed pack, leads to Save As.
    if (!editor.place.packId.empty() && (!pack || !IsOwnPack(*pack))) {
        // The installed packs stay as they are: their levels are saved into the player's own.
        OpenBrowser(editor, BrowserMode::kSaveAs);
        return;
    }
    // No save path, as after Ctrl+N or after the level was removed from its pack, also leads to
    // Save As.
    if (editor.savePath.empty()) {
        OpenBrowser(editor, BrowserMode::kSaveAs);
        return;
    }
    std::string error;
    // The proof is taken before writing, so the frames stored with the level match what is
    // written.
    const int frames = ProvenFrames(editor);
    bool translated = true;
    if (pack) {
        // The pack read from disk just now is copied and changed by SaveLevelInPack, so the
        // level's row is found by file name in the current list.
        LevelPack changed = pack->pack;
        const auto& files = changed.levelFiles;
        const int index = int(std::find(files.begin(), files.end(), editor.place.file) - files.begin());
        // find returns the end when the file is no longer in the pack, which makes index equal to
        // the size.
        if (index >= int(files.size())) {
            // Room: 584 editor-small 2 lines
            Say(editor, Tr("Das Level ist nicht mehr im Paket: Strg+Umschalt+S speichert unter."));
            return;
        }
        // The level is replaced at its own index; on failure no recorded proof is trusted any
        // more, as in SaveIntoChosenPlace.
        if (!SaveLevelInPack(editor.edit, pack->folder, changed, index, true, frames, error)) {
            editor.recordedProofFrames = 0;
            // Room: 584 editor-small 2 lines
            Say(editor, FillIn(Tr("Nicht gespeichert: %s"), {error}));
            return;
        }
        // The pack's name or the level's number may have changed on disk, so the place name is
        // made again.
        editor.placeName = PlaceName(changed, index);
        translated = SaveLevelTranslations(editor, pack->folder, changed);
    } else {
        std::error_code ec;
        // The folders above the file are created first; an error here is not reported, and
        // SaveEditLevel's failure reports the problem.
        std::filesystem::create_directories(PathFromUtf8(editor.savePath).parent_path(), ec);
        if (!SaveEditLevel(editor.edit, editor.savePath, error)) {
            // Room: 584 editor-small 2 lines
            Say(editor, FillIn(Tr("Nicht gespeichert: %s"), {error}));
            return;
        }
    }
    // A file of its own has no pack.ini: the proof is kept for as long as the editor runs.
    editor.recordedProofFrames = frames;
    // A pack level is named by its place name, a file of its own by its path.
    if (translated) SaySaved(editor, pack ? editor.placeName : editor.savePath, frames);
}

// A finished proof of the whole pack goes into its pack.ini.
void TakeFinishedPackProof(Editor& editor) {
    // Works only once a proof job has ended and its thread is still joinable; a running or absent
    // job leaves everything as it is.
    if (!editor.packJob.thread.joinable() || PackProofRunning(editor.packJob)) return;
    PackProofShown& shown = editor.packProof;
    CollectPackProof(editor.packJob, shown.levels);
    // An installed pack keeps its files: the results are shown but not written.
    if (shown.folder.empty()) {
        // Room: 708 editor-small
        editor.browser.note = Tr("Ein mitgeliefertes Paket: die Beweise werden nicht geschrieben.");
        return;
    }
    LevelPack pack;
    std::string error;
    // pack.ini is read again, the proofs are merged in and it is saved; the comma expression runs
    // TakePackProofs only after a successful load and never stops the chain itself.
    if (!LoadPackFolder(shown.folder, pack, error) || (TakePackProofs(pack, shown.levels), false) ||
        !SavePackIni(shown.folder, pack, error)) {
        // Room: 708 editor-small
        editor.browser.note = FillIn(Tr("Die Beweise sind nicht gespeichert: %s"), {error});
        std::fprintf(stderr, "yulehop-editor: %s\n", error.c_str());
    } else {
        // Room: 708 editor-small
        editor.browser.note = Tr("Die Beweise stehen in pack.ini.");
    }
    // Each finishable verdict counts as one proven level.
    int proven = 0;
    for (const PackProofLevel& level : shown.levels) proven += level.verdict == Verdict::kFinishable;
    // German says "Level" for one and for more.
    // Room: 584 editor-small 2 lines
    Say(editor, FillIn(TrCount("Paketbeweis »%s«: %d von %d Level bewiesen.", "Paketbeweis »%s«: %d von %d Level bewiesen.",
                               shown.levels.size()),
                       {shown.packName, std::to_string(proven), std::to_string(shown.levels.size())}));
    // An open list is read again so the pack's proven count shows the new pack.ini, with the same
    // pack and row chosen.
    if (editor.browser.open) ReloadPacks(editor, shown.packId, editor.browser.level);
}

// Runs the pack list for one frame: keys first, then the Open-only keys, then wheel and click;
// each step goes through Do.
void HandleBrowser(Editor& editor, const FrameInput& input) {
    PackBrowser& browser = editor.browser;
    const KeySnapshot& keys = input.plainKeys;
    // Ctrl let go in the frame before the arrow still counts, as in HandleKeys.
    const bool control = keys.held[kKeyControl] || input.plainReleased[kKeyControl];
    auto pressed = [&](int code) { return input.plainPressed[code]; };
    // While the solver runs, only Esc is used, and it only hides the browser.
    if (PackProofRunning(editor.packJob)) {
        if (pressed(kKeyEscape)) browser.open = false;  // the proof goes on; its end is written all the same
        return;
    }
    // A finished pack proof's summary takes the input: Esc, Enter or a newly pressed button closes
    // it and nothing else happens this frame.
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
    // Tab works like Right; keys pressed in the same frame are handled in the order of this table.
    const KeyOf table[] = {{kKeyLeft, BrowserKey::kLeft},         {kKeyRight, BrowserKey::kRight},
                           {kKeyTab, BrowserKey::kRight},         {kKeyPageUp, BrowserKey::kPageUp},
                           {kKeyPageDown, BrowserKey::kPageDown}, {kKeyReturn, BrowserKey::kEnter},
                           {kKeyDelete, BrowserKey::kDelete}};
    for (const KeyOf& k : table)
        if (pressed(k.code)) Do(editor, PressBrowserKey(browser, k.key));
    // With Ctrl, Up and Down move the chosen level instead of moving the cursor.
    if (pressed(kKeyUp)) Do(editor, PressBrowserKey(browser, control ? BrowserKey::kMoveUp : BrowserKey::kUp));
    if (pressed(kKeyDown)) Do(editor, PressBrowserKey(browser, control ? BrowserKey::kMoveDown : BrowserKey::kDown));
    // A step above may have closed the browser or opened a form, and then the keys and clicks
    // below must not reach the list.
    if (!browser.open || editor.packForm.open || editor.importForm.open) return;
    if (browser.mode == BrowserMode::kOpen) {
        if (pressed(kKeyF2)) OpenPackForm(editor);
        if (pressed(kKeyF6)) StartPackProving(editor);
        // The letter is found as an offset from kKeyA, which relies on letter codes following each
        // other from A.
        if (control && pressed(kKeyA + ('E' - 'A'))) ExportChosenPack(editor);
        if (control && pressed(kKeyA + ('I' - 'A'))) OpenImportForm(editor);
    }
    const MouseSnapshot& mouse = input.mouse;
    // The mouse only counts inside the window; a click acts on the frame its button goes down, not
    // while it is held.
    if (!mouse.inside) return;
    if (mouse.wheel) ScrollBrowser(browser, mouse.x, mouse.wheel);
    if ((mouse.buttons & kMouseLeft) && !(editor.buttonsBefore & kMouseLeft)) Do(editor, ClickBrowser(browser, mouse.x, mouse.y));
}

// Draws the pack list: the pack column with its extra "new pack" row, the chosen pack's level
// rows, its description, the footer help for the mode and the note.
void DrawBrowser(const Editor& editor) {
    const PackBrowser& browser = editor.browser;
    if (!browser.open) return;
    DrawPanel(kBrowserX, kBrowserY, kBrowserWidth, kBrowserHeight,
              // Room: 708 editor-line
              browser.mode == BrowserMode::kOpen ? Tr("Öffnen: Pakete und ihre Level")
                                                 // Room: 708 editor-line
                                                 : Tr("Speichern unter: eigenes Paket und Stelle"));
    // Room: 300 editor-small
    Text(kFontSmall, kBrowserX + 16, kBrowserY + 38, Tr("Pakete"), browser.inLevels ? 170 : 255, 190, 220);
    // Room: 388 editor-small
    Text(kFontSmall, kLevelColumnX, kBrowserY + 38, Tr("Level"), browser.inLevels ? 255 : 170, 190, 220);
    // The chosen row in each column is filled; the column that has the focus also gets a yellow
    // frame.
    const uint16_t chosen = Rgb565(60, 90, 150), focus = Rgb565(255, 220, 60);
    // Rows are drawn from the scroll position, at most kPackRowsShown of them; a row at or past
    // the number of packs is the "new pack" row.
    for (int i = 0; i < kPackRowsShown && browser.packScroll + i < PackRowCount(browser); ++i) {
        const int row = browser.packScroll + i, y = kPackRowsTop + i * kPackRowHeight;
        if (row == browser.pack) {
            FillBox(kBrowserX + 16, y, kPackColumnWidth, kPackRowHeight - 4, chosen);
            if (!browser.inLevels) Frame(kBrowserX + 16, y, kPackColumnWidth, kPackRowHeight - 4, 1, focus);
        }
        if (row >= int(browser.packs.size())) {
            // Room: 284 editor-line
            Text(kFontLine, kBrowserX + 24, y + 12, Tr("+ Neues Paket ..."), 180, 255, 180);
            continue;
        }
        const LevelPack& pack = browser.packs[size_t(row)].pack;
        Text(kFontLine, kBrowserX + 24, y + 3, FitText(kFontLine, ShownPackText(pack, pack.name), kPackColumnWidth - 16), 255, 255, 255);
        // The second line: author if any, level count, proven count and, for installed packs, a
        // mark; all of it is cut to the column's width.
        std::string line = pack.author.empty() ? std::string() : pack.author + " · ";
        // German says "Level" for one and for more.
        // Room: 200 editor-small
        line += FillIn(TrCount("%d Level, %d bewiesen", "%d Level, %d bewiesen", pack.levelFiles.size()),
                       {std::to_string(pack.levelFiles.size()), std::to_string(ProvenLevelCount(pack))});
        // A pack installed with the game, which the editor never changes.
        // Room: 100 editor-small
        if (!browser.packs[size_t(row)].own) line.append(" · ").append(Tr("mitgeliefert"));
        Text(kFontSmall, kBrowserX + 24, y + 22, FitText(kFontSmall, line, kPackColumnWidth - 16), 190, 205, 230);
    }
    // The level column and the description are drawn only when a pack is chosen.
    if (ChosenPack(browser)) {
        for (int i = 0; i < kLevelRowsShown && browser.levelScroll + i < LevelRowCount(browser); ++i) {
            const int row = browser.levelScroll + i, y = kLevelRowsTop + i * kLevelRowHeight;
            if (row == browser.level) {
                FillBox(kLevelColumnX, y, kLevelColumnWidth, kLevelRowHeight - 2, chosen);
                if (browser.inLevels) Frame(kLevelColumnX, y, kLevelColumnWidth, kLevelRowHeight - 2, 1, focus);
            }
            // Rows past the last level (the append row) are drawn green instead of white.
            const bool extra = row >= ChosenPackLevelCount(browser);
            Text(kFontSmall, kLevelColumnX + 8, y + 3, FitText(kFontSmall, LevelRowText(browser, row), kLevelColumnWidth - 16),
                 extra ? 180 : 255, 255,
                 extra ? 180 : 255);
        }
        const std::string description = ShownPackText(ChosenPack(browser)->pack, ChosenPack(browser)->pack.description);
        if (!description.empty())
            Text(kFontSmall, kBrowserX + 16, kBrowserY + kBrowserHeight - 102,
                 FitText(kFontSmall, description, kBrowserWidth - 32), 200, 210, 230);
    }
    const int footer = kBrowserY + kBrowserHeight - 78;  // the last line, a note, clears the frame
    if (browser.mode == BrowserMode::kOpen) {
        Text(kFontSmall, kBrowserX + 16, footer,
             // Room: 708 editor-small
             Tr("Pfeile wählen, Enter oder Klick öffnet, Esc schließt. F6 beweist das ganze Paket."), 255, 255, 255);
        Text(kFontSmall, kBrowserX + 16, footer + 18,
             // Room: 708 editor-small
             Tr("Eigene Pakete: Strg+Hoch/Runter verschiebt, Entf löscht ein Level, F2 Name, Autor, Beschreibung."),
             255, 255, 255);
        Text(kFontSmall, kBrowserX + 16, footer + 36,
             // Room: 708 editor-small
             Tr("Strg+E exportiert das Paket als .yulehop in den persönlichen Ordner, Strg+I spielt eines ein."), 255,
             255, 255);
    } else {
        Text(kFontSmall, kBrowserX + 16, footer,
             // Room: 708 editor-small
             Tr("Pfeile wählen, Enter oder Klick speichert dorthin (ein Level ersetzen: zweimal), Esc bricht ab."),
             255, 255, 255);
        Text(kFontSmall, kBrowserX + 16, footer + 18,
             // Room: 708 editor-small
             Tr("Die mitgelieferten Pakete bleiben, wie sie sind."), 200, 210, 230);
    }
    // The note goes below the footer lines: three lines of 18 in Open give 54, two in Save As give
    // 36.
    if (!browser.note.empty())
        Text(kFontSmall, kBrowserX + 16, footer + (browser.mode == BrowserMode::kOpen ? 54 : 36),
             FitText(kFontSmall, browser.note, kBrowserWidth - 32), 140, 230, 255);
}

// Draws the pack proof's panel over the browser: the solver's progress while it runs, then one
// line per level and a summary.
void DrawPackProof(const Editor& editor) {
    const PackProofShown& shown = editor.packProof;
    // The panel belongs to the browser and is not drawn while the browser is closed.
    if (!shown.on || !editor.browser.open) return;
    // Wide enough for the summary of ten levels and their routes' seconds.
    const int x = 80, y = 60, width = 640, height = 480;
    FillBox(x, y, width, height, Rgb565(24, 40, 72));
    Frame(x, y, width, height, 2, Rgb565(255, 220, 120));
    // Room: 608 editor-line
    Text(kFontLine, x + 16, y + 12, FillIn(Tr("Beweis des ganzen Pakets »%s«"), {shown.packName}), 255, 220, 120);
    if (PackProofRunning(editor.packJob)) {
        // done counts finished levels, so the level being solved is done + 1: with done at 2 in a
        // pack of 5 it reads "Level 3 von 5".
        const int count = ChosenPackLevelCount(editor.browser);
        Text(kFontSmall, x + 16, y + 44,
             // Room: 608 editor-small
             FillIn(Tr("Der Löser arbeitet: Level %d von %d ... (Esc: im Hintergrund weiter)"),
                    {std::to_string(editor.packJob.done + 1), std::to_string(count)}),
             255, 255, 255);
        return;
    }
    int proven = 0, frames = 0;
    // At most 17 lines fit: the last starts at y + 44 + 16 × 22 = y + 396, above the summary at y
    // + height − 64 = y + 416.
    for (size_t i = 0; i < shown.levels.size() && i < 17; ++i) {
        const PackProofLevel& level = shown.levels[i];
        const std::string line = std::to_string(i + 1) + ". " + Utf8FromLatin1(level.levelName) + ": ";
        // After the level's number and name (at most 20 characters).
        std::string verdict;
        if (level.verdict == Verdict::kFinishable)
            // Room: 410 editor-small
            verdict = FillIn(Tr("Route %s s"), {DecimalText(double(level.frames) / 60.0, 1)});
        else if (level.verdict == Verdict::kNotFinishable)
            // Room: 410 editor-small
            verdict = Tr("NICHT schaffbar");
        else if (level.verdict == Verdict::kUndecided)
            // Room: 410 editor-small
            verdict = Tr("unentschieden (Suche an der Grenze)");
        else
            // Room: 410 editor-small
            verdict = Tr("nicht spielbar");
        // Finishable levels are white; every other verdict is orange (255, 150, 80).
        Text(kFontSmall, x + 16, y + 44 + int(i) * 22, line + verdict,
             level.verdict == Verdict::kFinishable ? 255 : 255, level.verdict == Verdict::kFinishable ? 255 : 150,
             level.verdict == Verdict::kFinishable ? 255 : 80);
    }
    // The summary counts every level, including those past the 17 lines listed.
    for (const PackProofLevel& level : shown.levels)
        if (level.verdict == Verdict::kFinishable) {
            ++proven;
            frames += level.frames;
        }
    // Unproven levels are the rest, count minus proven, and the routes' frames are summed and
    // divided by 60 into seconds.
    const size_t count = shown.levels.size();
    // German says "Level" for one and for more.
    // Room: 608 editor-line
    const std::string summary = FillIn(TrCount("%d von %d Level bewiesen, alle Routen zusammen %s s; %d unbewiesen.",
                                               "%d von %d Level bewiesen, alle Routen zusammen %s s; %d unbewiesen.",
                                               count),
                                       {std::to_string(proven), std::to_string(count),
                                        DecimalText(double(frames) / 60.0, 1), std::to_string(count - size_t(proven))});
    Text(kFontLine, x + 16, y + height - 64, summary, 255, 240, 170);
    Text(kFontSmall, x + 16, y + height - 30,
         // Room: 608 editor-small
         shown.folder.empty() ? Tr("Ein mitgeliefertes Paket: nichts wird geschrieben. Enter schließt.")
                              // Room: 608 editor-small
                              : Tr("In pack.ini geschrieben. Enter schließt."),
         200, 210, 230);
}
