/*
 * Checks which tile codes are drawn and at which pixel of the tileset each drawn code's picture
 * starts.
 */
#include <gtest/gtest.h>

#include "drawing/draw_world.h"

namespace {

TEST(DrawTiles, CodeMShowsTilesetCellMMinusOne) {
    const TilesetSize tileset{512, 512};
    struct Case {
        int code;
        bool drawn;
        int x, y;
    };
    // A 512-pixel-wide tileset of 32-pixel cells holds 16 cells a row, so code 229 is cell 228,
    // row 14, column 4, at 128,448, and codes 0 and 1 draw nothing.
    const Case cases[] = {{0, false, 0, 0},      {1, false, 0, 0},      {2, true, 32, 0},     {16, true, 480, 0},
                          {17, true, 0, 32},     {229, true, 128, 448}, {252, true, 352, 480}, {254, true, 416, 480},
                          {255, true, 448, 480}, {32, true, 992 - 512, 32}};
    for (const Case& c : cases) {
        int x = -1, y = -1;
        EXPECT_EQ(TileSourceCell(tileset, 32, c.code, x, y), c.drawn) << c.code;
        if (c.drawn) {
            EXPECT_EQ(x, c.x) << c.code;
            EXPECT_EQ(y, c.y) << c.code;
        }
    }
}

}  // namespace
