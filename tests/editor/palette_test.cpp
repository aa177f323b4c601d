// The palette: every code once, in the group of what it does in play, and
// the cell under a point of the palette.
#include <gtest/gtest.h>

#include <set>

#include "editor/palette.h"
#include "playfield/tile_codes.h"

namespace {

TEST(Palette, GroupsEveryCodeByWhatItDoes) {
    struct Case {
        int code;
        TileGroup group;
    };
    const Case cases[] = {
        {tile::kEmpty, TileGroup::kEraser},          {50, TileGroup::kDecoration},
        {tile::kFirstFloor, TileGroup::kGroundAndBlocks}, {tile::kWholeBridge, TileGroup::kSnowBridges},
        {tile::kCrumblingStone, TileGroup::kSnowBridges}, {150, TileGroup::kGroundAndBlocks},
        {tile::kFirstIce, TileGroup::kIce},          {tile::kFirstHazard, TileGroup::kHazards},
        {tile::kCountedScenery, TileGroup::kDecoration}, {tile::kHeart, TileGroup::kPresents},
        {tile::kFixedBowlUp, TileGroup::kFlameBowls}, {tile::kStartMarker, TileGroup::kStart},
        {tile::kExitMarker, TileGroup::kExit},
    };
    for (const Case& c : cases) EXPECT_EQ(GroupOfCode(c.code), c.group) << c.code;

    std::multiset<int> seen;
    for (const PaletteGroup& group : PaletteGroups())
        for (int code : group.codes) {
            seen.insert(code);
            EXPECT_EQ(GroupOfCode(code), group.group) << code;
        }
    EXPECT_EQ(seen.size(), 255u);  // 0 and 2..255
    EXPECT_EQ(seen.count(1), 0u);
    for (int code = 0; code < 256; ++code)
        if (code != 1) {
            EXPECT_EQ(seen.count(code), 1u) << code;
        }
}

TEST(Palette, FindsTheCodeUnderAPointAndScrolls) {
    PaletteLayout top = LayOutPalette(8, 0);
    ASSERT_FALSE(top.cells.empty());
    const PaletteCell first = top.cells.front();
    EXPECT_EQ(first.code, tile::kStartMarker);  // Santa's start heads the palette
    EXPECT_EQ(PaletteCodeAt(top, first.x + 5, first.y + 5), first.code);
    EXPECT_EQ(PaletteCodeAt(top, first.x + 5, first.y - 5), -1);  // the group's name
    PaletteLayout scrolled = LayOutPalette(8, 40);
    EXPECT_EQ(PaletteCodeAt(scrolled, first.x + 5, first.y + 5 - 40), first.code);
    EXPECT_EQ(scrolled.height, top.height);
}

}  // namespace
