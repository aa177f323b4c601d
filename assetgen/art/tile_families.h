// The families of the tileset, each drawn into its own cells of the sheet by
// a file of its own (the catalogue of codes heads tileset_art.cpp), and the
// few scenery motifs that more than one scenery file draws.
#pragma once
#include <initializer_list>

#include "tile_kit.h"

// Scenery (codes 2..96), no part of play.
void DrawNatureScenery(TileSheet& sheet);
void DrawBuildingScenery(TileSheet& sheet);
void DrawChristmasScenery(TileSheet& sheet);
// Platforms (97..144).
void DrawPlatformTiles(TileSheet& sheet);
// Blocks (145..192) and background blocks (209..224).
void DrawBlockTiles(TileSheet& sheet);
void DrawBackgroundTiles(TileSheet& sheet);
// Hazards (193..208).
void DrawHazardTiles(TileSheet& sheet);
// Items and specials (225..240) and the last row (241..255).
void DrawItemTiles(TileSheet& sheet);

// A holly leaf `len` long and `wid` wide, centred on (cx, cy) and turned by
// `angle`.
void Holly(cairo_t* cr, double cx, double cy, double len, double wid, double angle);
void Berry(cairo_t* cr, double x, double y, double r = 2.2);

// One tier of a fir: its tip at top, its boughs' tips at bottom, half as wide
// as it is across.
struct Tier {
    double top, bottom, half;
};
// A fir of stacked tiers, drawn largest first. `snow` is how far down each
// tier the snow reaches (0 for none).
void Fir(cairo_t* cr, double cx, std::initializer_list<Tier> tiers, double snow, Rgb green = kFir);
