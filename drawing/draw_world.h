// The picture of a frame of play, read from the world after its step: the
// backdrop, the clouds, the tiles, the exit portal, the sparkles, the bursts
// and Santa, back to front; the snow is drawn by itself after the panel.
// Drawing changes nothing in the world.
#pragma once

#include "playfield/art.h"
#include "playfield/world.h"

void DrawWorld(const World& world, const TilesetSize& tileset);
void DrawSnowfall(const Effects& effects);

// A rectangle of the grid. With edits, their cells show the codes they held
// before the frame changed them.
void DrawTiles(const TileGrid& grid, const TilesetSize& tileset, const FrameEdits* edits, int screenX,
               int screenY, int firstColumn, int firstRow, int columns, int rows);
// The tileset rectangle a code shows; false for codes that draw nothing.
bool TileSourceCell(const TilesetSize& tileset, int tileSize, int code, int& sourceX, int& sourceY);
