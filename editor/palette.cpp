#include "editor/palette.h"

#include "playfield/tile_codes.h"

TileGroup GroupOfCode(int code) {
    if (code == tile::kEmpty) return TileGroup::kEraser;
    if (code == tile::kStartMarker) return TileGroup::kStart;
    if (code == tile::kExitMarker) return TileGroup::kExit;
    if (IsIce(code)) return TileGroup::kIce;
    if (IsCrumbling(code)) return TileGroup::kSnowBridges;
    if (IsFloor(code)) return TileGroup::kGroundAndBlocks;
    if (IsLauncher(code)) return TileGroup::kFlameBowls;
    if (IsHazard(code)) return TileGroup::kHazards;
    if (IsCollectible(code)) return TileGroup::kPresents;
    return TileGroup::kDecoration;
}

const char* GroupName(TileGroup group) {
    switch (group) {
        case TileGroup::kEraser: return "Radierer";
        case TileGroup::kGroundAndBlocks: return "Boden und Blöcke";
        case TileGroup::kIce: return "Eis";
        case TileGroup::kSnowBridges: return "Schneebrücken";
        case TileGroup::kFlameBowls: return "Feuerschalen";
        case TileGroup::kHazards: return "Stacheln und Gefahren";
        case TileGroup::kPresents: return "Geschenke";
        case TileGroup::kDecoration: return "Dekoration";
        case TileGroup::kStart: return "Start";
        case TileGroup::kExit: return "Ausgang";
    }
    return "";
}

std::vector<PaletteGroup> PaletteGroups() {
    const TileGroup order[] = {TileGroup::kStart,      TileGroup::kExit,     TileGroup::kEraser,
                               TileGroup::kGroundAndBlocks, TileGroup::kIce, TileGroup::kSnowBridges,
                               TileGroup::kFlameBowls, TileGroup::kHazards,  TileGroup::kPresents,
                               TileGroup::kDecoration};
    std::vector<PaletteGroup> groups;
    for (TileGroup group : order) {
        PaletteGroup entry{group, GroupName(group), {}};
        for (int code = 0; code < 256; ++code)
            if (GroupOfCode(code) == group && code != 1) entry.codes.push_back(code);
        groups.push_back(entry);
    }
    return groups;
}

PaletteLayout LayOutPalette(int columns, int scroll) {
    PaletteLayout layout;
    int y = -scroll;
    const int step = kPaletteCell + kPaletteGap;
    for (const PaletteGroup& group : PaletteGroups()) {
        layout.headings.push_back({group.name, y});
        y += kPaletteHeading;
        for (size_t i = 0; i < group.codes.size(); ++i)
            layout.cells.push_back({group.codes[i], int(i % size_t(columns)) * step, y + int(i / size_t(columns)) * step});
        y += int((group.codes.size() + size_t(columns) - 1) / size_t(columns)) * step + 4;
    }
    layout.height = y + scroll;
    return layout;
}

int PaletteCodeAt(const PaletteLayout& layout, int x, int y) {
    for (const PaletteCell& cell : layout.cells)
        if (x >= cell.x && x < cell.x + kPaletteCell && y >= cell.y && y < cell.y + kPaletteCell) return cell.code;
    return -1;
}
