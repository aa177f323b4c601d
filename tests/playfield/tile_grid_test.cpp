/*
 * Tests the TileGrid helpers, covering how TileAtPixel maps pixels to cells and reads 0 outside
 * them, the one-row offset of SetTile, and the row-first scan order of CountTiles and
 * FindFirstTile. NamedGrid stores a distinct code in every cell, so any value read back identifies
 * the cell it came from.
 */
#include <gtest/gtest.h>

#include "playfield/tile_codes.h"
#include "playfield/tile_grid.h"

namespace {

// A 25 x 19 grid whose every cell holds a code naming it: column * 20 + row + 1
// (kept below 1000), so a lookup shows which cell it read.
TileGrid NamedGrid() {
    TileGrid grid = MakeTileGrid(25, 19, 32);
    for (int column = 0; column <= 25; ++column)
        for (int row = 0; row <= 19; ++row) SetTile(grid, column, row - 1, column * 20 + row + 1);
    return grid;
}

// For example, Named(3, 0) is 61 and Named(24, 18) is 499.
int Named(int column, int row) { return column * 20 + row + 1; }

TEST(TileAtPixel, ReadsOneColumnRightOfThePixelAndTruncatesRows) {
    const TileGrid grid = NamedGrid();
    struct Case {
        int x, y, column, row;
    };
    // x of 1 and 31 both read column 1 and x of 32 reads column 2, while x of 0 reads column 0. A
    // y of 31 stays in row 0 and -31 truncates toward zero to row 0 as well.
    const Case cases[] = {
        {0, 0, 0, 0},    {1, 0, 1, 0},    {31, 0, 1, 0},   {32, 0, 2, 0},   {-48, 0, 0, 0},
        {0, 1, 0, 0},    {0, 31, 0, 0},   {0, 32, 0, 1},   {0, -31, 0, 0},  {767, 599, 24, 18},
        {768, 608, 25, 19},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TileAtPixel(grid, c.x, c.y, 0, 0), Named(c.column, c.row)) << c.x << "," << c.y;
    // The pixel (40, 40) falls in column 2, row 1, and the offsets (1, -1) move the lookup to
    // column 3, row 0.
    EXPECT_EQ(TileAtPixel(grid, 40, 40, 1, -1), Named(3, 0));
    // x and y are 16-bit values: 65536 + 40 reads like 40.
    EXPECT_EQ(TileAtPixel(grid, 65536 + 40, 40, 0, 0), Named(2, 1));
}

TEST(TileAtPixel, OutsideTheStoredCellsReadsZero) {
    const TileGrid grid = NamedGrid();
    for (auto [x, y] : {std::pair{0, 640}, {0, 682}, {800, 0}, {900, 100}, {0, -32}, {-5000, -5000}, {32767, 32767}})
        EXPECT_EQ(TileAtPixel(grid, x, y, 0, 0), 0) << x << "," << y;
    // Offsets that push the lookup outside the stored cells also read 0.
    EXPECT_EQ(TileAtPixel(grid, 0, 0, -1, 0), 0);
    EXPECT_EQ(TileAtPixel(grid, 0, 0, 0, 20), 0);
}

TEST(SetTile, WritesTheRowBelowItsRowArgumentAndNothingOutsideTheGrid) {
    TileGrid grid = MakeTileGrid(25, 19, 32);
    SetTile(grid, 4, -1, 7);
    EXPECT_EQ(CellCode(grid, 4, 0), 7);
    SetTile(grid, 4, 5, 8);
    EXPECT_EQ(CellCode(grid, 4, 6), 8);
    // Row 18 lands in row 19, the extra row, and together with column 25 this writes the grid's
    // last corner cell.
    SetTile(grid, 25, 18, 9);
    EXPECT_EQ(CellCode(grid, 25, 19), 9);
    // Each of these lies outside the grid, so no write happens and the count of code 5 stays at 0.
    for (auto [column, row] : {std::pair{26, 0}, {0, 19}, {-1, 0}, {0, -2}, {1000, 1000}}) SetTile(grid, column, row, 5);
    EXPECT_EQ(CountTiles(grid, 5), 0);
}

TEST(CountAndFind, ScanRowsFromTheTopThenColumnsFromTheLeft) {
    TileGrid grid = MakeTileGrid(25, 19, 32);
    EXPECT_EQ(CountTiles(grid, 0), 0);
    // On an empty grid FindFirstTile returns {0, 0} both for a code that is absent and for code 0.
    EXPECT_EQ(FindFirstTile(grid, tile::kStartMarker), (CellPosition{0, 0}));
    EXPECT_EQ(FindFirstTile(grid, 0), (CellPosition{0, 0}));
    SetTile(grid, 20, 2, tile::kStartMarker);  // row 3
    SetTile(grid, 5, 9, tile::kStartMarker);   // row 10
    SetTile(grid, 12, 16, tile::kExitMarker);
    SetTile(grid, 25, 18, tile::kExitMarker);  // the extra column and row count too
    EXPECT_EQ(CountTiles(grid, tile::kStartMarker), 2);
    EXPECT_EQ(CountTiles(grid, tile::kExitMarker), 2);
    // Row 3 comes before row 10 even though its column, 20, is further right, which shows that
    // rows are scanned first.
    EXPECT_EQ(FindFirstTile(grid, tile::kStartMarker), (CellPosition{20, 3}));
    EXPECT_EQ(FindFirstTile(grid, tile::kExitMarker), (CellPosition{12, 17}));
    SetTile(grid, 3, 2, tile::kStartMarker);  // same row, further left
    EXPECT_EQ(FindFirstTile(grid, tile::kStartMarker), (CellPosition{3, 3}));
    EXPECT_EQ(CountTiles(grid, tile::kStartMarker + 65536), 3);  // codes compare as 16-bit values
}

}  // namespace
