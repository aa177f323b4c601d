/*
 * Sorts the tile codes 0 to 255 into the palette's groups and gives each group and code a
 * translated name and a line on how it behaves. It then lays the groups out as headed grids of
 * cells and maps a point back to a code. GroupOfCode decides each code's group, and PaletteGroups
 * orders the groups and fills them. LayOutPalette turns that into positions for a column count and
 * a scroll. PaletteCodeAt searches that same layout, so both must be given the same columns and
 * scroll.
 */
#include "editor/palette.h"

#include "levels/catalogue.h"
#include "platform/language.h"
#include "playfield/tile_codes.h"

// The tests run in a fixed order and the first that holds decides, so a code passing two tests
// joins the earlier group. A collectible is a present even if it also counts as one; only codes
// counting as presents without being collectible reach kCountedAsPresent. Anything unmatched is
// decoration.
TileGroup GroupOfCode(int code) {
    if (code == tile::kEmpty) return TileGroup::kEraser;
    if (code == tile::kStartMarker) return TileGroup::kStart;
    if (code == tile::kExitMarker) return TileGroup::kExit;
    if (IsIce(code)) return TileGroup::kIce;
    if (IsBlock(code)) return TileGroup::kBlocks;
    if (IsCrumbling(code)) return TileGroup::kSnowBridges;
    if (IsPlatform(code)) return TileGroup::kLedges;
    if (IsLauncher(code)) return TileGroup::kFlameBowls;
    if (IsHazard(code)) return TileGroup::kHazards;
    if (IsCollectible(code)) return TileGroup::kPresents;
    if (CountsAsPresent(code)) return TileGroup::kCountedAsPresent;
    return TileGroup::kDecoration;
}

// Each enumerator has a case; the empty string below is reached only for a value outside the enum.
const char* GroupName(TileGroup group) {
    switch (group) {
        // Room: 190 editor-small
        case TileGroup::kEraser: return Tr("Radierer");
        // Room: 190 editor-small
        case TileGroup::kBlocks: return Tr("Fester Boden und Wände");
        // Room: 190 editor-small
        case TileGroup::kIce: return Tr("Eis");
        // Room: 190 editor-small
        case TileGroup::kLedges: return Tr("Stege (durchlässig)");
        // Room: 190 editor-small
        case TileGroup::kSnowBridges: return Tr("Schneebrücken");
        // Room: 190 editor-small
        case TileGroup::kFlameBowls: return Tr("Feuerschalen");
        // Room: 190 editor-small
        case TileGroup::kHazards: return Tr("Stacheln und Gefahren");
        // Room: 190 editor-small
        case TileGroup::kPresents: return Tr("Geschenke");
        // Room: 190 editor-small
        case TileGroup::kCountedAsPresent: return Tr("Zählt als Geschenk!");
        // Room: 190 editor-small
        case TileGroup::kDecoration: return Tr("Dekoration");
        // Room: 190 editor-small
        case TileGroup::kStart: return Tr("Start");
        // Room: 190 editor-small
        case TileGroup::kExit: return Tr("Ausgang");
    }
    return "";
}

std::vector<PaletteGroup> PaletteGroups() {
    // Display order of the groups: the markers and the eraser first, decoration last.
    const TileGroup order[] = {TileGroup::kStart,      TileGroup::kExit,       TileGroup::kEraser,
                               TileGroup::kBlocks,     TileGroup::kIce,        TileGroup::kLedges,
                               TileGroup::kSnowBridges, TileGroup::kFlameBowls, TileGroup::kHazards,
                               TileGroup::kPresents,   TileGroup::kCountedAsPresent, TileGroup::kDecoration};
    std::vector<PaletteGroup> groups;
    for (TileGroup group : order) {
        PaletteGroup entry{group, GroupName(group), {}};
        // Every group scans all codes 0 to 255, so its codes come in ascending order; code 1 is
        // left out of every group. A group with no codes is still added and so still gets a
        // heading.
        for (int code = 0; code < 256; ++code)
            if (GroupOfCode(code) == group && code != 1) entry.codes.push_back(code);
        groups.push_back(entry);
    }
    return groups;
}

namespace {

// The one name a code has where the game tells it apart from its group.
const char* OwnName(int code) {
    // Codes with their own name come first, then the snow-bridge stages, then a name by group;
    // default covers every group without a case there.
    switch (code) {
        // Room: 230 editor-small
        case tile::kEmpty: return Tr("leer");
        // Room: 230 editor-small
        case tile::kStartMarker: return Tr("Santas Start");
        // Room: 230 editor-small
        case tile::kExitMarker: return Tr("Ausgang");
        // Room: 230 editor-small
        case tile::kCrumblingStone: return Tr("Bröckelstein");
        // Room: 230 editor-small
        case tile::kRedPresent: return Tr("rotes Geschenk");
        // Room: 230 editor-small
        case tile::kYellowPresent: return Tr("gelbes Geschenk");
        // Room: 230 editor-small
        case tile::kHeart: return Tr("Herz");
        // Room: 230 editor-small
        case tile::kCandyCane: return Tr("Zuckerstange");
        // Room: 230 editor-small
        case tile::kExit: return Tr("Ausgangsstern");
        // Room: 230 editor-small
        case tile::kCountedScenery: return Tr("Dekostück");
        // Room: 230 editor-small
        case tile::kTurningBowlLeft: return Tr("goldene Feuerschale, links");
        // Room: 230 editor-small
        case tile::kTurningBowlUp: return Tr("goldene Feuerschale, hoch");
        // Room: 230 editor-small
        case tile::kTurningBowlRight: return Tr("goldene Feuerschale, rechts");
        // Room: 230 editor-small
        case tile::kFixedBowlLeft: return Tr("Feuerschale, links");
        // Room: 230 editor-small
        case tile::kFixedBowlUp: return Tr("Feuerschale, hoch");
        // Room: 230 editor-small
        case tile::kFixedBowlRight: return Tr("Feuerschale, rechts");
    }
    if (code == tile::kWholeBridge)
        // Room: 230 editor-small
        return Tr("Schneebrücke, ganz");
    // Every stage after the whole bridge, up to kLastBridgeStage, shares one name for an already
    // broken bridge.
    if (code > tile::kWholeBridge && code <= tile::kLastBridgeStage)
        // Room: 230 editor-small
        return Tr("Schneebrücke, angebrochen");
    switch (GroupOfCode(code)) {
        // Room: 230 editor-small
        case TileGroup::kBlocks: return Tr("Block");
        // Room: 230 editor-small
        case TileGroup::kIce: return Tr("Eisblock");
        // Room: 230 editor-small
        case TileGroup::kLedges: return Tr("Steg");
        // Room: 230 editor-small
        case TileGroup::kHazards: return Tr("Gefahr");
        // Room: 230 editor-small
        default: return Tr("Dekoration");
    }
}

}  // namespace

// The number always shows, so codes sharing a name, such as two blocks, still read apart.
std::string CodeName(int code) {
    // Room: 230 editor-small
    return FillIn(Tr("Code %d: %s"), {std::to_string(code), OwnName(code)});
}

// Single codes whose behaviour differs from their group's are tested first; otherwise the group's
// text would be shown for them.
const char* CodeBehaviour(int code) {
    // Room: 580 editor-small 2 lines
    if (code == tile::kExit) return Tr("Berühren beendet das Level; zählt aber als Geschenk: der Ausgang erscheint nie.");
    // Room: 580 editor-small 2 lines
    if (code == tile::kCrumblingStone) return Tr("Steg, der beim ersten Betreten zu einem gewöhnlichen Steg wird.");
    // Room: 580 editor-small 2 lines
    if (IsTurningBowl(code)) return Tr("Schleudert Santa in die Pfeilrichtung und dreht sich danach weiter.");
    switch (GroupOfCode(code)) {
        // Room: 580 editor-small 2 lines
        case TileGroup::kEraser: return Tr("Löscht das Feld: Luft, Santa fällt hindurch.");
        // Room: 580 editor-small 2 lines
        case TileGroup::kStart: return Tr("Hier beginnt Santa. Ein Level hat genau einen Start.");
        // Room: 580 editor-small 2 lines
        case TileGroup::kExit: return Tr("Hier erscheint der Ausgangsstern, sobald alle Geschenke genommen sind.");
        // Room: 580 editor-small 2 lines
        case TileGroup::kBlocks: return Tr("Fester Boden: Santa steht darauf und kommt von keiner Seite hinein.");
        // Room: 580 editor-small 2 lines
        case TileGroup::kIce: return Tr("Fester Boden, auf dem Santa rutscht.");
        // Room: 580 editor-small 2 lines
        case TileGroup::kLedges: return Tr("Santa steht darauf, springt aber von unten und von der Seite hindurch.");
        // Room: 580 editor-small 2 lines
        case TileGroup::kSnowBridges: return Tr("Steg, der unter Santa Stufe um Stufe zerbröckelt.");
        // Room: 580 editor-small 2 lines
        case TileGroup::kFlameBowls: return Tr("Schleudert Santa in die Pfeilrichtung hoch.");
        // Room: 580 editor-small 2 lines
        case TileGroup::kHazards: return Tr("Tödlich: Berühren kostet ein Leben.");
        // Room: 580 editor-small 2 lines
        case TileGroup::kPresents: return Tr("10 Punkte. Sind alle genommen, erscheint der Ausgang.");
        // Room: 580 editor-small 2 lines
        case TileGroup::kCountedAsPresent: return Tr("Nur Deko, zählt aber als Geschenk: der Ausgang erscheint nie.");
        // Room: 580 editor-small 2 lines
        case TileGroup::kDecoration: return Tr("Nur Deko: Santa läuft davor vorbei.");
    }
    return "";
}

// y starts at -scroll, so positions are relative to the top of the visible area. Each group takes
// a heading, its rows of step pixels and 4 more. Cell i sits at column i % columns, row i /
// columns: with 4 columns a group of 6 codes takes 2 rows, and its sixth code is at column 1, row
// 1. columns must be above 0.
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
    // Adding scroll back makes height the full content height, whatever the scroll.
    layout.height = y + scroll;
    return layout;
}

// Returns the first cell whose square holds the point, right and bottom edges excluded. The point
// is in the layout's scrolled frame, and the gaps between cells give -1.
int PaletteCodeAt(const PaletteLayout& layout, int x, int y) {
    for (const PaletteCell& cell : layout.cells)
        if (x >= cell.x && x < cell.x + kPaletteCell && y >= cell.y && y < cell.y + kPaletteCell) return cell.code;
    return -1;
}
