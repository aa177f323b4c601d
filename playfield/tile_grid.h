// The level's grid of tile codes and its lookups.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct CellPosition {
    int column = 0;
    int row = 0;
    bool operator==(const CellPosition&) const = default;
};

struct TileGrid {
    int width = 0;     // tiles the file fills; the grid holds one more column
    int height = 0;    // and one more row, always 0
    int tileSize = 32;
    // Column-major: cell (i, j) is cells[i * (height + 1) + j].
    std::vector<int16_t> cells;
};

// A fresh grid of (width + 1) x (height + 1) zero cells.
TileGrid MakeTileGrid(int width, int height, int tileSize);
bool InGrid(const TileGrid& grid, int column, int row);
// The cell's code, or 0 for any cell outside the grid.
int CellCode(const TileGrid& grid, int column, int row);
// Stores a code in a cell; cells outside the grid are left alone.
void SetCell(TileGrid& grid, int column, int row, int code);

int TileAtPixel(const TileGrid& grid, int x, int y, int columnOffset, int rowOffset);
// The column TileAtPixel reads for a pixel x: 0 for x <= 0, else one to the
// right of the cell that holds the pixel.
int LookupColumn(const TileGrid& grid, int x);
// Writes the cell one row below rowAbove.
void SetTile(TileGrid& grid, int column, int rowAbove, int code);
int CountTiles(const TileGrid& grid, int code);
// The topmost, then leftmost, cell holding the code; (0, 0) when there is none.
CellPosition FindFirstTile(const TileGrid& grid, int code);
