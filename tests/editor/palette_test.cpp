// The palette: every code once, in the group of what it does in play, and
// the cell under a point of the palette.
#include <gtest/gtest.h>

#include <set>
#include <string>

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
        {tile::kFirstFloor, TileGroup::kLedges},     {tile::kWholeBridge, TileGroup::kSnowBridges},
        {tile::kCrumblingStone, TileGroup::kSnowBridges}, {150, TileGroup::kBlocks},
        {tile::kLastPlatform, TileGroup::kLedges},   {tile::kFirstBlock, TileGroup::kBlocks},
        {tile::kFirstIce, TileGroup::kIce},          {tile::kFirstHazard, TileGroup::kHazards},
        {tile::kCountedScenery, TileGroup::kCountedAsPresent}, {tile::kHeart, TileGroup::kPresents},
        {tile::kExit, TileGroup::kCountedAsPresent},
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

// Snowy ground Santa stands on (150) and a snowy ledge he jumps through from
// below (97) look alike: the palette and the hover tell them apart.
TEST(Palette, NamesEachCodeAndWhatItDoes) {
    EXPECT_NE(GroupOfCode(97), GroupOfCode(150));
    EXPECT_NE(std::string(CodeBehaviour(97)), CodeBehaviour(150));
    EXPECT_EQ(CodeName(150), "Code 150: Block");
    EXPECT_EQ(CodeName(tile::kHeart), "Code 227: Herz");
    for (int code = 0; code < 256; ++code) {
        EXPECT_FALSE(std::string(CodeBehaviour(code)).empty()) << code;
        EXPECT_EQ(CodeName(code).rfind("Code " + std::to_string(code) + ": ", 0), 0u) << code;
    }
    // What keeps the exit shut for good says so.
    for (int code : {int(tile::kCountedScenery), int(tile::kExit)})
        EXPECT_NE(std::string(CodeBehaviour(code)).find("erscheint nie"), std::string::npos) << code;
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
