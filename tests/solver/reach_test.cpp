// Where Santa can ever be: small levels whose present or exit lies walled in
// or above every jump are answered "no route" at once, the cell named, with
// no search; and levels whose targets lie just within a jump, a bowl's throw
// or a dying fall are left to the search. Every shipped level's presents,
// and every frame of its route, lie in reach (tests/solver/solver_test.cpp).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "playfield/tile_codes.h"
#include "playfield/world.h"
#include "solver/reach.h"
#include "solver/solver.h"

namespace {

constexpr int kRock = 150;

struct Paint {
    int left, top, right, bottom;
    int code;
};

// Ground along the bottom two rows, Santa at (2, 16), a present at (12, 16)
// and the exit at (20, 16), then the case's own cells painted over it.
World FixtureWorld(const std::vector<Paint>& paints) {
    LevelFile level;
    level.header.tileSize = kPlayTileSize;
    level.header.width = kPlayColumns;
    level.header.height = kPlayRows;
    level.tiles.assign(size_t(kPlayColumns * kPlayRows), 0);
    auto paint = [&](const Paint& p) {
        for (int row = p.top; row <= p.bottom; ++row)
            for (int column = p.left; column <= p.right; ++column)
                level.tiles[size_t(row * kPlayColumns + column)] = uint8_t(p.code);
    };
    paint({0, 17, 24, 18, kRock});
    paint({2, 16, 2, 16, tile::kStartMarker});
    paint({12, 16, 12, 16, tile::kRedPresent});
    paint({20, 16, 20, 16, tile::kExitMarker});
    for (const Paint& p : paints) paint(p);
    World world = MakeWorld(1);
    StartGameWorld(world);
    ResetPlayerForLevel(world);
    std::string error;
    EXPECT_TRUE(EnterLoadedLevel(world, level, "fixture", error)) << error;
    return world;
}

// A ring of rock around a cell, the cell itself left as it was.
std::vector<Paint> Walled(int column, int row, int code) {
    return {{column - 1, row - 1, column + 1, row + 1, kRock}, {column, row, column, row, code}};
}

std::vector<Paint> Joined(std::vector<Paint> a, const std::vector<Paint>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ReachCase {
    const char* name;
    std::vector<Paint> paints;
    std::vector<CellPosition> outOfReach;  // empty: left to the search
};

void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.name; }

const Paint kHighPresent{12, 11, 12, 11, tile::kYellowPresent};

const ReachCase kCases[] = {
    {"PresentWalledInOnTheField", Walled(8, 10, tile::kHeart), {{8, 10}}},
    {"PresentInTheRockUnderTheFloor", {{6, 18, 6, 18, tile::kCandyCane}}, {{6, 18}}},
    // Standing on row 17's ground a jump reaches row 13; the very first
    // landing, at the top of the row above the start, row 12 at most.
    {"PresentAboveEveryJump", {kHighPresent}, {{12, 11}}},
    {"PresentThreeRowsAboveTheGround", {{12, 13, 12, 13, tile::kYellowPresent}}, {}},
    // Boards to stand on put it in reach; boards four rows up do not.
    {"PresentOverBoardsWithinAJump", {kHighPresent, {9, 14, 10, 14, 116}}, {}},
    {"PresentOnBoardsAboveEveryJump", {{10, 8, 14, 8, 116}, {12, 7, 12, 7, tile::kRedPresent}}, {{12, 7}}},
    // Santa lands against a rock face while falling past it, so a face may
    // be a ladder: the flood takes every one for one.
    {"PresentBesideAWallOfRock", {{14, 4, 14, 16, kRock}, {13, 4, 13, 4, tile::kRedPresent}}, {}},
    {"TwoPresentsNamedRowByRow", {{18, 5, 18, 5, tile::kHeart}, {4, 9, 4, 9, tile::kHeart}}, {{18, 5}, {4, 9}}},
    {"ExitWalledInWhileEveryPresentIsInReach", Walled(20, 15, tile::kExitMarker), {{20, 15}}},
    // A bowl throws Santa 420 pixels up, from row 16 to row 2, its first
    // frame through the rock right above it.
    {"PresentAboveABowlAndAStoneCeiling", {{6, 16, 6, 16, 237}, {4, 15, 8, 15, kRock}, {6, 2, 6, 2, 225}}, {}},
    {"PresentAboveABowlsThrow", {{6, 16, 6, 16, 237}, {6, 1, 6, 1, 225}}, {{6, 1}}},
    // Dying, Santa flies up and falls through everything, taking what he
    // touches, the exit too: a walled present low beside spikes is no proof
    // when the exit is near enough for the same fall, and one when it is not.
    {"PresentWalledInInTheSameDyingFallAsTheExit",
     Joined(Walled(8, 13, 225), {{4, 16, 5, 16, 193}, {20, 16, 20, 16, 0}, {9, 16, 9, 16, tile::kExitMarker}}),
     {}},
    {"PresentWalledInOverSpikesFarFromTheExit", Joined(Walled(8, 13, 225), {{4, 16, 5, 16, 193}}), {{8, 13}}},
    {"PresentWalledInAboveTheDyingFall", Joined(Walled(8, 4, 225), {{4, 16, 5, 16, 193}}), {{8, 4}}},
};

class OutOfReach : public testing::TestWithParam<ReachCase> {};

TEST_P(OutOfReach, IsAnsweredAtOnceWithTheCellNamedOrLeftToTheSearch) {
    const ReachCase& c = GetParam();
    const World world = FixtureWorld(c.paints);
    EXPECT_EQ(TargetsOutOfReach(world), c.outOfReach);
    SolveOptions options;
    options.threads = 1;
    options.maxStates = 20'000;  // enough to see whether it searched
    const SolveResult result = SolveFromWorld(world, options);
    if (c.outOfReach.empty()) {
        EXPECT_FALSE(result.outOfReach);
        EXPECT_GT(result.statesSeen, 0);
        return;
    }
    EXPECT_TRUE(result.outOfReach);
    EXPECT_FALSE(result.solved);
    EXPECT_TRUE(result.exhausted);
    EXPECT_EQ(result.statesSeen, 0) << "it searched";
    EXPECT_EQ(result.unreached, c.outOfReach);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OutOfReach, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

// The cases left to the search that can be finished are: the flood is no
// stricter than the rules there.
TEST(OutOfReach, TheCasesJustWithinReachAreFinishable) {
    for (const char* name :
         {"PresentThreeRowsAboveTheGround", "PresentOverBoardsWithinAJump", "PresentAboveABowlAndAStoneCeiling"}) {
        for (const ReachCase& c : kCases) {
            if (std::string(c.name) != name) continue;
            SolveOptions options;
            options.threads = 2;
            const SolveResult result = SolveFromWorld(FixtureWorld(c.paints), options);
            EXPECT_TRUE(result.solved) << name << ": " << result.statesSeen << " states";
        }
    }
}

}  // namespace
