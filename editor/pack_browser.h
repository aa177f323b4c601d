// The editor's list of the packs and their levels, without any window: the
// rows, which is chosen, what a key or a click there asks for. Open lists
// every pack; Save As the player's own and a row to make a new one, and under
// a pack's levels a row to add the level at the end. Replacing or removing a
// level takes a second press on the same row.
#pragma once
#include <string>
#include <vector>

#include "levels/level_pack.h"

struct BrowserPack {
    LevelPack pack;
    bool own = false;                     // the player's: the editor may change it
    std::string folder;                   // with a trailing slash; empty for the built-in pack
    std::vector<std::string> levelPaths;  // where each level is read
};

enum class BrowserMode { kOpen, kSaveAs };
struct PackBrowser {
    bool open = false;
    BrowserMode mode = BrowserMode::kOpen;
    std::vector<BrowserPack> packs;
    std::vector<std::string> levelNames;  // of the chosen pack's levels, ISO 8859-1 as in the files
    int pack = 0, level = 0;              // the chosen rows
    int packScroll = 0, levelScroll = 0;  // the first row shown
    bool inLevels = false;                // the keys move in the levels' column
    int armed = -1;                       // the level row a second press replaces or removes
    std::string note;                     // UTF-8
};

// Where the rows are on the 800 x 600 picture.
constexpr int kBrowserX = 30, kBrowserY = 24, kBrowserWidth = 740, kBrowserHeight = 552;
constexpr int kPackRowsTop = kBrowserY + 62, kPackRowHeight = 44, kPackColumnWidth = 300;
constexpr int kPackColumnX = kBrowserX + 16;
constexpr int kLevelRowsTop = kBrowserY + 62, kLevelRowHeight = 22;
constexpr int kLevelColumnX = kPackColumnX + kPackColumnWidth + 20;
constexpr int kLevelColumnWidth = kBrowserX + kBrowserWidth - 16 - kLevelColumnX;
constexpr int kPackRowsShown = 8;
constexpr int kLevelRowsShown = 17;

// Shows the packs, choosing the one of that id (else the first) and its level row.
void ShowPacks(PackBrowser& browser, BrowserMode mode, std::vector<BrowserPack> packs, const std::string& packId,
               int levelRow);
int PackRowCount(const PackBrowser& browser);
int LevelRowCount(const PackBrowser& browser);
// The chosen pack; nullptr on the row of a new pack.
const BrowserPack* ChosenPack(const PackBrowser& browser);
int ChosenPackLevelCount(const PackBrowser& browser);
void ChoosePack(PackBrowser& browser, int row);
void ChooseLevel(PackBrowser& browser, int row);
// The row under a point of the picture, -1 when none.
int PackRowAt(const PackBrowser& browser, int x, int y);
int LevelRowAt(const PackBrowser& browser, int x, int y);

enum class BrowserKey { kUp, kDown, kLeft, kRight, kPageUp, kPageDown, kEnter, kDelete, kMoveUp, kMoveDown };
enum class BrowserDeed {
    kNothing,
    kOpenLevel,     // Open: the chosen level
    kSaveLevel,     // Save As: at the chosen level row, over it or (the last row) added
    kNewPack,       // Save As: a new pack around the level
    kMoveLevel,     // Open, own pack: the chosen level to row `to`
    kRemoveLevel,   // Open, own pack: the chosen level
    kAskAgain,      // a second press replaces or removes: armed names the row
    kNotOwnPack,    // a change asked of a pack the player does not own
};
struct BrowserStep {
    BrowserDeed deed = BrowserDeed::kNothing;
    int to = 0;
};
BrowserStep PressBrowserKey(PackBrowser& browser, BrowserKey key);
// A click chooses a row; a click on the chosen row acts as Enter.
BrowserStep ClickBrowser(PackBrowser& browser, int x, int y);
void ScrollBrowser(PackBrowser& browser, int x, int notches);
