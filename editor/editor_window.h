// The editor's window: the level drawn with the game's art, the palette, the
// status bar, painting with the mouse, test-play and proofs.
#pragma once
#include <string>

#include "editor/edit_model.h"

struct EditorOptions {
    std::string openPath;  // the file read at start; empty for a new level
    std::string savePath;  // where saving writes; empty: Save As asks
    int builtInLevel = -1;  // the installed level opened (0-based), saved only into the player's packs
    bool fullScreen = false;
    bool sound = true;
    bool frameStats = false;  // print frame times at the end
};

// Opens the window and edits until the editor is closed; returns the exit code.
int RunEditor(const EditorOptions& options);
