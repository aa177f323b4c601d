/*
 * Keeps the level under edit beside a copy of it as its file holds it, with undo and redo stacks
 * of strokes. Edits write cells through WriteCell, which keeps a count of cells unlike the saved
 * copy, so unsaved work is found without comparing every tile. SetCode records each changed cell
 * once per stroke, and Commit files the stroke as one undo step. Every change also bumps changes,
 * which MayDiscard compares to decide whether a warning still stands.
 */
#include "editor/edit_model.h"

#include <algorithm>

#include "platform/language.h"
#include "playfield/tile_codes.h"
#include "playfield/world.h"
#include "shell/text_layout.h"

namespace {

constexpr int kTextWidth = 20;

bool Inside(const EditLevel& edit, int column, int row) {
    return column >= 0 && row >= 0 && column < Width(edit) && row < Height(edit);
}

bool IsMarker(int code) { return code == tile::kStartMarker || code == tile::kExitMarker; }

// Every cell is written here, so the count of cells unlike the file's stays true.
void WriteCell(EditLevel& edit, size_t index, uint8_t code) {
    uint8_t& cell = edit.level.tiles[index];
    if (index < edit.saved.tiles.size()) {
        const uint8_t saved = edit.saved.tiles[index];
        // The count moves by the change in this cell's match. With saved 5 and cell 5, writing 7
        // adds 1, and writing 5 back takes it away again. Cells past the saved copy's end, as
        // after ForgetSavedFile, are not counted.
        edit.cellsUnlikeSaved += int64_t(code != saved) - int64_t(cell != saved);
    }
    cell = code;
}

// The level as it stands is the file's.
void MarkSaved(EditLevel& edit) {
    edit.saved = edit.level;
    edit.cellsUnlikeSaved = 0;
}

bool SameHeader(const LevelHeader& a, const LevelHeader& b) {
    return a.editorTag == b.editorTag && a.editorVersion == b.editorVersion && a.tileSize == b.tileSize &&
           a.width == b.width && a.height == b.height && a.itemLayerFlag == b.itemLayerFlag &&
           a.tilesetName == b.tilesetName && a.levelName == b.levelName && a.author == b.author &&
           a.comment == b.comment;
}

void SetCode(EditLevel& edit, Stroke& stroke, int index, int code) {
    uint8_t before = edit.level.tiles[size_t(index)];
    // Writing the code a cell already holds changes nothing and does not count in changes.
    if (before == uint8_t(code)) return;
    WriteCell(edit, size_t(index), uint8_t(code));
    ++edit.changes;
    // A cell changed twice in one stroke keeps its first before and takes the latest after.
    // Painting 3 as 7 and then as 9 is one change from 3 to 9.
    for (CellChange& change : stroke.cells)
        if (change.index == index) {
            change.after = uint8_t(code);
            return;
        }
    stroke.cells.push_back({index, before, uint8_t(code)});
}

// A level has one start and one exit: placing one clears the others.
void PlaceCode(EditLevel& edit, Stroke& stroke, int index, int code) {
    // The other markers are cleared in the same stroke, so undoing the placement brings them back.
    if (IsMarker(code))
        for (size_t i = 0; i < edit.level.tiles.size(); ++i)
            if (edit.level.tiles[i] == uint8_t(code) && int(i) != index) SetCode(edit, stroke, int(i), tile::kEmpty);
    SetCode(edit, stroke, index, code);
}

void Commit(EditLevel& edit, Stroke stroke) {
    // A cell painted back to what it held, such as 3 to 7 and back to 3, leaves a change whose
    // before equals its after, and that change is dropped here.
    stroke.cells.erase(std::remove_if(stroke.cells.begin(), stroke.cells.end(),
                                      [](const CellChange& c) { return c.before == c.after; }),
                       stroke.cells.end());
    // A stroke that changed nothing is not recorded, so the redo stack survives it.
    if (stroke.cells.empty() && !stroke.header) return;
    edit.undo.push_back(std::move(stroke));
    if (edit.undo.size() > size_t(kUndoSteps)) edit.undo.erase(edit.undo.begin());
    edit.redo.clear();
}

std::string Cut(const std::string& text) { return text.substr(0, kTextWidth); }

void SetHeaderText(EditLevel& edit, std::string LevelHeader::*field, const std::string& text) {
    if (edit.level.header.*field == Cut(text)) return;
    // An open paint stroke is ended first so that the header edit becomes its own undo step.
    EndStroke(edit);
    Stroke stroke;
    stroke.header = true;
    stroke.headerBefore = edit.level.header;
    edit.level.header.*field = Cut(text);
    ++edit.changes;
    stroke.headerAfter = edit.level.header;
    Commit(edit, std::move(stroke));
}

bool SolidAt(const EditLevel& edit, int column, int row) {
    return !Inside(edit, column, row) || IsBlock(CodeAt(edit, column, row));
}

}  // namespace

EditLevel NewEditLevel() {
    EditLevel edit;
    LevelHeader& header = edit.level.header;
    header.editorTag = "YLE";
    header.editorVersion = " 10 ";
    header.tileSize = kPlayTileSize;
    header.width = kPlayColumns;
    header.height = kPlayRows;
    header.tilesetName = "tiles.png";
    // The header's name is ISO 8859-1 and at most 20 characters, as the file keeps it.
    // Room: 200 editor-line
    header.levelName = Cut(Latin1FromUtf8(Tr("Neues Level")));
    edit.level.tiles.assign(size_t(kPlayColumns * kPlayRows), tile::kEmpty);
    // The empty level becomes the baseline, so it has no unsaved changes until it is painted.
    MarkSaved(edit);
    return edit;
}

EditLevel NewLevelToPaint() {
    EditLevel edit = NewEditLevel();
    constexpr int kSnowyGround = 150;
    for (int column = 0; column < kPlayColumns; ++column)
        edit.level.tiles[size_t((kPlayRows - 1) * kPlayColumns + column)] = uint8_t(kSnowyGround);
    MarkSaved(edit);
    return edit;
}

bool OpenEditLevel(const std::string& path, EditLevel& edit, std::string& error) {
    EditLevel opened;
    // Loading goes into a fresh EditLevel, so edit is untouched on failure. On success, its undo,
    // redo and open stroke are all replaced.
    if (!LoadLevelForSaving(path, opened.level, opened.disk, error)) return false;
    opened.path = path;
    // changes keeps rising past the old level's count instead of restarting, so a value worked out
    // at an earlier count never matches the opened level.
    opened.changes = edit.changes + 1;
    MarkSaved(opened);
    edit = std::move(opened);
    return true;
}

std::vector<uint8_t> EditLevelBytes(EditLevel& edit) {
    EndStroke(edit);
    return LevelSaveBytes(edit.level, edit.disk);
}

void TakeSavedLevel(EditLevel& edit, const std::string& path, const std::vector<uint8_t>& bytes) {
    edit.path = path;
    edit.disk.header = edit.level.header;
    // The header's bytes are everything before the last tiles-plus-trailer bytes. Of 600 bytes
    // with 475 tiles and a 5-byte trailer, the first 120 are kept. bytes must be what
    // EditLevelBytes gave for this level.
    edit.disk.headerBytes.assign(bytes.begin(), bytes.end() - long(edit.level.tiles.size() + edit.disk.trailer.size()));
    MarkSaved(edit);
}

bool SaveEditLevel(EditLevel& edit, const std::string& path, std::string& error, const SaveFileCalls& calls) {
    std::vector<uint8_t> bytes = EditLevelBytes(edit);
    // When the write fails, the path and the saved copy stay as they were.
    if (!SaveFileAtomically(path, bytes, error, calls)) return false;
    TakeSavedLevel(edit, path, bytes);
    return true;
}

int Width(const EditLevel& edit) { return edit.level.header.width; }
int Height(const EditLevel& edit) { return edit.level.header.height; }

int CodeAt(const EditLevel& edit, int column, int row) {
    return Inside(edit, column, row) ? TileCodeAt(edit.level, column, row) : tile::kEmpty;
}

void BeginStroke(EditLevel& edit) {
    EndStroke(edit);
    edit.open = Stroke{};
    edit.stroking = true;
}

void PaintCell(EditLevel& edit, int column, int row, int code) {
    if (!Inside(edit, column, row) || code < 0 || code > 255) return;
    // A paint made outside a stroke is wrapped in a stroke of its own, so it undoes alone.
    bool alone = !edit.stroking;
    if (alone) BeginStroke(edit);
    PlaceCode(edit, edit.open, row * Width(edit) + column, code);
    if (alone) EndStroke(edit);
}

void EndStroke(EditLevel& edit) {
    // Ending when no stroke is open does nothing, so callers may end a stroke unconditionally.
    if (!edit.stroking) return;
    edit.stroking = false;
    Commit(edit, std::move(edit.open));
    edit.open = Stroke{};
}

void FillRectangle(EditLevel& edit, int column0, int row0, int column1, int row1, int code) {
    if (code < 0 || code > 255) return;
    EndStroke(edit);
    // A marker goes only to the first corner, through PlaceCode, so the old marker is cleared in
    // the same step.
    if (IsMarker(code)) {
        PaintCell(edit, column0, row0, code);
        return;
    }
    Stroke stroke;
    // The corners are sorted and clamped to the level. In a 25 x 19 level, corners (5, 2) and (-3,
    // 9) fill columns 0 to 5 and rows 2 to 9. A rectangle wholly outside leaves left past right or
    // top past bottom, fills nothing and records no step.
    int left = std::max(0, std::min(column0, column1)), right = std::min(Width(edit) - 1, std::max(column0, column1));
    int top = std::max(0, std::min(row0, row1)), bottom = std::min(Height(edit) - 1, std::max(row0, row1));
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column) SetCode(edit, stroke, row * Width(edit) + column, code);
    Commit(edit, std::move(stroke));
}

void SetLevelName(EditLevel& edit, const std::string& name) { SetHeaderText(edit, &LevelHeader::levelName, name); }
void SetAuthor(EditLevel& edit, const std::string& author) { SetHeaderText(edit, &LevelHeader::author, author); }
void SetComment(EditLevel& edit, const std::string& comment) { SetHeaderText(edit, &LevelHeader::comment, comment); }

bool Undo(EditLevel& edit) {
    EndStroke(edit);
    if (edit.undo.empty()) return false;
    Stroke stroke = std::move(edit.undo.back());
    edit.undo.pop_back();
    // Cells go back to their before codes in the reverse of the order in which they were changed.
    for (auto change = stroke.cells.rbegin(); change != stroke.cells.rend(); ++change)
        WriteCell(edit, size_t(change->index), change->before);
    if (stroke.header) edit.level.header = stroke.headerBefore;
    ++edit.changes;
    edit.redo.push_back(std::move(stroke));
    return true;
}

bool Redo(EditLevel& edit) {
    EndStroke(edit);
    if (edit.redo.empty()) return false;
    Stroke stroke = std::move(edit.redo.back());
    edit.redo.pop_back();
    for (const CellChange& change : stroke.cells) WriteCell(edit, size_t(change.index), change.after);
    if (stroke.header) edit.level.header = stroke.headerAfter;
    ++edit.changes;
    // Redo puts the step straight back on the undo stack without going through Commit, so the
    // steps still waiting to be redone are kept.
    edit.undo.push_back(std::move(stroke));
    return true;
}

bool TilesAsSaved(const EditLevel& edit) {
    // After ForgetSavedFile the saved tiles are empty, so a level with tiles never counts as
    // saved.
    return edit.saved.tiles.size() == edit.level.tiles.size() && edit.cellsUnlikeSaved == 0;
}

bool HasUnsavedChanges(const EditLevel& edit) {
    return !TilesAsSaved(edit) || !SameHeader(edit.level.header, edit.saved.header);
}

void ForgetSavedFile(EditLevel& edit) {
    // The count is reset because WriteCell no longer counts any cell against an empty copy.
    edit.saved = LevelFile{};
    edit.cellsUnlikeSaved = 0;
}

bool MayDiscard(EditLevel& edit, Discarding what) {
    if (!HasUnsavedChanges(edit)) return true;
    // A second request of the same kind with no change between goes ahead. A New asked at 12
    // changes is held back, and asked again at 12 it passes. After one more paint, at 13, it is
    // held back again.
    if (edit.warnedAt == edit.changes && edit.warnedOf == int(what)) return true;
    edit.warnedAt = edit.changes;
    edit.warnedOf = int(what);
    return false;
}

bool MayClose(EditLevel& edit) { return MayDiscard(edit, Discarding::kClosing); }

// One pass over the codes: a level may be 4096 x 4096.
std::vector<std::string> LevelWarnings(const EditLevel& edit) {
    int starts = 0, exits = 0, presents = 0, startsInBlocks = 0;
    bool buried = false;
    // The pointer steps through the tiles row by row, one cell at a time, so code[-1] is the cell
    // to the left whenever column is above 0.
    const uint8_t* code = edit.level.tiles.data();
    for (int row = 0; row < Height(edit); ++row)
        for (int column = 0; column < Width(edit); ++column, ++code) {
            if (*code == tile::kEmpty) continue;
            if (*code == tile::kStartMarker) {
                ++starts;
                // Santa starts centred on the left edge of the marker's cell, half in the cell to its left.
                if (column > 0 && IsBlock(code[-1])) ++startsInBlocks;
            } else if (*code == tile::kExitMarker) {
                ++exits;
            } else if (IsCollectible(*code)) {
                ++presents;
                // A present is buried when each of its four neighbours is either a block or
                // outside the level.
                if (SolidAt(edit, column - 1, row) && SolidAt(edit, column + 1, row) &&
                    SolidAt(edit, column, row - 1) && SolidAt(edit, column, row + 1))
                    buried = true;
            }
        }
    std::vector<std::string> warnings;
    // The status bar's line of warnings, each of them alone in it at worst.
    if (!PlayableSize(edit))
        // Room: 570 editor-small
        warnings.push_back(Tr("Das Spiel spielt nur Level mit 25 x 19 Feldern zu 32 Punkten"));
    // Room: 570 editor-small
    if (starts == 0) warnings.push_back(Tr("Kein Start"));
    // Room: 570 editor-small
    if (exits == 0) warnings.push_back(Tr("Kein Ausgang"));
    // Room: 570 editor-small
    if (presents == 0) warnings.push_back(Tr("Keine Geschenke"));
    // Room: 570 editor-small
    if (buried) warnings.push_back(Tr("Ein Geschenk steckt im Fels"));
    // Room: 570 editor-small
    for (int i = 0; i < startsInBlocks; ++i) warnings.push_back(Tr("Santas Start steckt in einem Block"));
    return warnings;
}

bool PlayableSize(const EditLevel& edit) {
    return Width(edit) == kPlayColumns && Height(edit) == kPlayRows && edit.level.header.tileSize == kPlayTileSize;
}
