// The level's grid of tile codes, its lookups and its drawing, and the table
// of what the codes mean in play.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TileGrid {
    int width = 0;     // tiles the file fills; the grid holds one more column
    int height = 0;    // and one more row, always 0
    int tileSize = 32;
    // Column-major: cell (i, j) is cells[i * (height + 1) + j].
    std::vector<int16_t> cells;
};

extern TileGrid tileGrid;

// A fresh grid of (width + 1) x (height + 1) zero cells.
void ResetTileGrid(int width, int height, int tileSize);
// The cell's code, or 0 for any cell outside the grid.
int CellCode(int column, int row);

int TileAtPixel(int x, int y, int columnOffset, int rowOffset);
// The column TileAtPixel reads for a pixel x: 0 for x <= 0, else one to the
// right of the cell that holds the pixel.
int LookupColumn(int x);
// Writes the cell one row below rowAbove.
void SetTile(int column, int rowAbove, int code);
int CountTiles(int code);
std::string FindFirstTile(int code);
int CellColumn(const std::string& cell);
int CellRow(const std::string& cell);

void SetTilesetSize(int width, int height);
void DrawTiles(int screenX, int screenY, int firstColumn, int firstRow, int columns, int rows);
// The tileset rectangle a code shows; false for codes that draw nothing.
bool TileSourceCell(int code, int& sourceX, int& sourceY);

// What the codes do in play.
constexpr bool IsFloor(int code) { return code >= 97 && code <= 192; }
constexpr bool IsBlock(int code) { return code >= 145 && code <= 192; }
constexpr bool IsIce(int code) { return code >= 167 && code <= 169; }
constexpr bool IsCrumbling(int code) { return code >= 105 && code <= 113; }
constexpr bool IsHazard(int code) { return code >= 193 && code <= 208; }
constexpr bool IsCollectible(int code) { return code >= 225 && code <= 228; }
constexpr bool IsLauncher(int code) { return code >= 233 && code <= 238; }
constexpr int kExitCode = 229;
constexpr int kExitMarker = 252;
constexpr int kStartMarker = 254;
