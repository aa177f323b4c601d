/*
 * Keeps a level's tile codes as int16_t in one column-major vector, one column and one row larger
 * than the level. It answers lookups by cell or by pixel. Reads outside the grid, or on a grid
 * with no cells, return 0, and writes there are dropped.
 */
#include "playfield/tile_grid.h"

namespace {

size_t CellIndex(const TileGrid& grid, int column, int row) {
    // The stride is height + 1 because every column holds the extra row.
    return size_t(column) * size_t(grid.height + 1) + size_t(row);
}

}  // namespace

TileGrid MakeTileGrid(int width, int height, int tileSize) {
    TileGrid grid;
    grid.width = width;
    grid.height = height;
    grid.tileSize = tileSize;
    grid.cells.assign(size_t(width + 1) * size_t(height + 1), 0);
    return grid;
}

bool InGrid(const TileGrid& grid, int column, int row) {
    return column >= 0 && row >= 0 && column <= grid.width && row <= grid.height && !grid.cells.empty();
}

int CellCode(const TileGrid& grid, int column, int row) {
    return InGrid(grid, column, row) ? grid.cells[CellIndex(grid, column, row)] : 0;
}

void SetCell(TileGrid& grid, int column, int row, int code) {
    if (InGrid(grid, column, row)) grid.cells[CellIndex(grid, column, row)] = int16_t(code);
}

int LookupColumn(const TileGrid& grid, int x) {
    // x is narrowed to 16 bits first. With tileSize 32, x = 31 gives column 1 and x = 32 gives
    // column 2.
    int16_t px = int16_t(x);
    if (px <= 0 || grid.tileSize <= 0) return 0;
    return px / grid.tileSize + 1;
}

int TileAtPixel(const TileGrid& grid, int x, int y, int columnOffset, int rowOffset) {
    if (grid.tileSize <= 0) return 0;
    int16_t py = int16_t(y);
    int column = LookupColumn(grid, x) + columnOffset;
    // Truncation sends every y from -31 to 31 to row 0 before the offset is added.
    int row = py / grid.tileSize + rowOffset;  // truncated toward zero
    return CellCode(grid, column, row);
}

void SetTile(TileGrid& grid, int column, int rowAbove, int code) { SetCell(grid, column, rowAbove + 1, code); }

int CountTiles(const TileGrid& grid, int code) {
    // Code 0 counts nothing, even though empty cells hold 0.
    if (code == 0) return 0;
    int16_t wanted = int16_t(code);
    int count = 0;
    for (int16_t cell : grid.cells) count += cell == wanted;
    return count;
}

CellPosition FindFirstTile(const TileGrid& grid, int code) {
    // (0, 0) means both "not found" and a hit in the top-left cell.
    if (code == 0 || grid.cells.empty()) return {};
    int16_t wanted = int16_t(code);
    for (int row = 0; row <= grid.height; ++row)
        for (int column = 0; column <= grid.width; ++column)
            if (grid.cells[CellIndex(grid, column, row)] == wanted) return {column, row};
    return {};
}
