// The editor's palette: every tile code in groups by what it does in play,
// read from the game's own named codes, each with a name and a line on what
// it does, for the pointer's hover.
#pragma once
#include <string>
#include <vector>

enum class TileGroup {
    kEraser,
    kBlocks,       // solid: stops Santa from every side
    kIce,          // solid, and Santa slides on it
    kLedges,       // stood on, but passed through from below and sideways
    kSnowBridges,  // ledges that crumble under Santa
    kFlameBowls,
    kHazards,
    kPresents,
    kCountedAsPresent,  // scenery the game counts among the presents
    kDecoration,
    kStart,
    kExit,
};

struct PaletteGroup {
    TileGroup group;
    const char* name;        // in the spoken language, UTF-8
    std::vector<int> codes;  // ascending
};

TileGroup GroupOfCode(int code);
// The names and lines below are in the language spoken when they are asked for.
const char* GroupName(TileGroup group);
// The groups in the palette's order, each with its codes: every code but 1, which is never drawn.
std::vector<PaletteGroup> PaletteGroups();
// What the hover shows, UTF-8: "Code 97: Steg" and what the tile does in play.
std::string CodeName(int code);
const char* CodeBehaviour(int code);

// Where each group and tile sits in a palette of the given width, scrolled
// up by scroll pixels: headings and cells in palette coordinates.
struct PaletteCell {
    int code;
    int x, y;
};
struct PaletteHeading {
    const char* name;
    int y;
};
struct PaletteLayout {
    std::vector<PaletteHeading> headings;
    std::vector<PaletteCell> cells;
    int height = 0;  // of the whole content
};
constexpr int kPaletteCell = 32;
constexpr int kPaletteGap = 1;
constexpr int kPaletteHeading = 18;
PaletteLayout LayOutPalette(int columns, int scroll);
// The code of the cell at a palette point, or -1.
int PaletteCodeAt(const PaletteLayout& layout, int x, int y);
