#include "editor/palette.h"

#include "playfield/tile_codes.h"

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

const char* GroupName(TileGroup group) {
    switch (group) {
        case TileGroup::kEraser: return "Radierer";
        case TileGroup::kBlocks: return "Fester Boden und Wände";
        case TileGroup::kIce: return "Eis";
        case TileGroup::kLedges: return "Stege (durchlässig)";
        case TileGroup::kSnowBridges: return "Schneebrücken";
        case TileGroup::kFlameBowls: return "Feuerschalen";
        case TileGroup::kHazards: return "Stacheln und Gefahren";
        case TileGroup::kPresents: return "Geschenke";
        case TileGroup::kCountedAsPresent: return "Zählt als Geschenk!";
        case TileGroup::kDecoration: return "Dekoration";
        case TileGroup::kStart: return "Start";
        case TileGroup::kExit: return "Ausgang";
    }
    return "";
}

std::vector<PaletteGroup> PaletteGroups() {
    const TileGroup order[] = {TileGroup::kStart,      TileGroup::kExit,       TileGroup::kEraser,
                               TileGroup::kBlocks,     TileGroup::kIce,        TileGroup::kLedges,
                               TileGroup::kSnowBridges, TileGroup::kFlameBowls, TileGroup::kHazards,
                               TileGroup::kPresents,   TileGroup::kCountedAsPresent, TileGroup::kDecoration};
    std::vector<PaletteGroup> groups;
    for (TileGroup group : order) {
        PaletteGroup entry{group, GroupName(group), {}};
        for (int code = 0; code < 256; ++code)
            if (GroupOfCode(code) == group && code != 1) entry.codes.push_back(code);
        groups.push_back(entry);
    }
    return groups;
}

namespace {

// The one name a code has where the game tells it apart from its group.
const char* OwnName(int code) {
    switch (code) {
        case tile::kEmpty: return "leer";
        case tile::kStartMarker: return "Santas Start";
        case tile::kExitMarker: return "Ausgang";
        case tile::kCrumblingStone: return "Bröckelstein";
        case tile::kRedPresent: return "rotes Geschenk";
        case tile::kYellowPresent: return "gelbes Geschenk";
        case tile::kHeart: return "Herz";
        case tile::kCandyCane: return "Zuckerstange";
        case tile::kExit: return "Ausgangsstern";
        case tile::kCountedScenery: return "Dekostück";
        case tile::kTurningBowlLeft: return "goldene Feuerschale, links";
        case tile::kTurningBowlUp: return "goldene Feuerschale, hoch";
        case tile::kTurningBowlRight: return "goldene Feuerschale, rechts";
        case tile::kFixedBowlLeft: return "Feuerschale, links";
        case tile::kFixedBowlUp: return "Feuerschale, hoch";
        case tile::kFixedBowlRight: return "Feuerschale, rechts";
    }
    if (code >= tile::kWholeBridge && code <= tile::kLastBridgeStage)
        return code == tile::kWholeBridge ? "Schneebrücke, ganz" : "Schneebrücke, angebrochen";
    switch (GroupOfCode(code)) {
        case TileGroup::kBlocks: return "Block";
        case TileGroup::kIce: return "Eisblock";
        case TileGroup::kLedges: return "Steg";
        case TileGroup::kHazards: return "Gefahr";
        default: return "Dekoration";
    }
}

}  // namespace

std::string CodeName(int code) {
    std::string name = "Code ";
    name.append(std::to_string(code)).append(": ").append(OwnName(code));
    return name;
}

const char* CodeBehaviour(int code) {
    if (code == tile::kExit) return "Berühren beendet das Level; zählt aber als Geschenk: der Ausgang erscheint nie.";
    if (code == tile::kCrumblingStone) return "Steg, der beim ersten Betreten zu einem gewöhnlichen Steg wird.";
    if (IsTurningBowl(code)) return "Schleudert Santa in die Pfeilrichtung und dreht sich danach weiter.";
    switch (GroupOfCode(code)) {
        case TileGroup::kEraser: return "Löscht das Feld: Luft, Santa fällt hindurch.";
        case TileGroup::kStart: return "Hier beginnt Santa. Ein Level hat genau einen Start.";
        case TileGroup::kExit: return "Hier erscheint der Ausgangsstern, sobald alle Geschenke genommen sind.";
        case TileGroup::kBlocks: return "Fester Boden: Santa steht darauf und kommt von keiner Seite hinein.";
        case TileGroup::kIce: return "Fester Boden, auf dem Santa rutscht.";
        case TileGroup::kLedges: return "Santa steht darauf, springt aber von unten und von der Seite hindurch.";
        case TileGroup::kSnowBridges: return "Steg, der unter Santa Stufe um Stufe zerbröckelt.";
        case TileGroup::kFlameBowls: return "Schleudert Santa in die Pfeilrichtung hoch.";
        case TileGroup::kHazards: return "Tödlich: Berühren kostet ein Leben.";
        case TileGroup::kPresents: return "10 Punkte. Sind alle genommen, erscheint der Ausgang.";
        case TileGroup::kCountedAsPresent: return "Nur Deko, zählt aber als Geschenk: der Ausgang erscheint nie.";
        case TileGroup::kDecoration: return "Nur Deko: Santa läuft davor vorbei.";
    }
    return "";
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
