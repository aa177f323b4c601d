// The level being edited, without any window: its codes and header, painting
// in strokes, rectangle fill, undo and redo of whole strokes, one start and
// one exit, and opening and saving the game's level files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "levels/level_file.h"
#include "levels/level_save.h"

struct CellChange {
    int index;  // row * width + column
    uint8_t before;
    uint8_t after;
};

// One undo step: everything a press of the button, a fill or a header edit changed.
struct Stroke {
    std::vector<CellChange> cells;
    bool header = false;
    LevelHeader headerBefore;
    LevelHeader headerAfter;
};

constexpr int kUndoSteps = 200;

struct EditLevel {
    LevelFile level;
    LevelOnDisk disk;   // what the file held, for a byte-identical save
    std::string path;   // where it is saved; empty for a new level
    std::vector<Stroke> undo;
    std::vector<Stroke> redo;
    Stroke open;        // the stroke under way while the button is held
    bool stroking = false;
    // The level as its file holds it, as opened or last saved (a new level:
    // as it was made): unsaved work is whatever differs from it, however
    // deep the undo goes. Empty tiles: there is no file any more.
    LevelFile saved;
    int64_t cellsUnlikeSaved = 0;  // kept by every write of a cell
    // Counts every change to the codes or the header, undo and redo too, and
    // opening: what was worked out from the level holds while it stands still.
    int64_t changes = 0;
    int64_t warnedAt = -1;  // changes when a request last warned of unsaved work
    int warnedOf = -1;      // the Discarding that warning was about
};

// What unsaved work would be lost to.
enum class Discarding { kClosing, kNewLevel, kOpeningAnother };

// A new empty level of the game's size, with the game's header texts (its
// name in the spoken language).
EditLevel NewEditLevel();
// A new level to paint on: empty but for a row of solid ground at the bottom.
EditLevel NewLevelToPaint();
// On failure edit keeps what it held and error says why.
bool OpenEditLevel(const std::string& path, EditLevel& edit, std::string& error);
// Saves to path (which becomes the level's path) atomically, keeping a .bak.
bool SaveEditLevel(EditLevel& edit, const std::string& path, std::string& error, const SaveFileCalls& calls = {});
// The two halves of a save, for one that writes other files with the level:
// the bytes to write (the stroke in progress ended first), and, once they
// are saved at path, the level taking path as its own, saved as it is.
std::vector<uint8_t> EditLevelBytes(EditLevel& edit);
void TakeSavedLevel(EditLevel& edit, const std::string& path, const std::vector<uint8_t>& bytes);

int Width(const EditLevel& edit);
int Height(const EditLevel& edit);
int CodeAt(const EditLevel& edit, int column, int row);

// Painting: cells painted between BeginStroke and EndStroke undo as one step.
// Placing the start or exit marker takes the one there was away.
void BeginStroke(EditLevel& edit);
void PaintCell(EditLevel& edit, int column, int row, int code);
void EndStroke(EditLevel& edit);
// Fills the rectangle between two corners as one step; a marker goes only to the first corner.
void FillRectangle(EditLevel& edit, int column0, int row0, int column1, int row1, int code);
// Header texts; tag, version and tileset name stay as read.
void SetLevelName(EditLevel& edit, const std::string& name);
void SetAuthor(EditLevel& edit, const std::string& author);
void SetComment(EditLevel& edit, const std::string& comment);

bool Undo(EditLevel& edit);
bool Redo(EditLevel& edit);
// The level differs from its file (a level with no file: from what it was made as).
bool HasUnsavedChanges(const EditLevel& edit);
// The tiles are the file's: what a proof recorded for the file holds for them.
bool TilesAsSaved(const EditLevel& edit);
// The level's file is gone (removed from its pack): all of it is unsaved.
void ForgetSavedFile(EditLevel& edit);
// Asked before the level is dropped, for closing the editor (the window's
// close button or Escape), a New or another level opened: true when it may.
// With unsaved changes it holds the request back and the author is warned;
// the same request right after goes ahead, but any change made since, or a
// warning about another request in between, holds the next one back again.
bool MayDiscard(EditLevel& edit, Discarding what);
bool MayClose(EditLevel& edit);  // MayDiscard for closing

// What the status bar warns about, in the game's words and the spoken language.
std::vector<std::string> LevelWarnings(const EditLevel& edit);
// True when the game can play the level (its size and tile size).
bool PlayableSize(const EditLevel& edit);
