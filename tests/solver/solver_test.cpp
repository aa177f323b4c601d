// The ten levels and the solver that proves them: every level file is well
// formed, every checked-in route plays to the exit with every present taken
// in the trace tool, the levels that teach a trick cannot be finished without
// it, a search leaves the world it started from untouched, and the trap
// check tells a level that can still be finished from one that cannot.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level_file.h"
#include "playfield/tile_codes.h"
#include "playfield/world.h"
#include "scripted/play_input.h"
#include "solver/solver.h"

namespace {

std::string LevelPath(int level) { return std::string(YULEHOP_LEVEL_DIR) + "/Santa.map" + std::to_string(level); }
std::string RoutePath(int level) {
    return std::string(YULEHOP_TEST_DIR) + "/routes/level" + std::to_string(level) + ".keys";
}

// A level entered as the trace tool enters it: a fresh start.
bool EnterTestLevel(World& world, int level) {
    std::string error;
    world = MakeWorld(1);
    StartGameWorld(world);
    return EnterLevel(world, LevelPath(level), error);
}

int CountPresents(const TileGrid& grid) {
    int presents = 0;
    for (int code = tile::kRedPresent; code <= tile::kCandyCane; ++code) presents += CountTiles(grid, code);
    return presents;
}

std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    pclose(pipe);
    return output;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) parts.push_back(part);
    return parts;
}

class EveryLevel : public testing::TestWithParam<int> {};

TEST_P(EveryLevel, FileHasOneStartOnFloorOneExitAndPresents) {
    const int level = GetParam();
    World world;
    ASSERT_TRUE(EnterTestLevel(world, level));
    LevelFile file;
    std::string error;
    ASSERT_TRUE(LoadLevelFile(LevelPath(level), file, error)) << error;
    const LevelHeader& levelHeader = file.header;
    const TileGrid& grid = world.grid;
    EXPECT_EQ(levelHeader.editorTag, "YLE");
    EXPECT_EQ(levelHeader.tileSize, 32);
    EXPECT_EQ(levelHeader.width, 25);
    EXPECT_EQ(levelHeader.height, 19);
    EXPECT_FALSE(levelHeader.levelName.empty());
    EXPECT_EQ(levelHeader.author, "Yulehop-Team");
    EXPECT_EQ(CountTiles(grid, tile::kStartMarker), 1);
    EXPECT_EQ(CountTiles(grid, tile::kExitMarker), 1);
    // 224 and 229 are counted as presents that nothing collects.
    EXPECT_EQ(CountTiles(grid, tile::kCountedScenery), 0);
    EXPECT_EQ(CountTiles(grid, tile::kExit), 0);
    EXPECT_GE(CountPresents(grid), 3);
    CellPosition start = FindFirstTile(grid, tile::kStartMarker);
    EXPECT_TRUE(IsFloor(CellCode(grid, start.column, start.row + 1))) << "start " << start.column << "," << start.row;
    // The status line is drawn over the top row.
    for (int column = 0; column < 25; ++column) EXPECT_EQ(CellCode(grid, column, 0), 0) << "column " << column;
}

TEST_P(EveryLevel, RoutePlaysToTheExitWithEveryPresentInTheTraceTool) {
    const int level = GetParam();
    World world;
    ASSERT_TRUE(EnterTestLevel(world, level));
    const int presents = CountPresents(world.grid);
    std::string output = RunCommand(std::string("'") + YULEHOP_TRACE + "' '" + LevelPath(level) + "' '" +
                                    RoutePath(level) + "'");
    std::vector<std::string> lines = Split(output, '\n');
    std::string last;
    for (const std::string& line : lines) {
        if (line == "grid") break;
        last = line;
    }
    // frame,x,y,vy,rising,canJump,facingRight,frameX,walkFrame,slide,fling,dying,score,presentsLeft,exitOpen,event
    std::vector<std::string> fields = Split(last, ',');
    ASSERT_EQ(fields.size(), 16u) << last;
    EXPECT_EQ(fields[15], "complete") << last;
    EXPECT_EQ(fields[12], std::to_string(10 * presents)) << last;
    EXPECT_EQ(fields[11], "0") << "the exit was reached while dying: " << last;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, testing::Range(0, 10));

// The levels that bring in a trick, and the search that must fail without it.
struct TrickCase {
    int level;
    const char* trick;
    bool midairJump;
    bool bowls;
};

const TrickCase kTricks[] = {
    {1, "mid-air jump", false, true},
    {5, "mid-air jump", false, true},
    {6, "fixed bowls", true, false},
    {7, "turning bowls", true, false},
    {8, "bowls", true, false},
};

void PrintTo(const TrickCase& trick, std::ostream* out) {
    *out << "level " << trick.level << " without the " << trick.trick;
}

class TrickLevel : public testing::TestWithParam<TrickCase> {};

TEST_P(TrickLevel, HasNoRouteWithoutItsTrick) {
    const TrickCase& trick = GetParam();
    World world;
    ASSERT_TRUE(EnterTestLevel(world, trick.level));
    SolveOptions options;
    options.midairJump = trick.midairJump;
    options.bowls = trick.bowls;
    SolveResult result = SolveFromWorld(world, options);
    EXPECT_FALSE(result.solved) << "level " << trick.level << " can be finished without the " << trick.trick;
    EXPECT_TRUE(result.exhausted) << "the search gave up after " << result.statesSeen << " states";
}

INSTANTIATE_TEST_SUITE_P(Levels, TrickLevel, testing::ValuesIn(kTricks),
                         [](const testing::TestParamInfo<TrickCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// The game asks the solver in the middle of play (counters at any phase,
// Santa anywhere); the route must hold from there, the world it was given
// must stay as it was, and the threads must not change what is found.
TEST(Solver, SolvesFromTheMiddleOfALevelTheSameOnOneThreadAsOnMany) {
    World world;
    ASSERT_TRUE(EnterTestLevel(world, 0));
    PlayKeys right;
    right.right = true;
    for (int frame = 0; frame < 41; ++frame) StepWorld(world, right);
    const World before = world;

    SolveOptions one;
    one.threads = 1;
    SolveOptions many;
    many.threads = 3;
    SolveResult result = SolveFromWorld(world, one);
    ASSERT_TRUE(result.solved) << result.note;
    SolveResult parallel = SolveFromWorld(world, many);
    ASSERT_TRUE(parallel.solved) << parallel.note;
    EXPECT_EQ(parallel.route.size(), result.route.size());
    EXPECT_EQ(parallel.statesSeen, result.statesSeen);
    for (size_t i = 0; i < result.route.size() && i < parallel.route.size(); ++i)
        ASSERT_EQ(PlayKeysLine(parallel.route[i]), PlayKeysLine(result.route[i])) << "frame " << i;

    EXPECT_EQ(world.player.x, before.player.x);
    EXPECT_EQ(world.player.y, before.player.y);
    EXPECT_EQ(world.counters.phase3, before.counters.phase3);
    EXPECT_EQ(world.progress.presentsLeft, before.progress.presentsLeft);
    EXPECT_EQ(world.grid.cells, before.grid.cells);
    EXPECT_EQ(world.effects.sparkles.size(), before.effects.sparkles.size());

    int frames = 0;
    EXPECT_EQ(PlayRoute(world, result.route, frames), StepEnd::kCompleted);
    EXPECT_EQ(frames, int(result.route.size()));
}

// The trap check: a place Santa can reach alive but never leave. Walking
// every level frame by frame takes minutes (yulehop-solve --check-traps),
// so these only prove the check itself, on a coarse walk.
TEST(TrapCheck, FindsNoTrapOnTheIceRocks) {
    World world;
    ASSERT_TRUE(EnterTestLevel(world, 3));
    TrapCheckResult result = CheckTrapsFromWorld(world, SolveOptions{}, 4);
    EXPECT_TRUE(result.exhausted);
    EXPECT_TRUE(result.completable);
    EXPECT_EQ(result.trapGroups, 0);
    EXPECT_EQ(result.trapStates, 0);
}

TEST(TrapCheck, CatchesALevelWhoseExitCanNeverOpen) {
    World world;
    ASSERT_TRUE(EnterTestLevel(world, 0));
    // A present buried in the rock under the start: the exit never opens,
    // and nothing on the North Pole hills can kill Santa, so wherever he
    // goes he is stuck, from the very start.
    SetCell(world.grid, 5, 17, tile::kRedPresent);
    world.progress.presentsLeft += 1;
    const World before = world;

    SolveOptions one;
    one.threads = 1;
    TrapCheckResult single = CheckTrapsFromWorld(world, one, 8);
    TrapCheckResult result = CheckTrapsFromWorld(world, SolveOptions{}, 8);
    EXPECT_EQ(single.statesSeen, result.statesSeen);
    EXPECT_EQ(single.moves, result.moves);
    EXPECT_TRUE(result.exhausted);
    EXPECT_FALSE(result.completable);
    EXPECT_EQ(result.trapGroups, 1);
    EXPECT_EQ(result.trapStates, result.statesSeen);
    ASSERT_EQ(result.traps.size(), 1u);
    EXPECT_EQ(result.traps[0].x, before.player.x);
    EXPECT_EQ(result.traps[0].y, before.player.y);
    EXPECT_EQ(result.traps[0].presentsCollected, 0);
    EXPECT_TRUE(result.traps[0].route.empty());

    EXPECT_EQ(world.player.x, before.player.x);
    EXPECT_EQ(world.progress.presentsLeft, before.progress.presentsLeft);
    EXPECT_EQ(world.grid.cells, before.grid.cells);
}

}  // namespace
