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
    int64_t id = 0;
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
    int64_t nextId = 1;
    int64_t savedId = 0;  // id of the top undo step when last saved or opened
    // Counts every change to the codes or the header, undo and redo too, and
    // opening: what was worked out from the level holds while it stands still.
    int64_t changes = 0;
    int64_t warnedAt = -1;  // changes when closing last warned of unsaved work
};

// A new empty level of the game's size, with the game's header texts.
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

bool Undo(EditLevel& edit);
bool Redo(EditLevel& edit);
bool HasUnsavedChanges(const EditLevel& edit);
// Asked when the editor is to close (the window's close button or Escape):
// true when it may. With unsaved changes it holds the request back and the
// author is warned; a request right after that closes, but any change made
// since the warning holds the next one back again.
bool MayClose(EditLevel& edit);

// What the status bar warns about, in the game's words.
std::vector<std::string> LevelWarnings(const EditLevel& edit);
// True when the game can play the level (its size and tile size).
bool PlayableSize(const EditLevel& edit);
