// Santa's movement and the tile behaviours, played in-process on small
// hand-made levels; the trace tool's own checks close the file.
#include <gtest/gtest.h>

#include <map>

#include "playfield/play_keys.h"
#include "playfield/tile_codes.h"
#include "playfield/world.h"
#include "support.h"

namespace {

constexpr int kFloor = 150;  // a grey stone block

struct Frame {
    std::map<std::string, int> v;
    std::string event;
    int operator[](const std::string& field) const { return v.at(field); }
};

struct Trace {
    std::vector<Frame> frames;
    std::vector<std::vector<int>> grid;
    std::string err;
    int status = -1;
    const Frame& Last() const { return frames.back(); }
    int MinY(size_t from = 0) const {
        int y = 100000;
        for (size_t i = from; i < frames.size(); ++i) y = std::min(y, frames[i]["y"]);
        return y;
    }
};

// Rows of a 25 x 19 level given as {row, firstColumn, lastColumn, code} runs.
struct TileRun {
    int row, first, last, code;
};

std::vector<std::vector<int>> Layout(const std::vector<TileRun>& runs) {
    std::vector<std::vector<int>> rows(19, std::vector<int>(25, 0));
    for (const TileRun& r : runs)
        for (int c = r.first; c <= r.last; ++c) rows[r.row][c] = r.code;
    return rows;
}

// A new game's first level entry on the layout, as the trace tool makes it.
World WorldOf(const std::vector<TileRun>& runs) {
    World world = MakeWorld(1);
    StartGameWorld(world);
    ResetPlayerForLevel(world);
    world.grid = MakeTileGrid(kPlayColumns, kPlayRows, kPlayTileSize);
    std::vector<std::vector<int>> rows = Layout(runs);
    for (int row = 0; row < kPlayRows; ++row)
        for (int column = 0; column < kPlayColumns; ++column) SetCell(world.grid, column, row, rows[row][column]);
    PlaceLevel(world);
    return world;
}

Frame FrameOf(const World& world, int score, const StepResult& step) {
    const Player& p = world.player;
    Frame frame;
    frame.v = {{"x", p.x},
               {"y", p.y},
               {"vy", p.vy},
               {"rising", p.rising},
               {"canJump", p.canJump},
               {"facingRight", p.facingRight},
               {"frameX", p.frameX},
               {"walkFrame", p.walkFrame},
               {"slide", p.slide},
               {"fling", p.fling},
               {"dying", p.dying},
               {"score", score},
               {"presentsLeft", world.progress.presentsLeft},
               {"exitOpen", world.progress.exitOpen}};
    frame.event = step.end == StepEnd::kCompleted ? "complete" : step.end == StepEnd::kFellOut ? "fall" : "";
    return frame;
}

// Plays one line of keys per frame until the input or the level ends.
Trace RunTrace(const std::vector<TileRun>& runs, const std::string& input) {
    World world = WorldOf(runs);
    Trace trace;
    int score = 0;
    for (const std::string& line : SplitLines(input)) {
        PlayKeys keys;
        if (!ParsePlayKeys(line, keys)) {
            trace.err = "bad keys: " + line;
            return trace;
        }
        StepResult step = StepWorld(world, keys);
        score += step.points;
        trace.frames.push_back(FrameOf(world, score, step));
        if (step.end != StepEnd::kRunning) break;
    }
    trace.status = 0;
    for (int row = 0; row <= world.grid.height; ++row) {
        std::vector<int> cells;
        for (int column = 0; column <= world.grid.width; ++column) cells.push_back(CellCode(world.grid, column, row));
        trace.grid.push_back(cells);
    }
    return trace;
}

// Flat stone floor on row 15, Santa starting on it at column 5, exit marker far right.
std::vector<TileRun> FlatGround() { return {{15, 0, 24, kFloor}, {14, 5, 5, tile::kStartMarker}, {14, 23, 23, tile::kExitMarker}}; }

std::vector<TileRun> With(std::vector<TileRun> runs, std::vector<TileRun> more) {
    runs.insert(runs.end(), more.begin(), more.end());
    return runs;
}

TEST(Movement, EntryBouncesUpOneTileThenSettlesOnTheStartFloor) {
    Trace t = RunTrace(FlatGround(), Repeat("", 20));
    ASSERT_EQ(t.status, 0) << t.err;
    EXPECT_EQ(t.frames[0]["y"], 416);  // snapped to the row above
    EXPECT_EQ(t.frames[0]["canJump"], 1);
    EXPECT_EQ(t.Last()["y"], 448);
    EXPECT_EQ(t.Last()["vy"], 0);
    EXPECT_EQ(t.Last()["x"], 160);
}

TEST(Movement, AJumpRisesSeventyTwoPixelsInEightFrames) {
    Trace t = RunTrace(FlatGround(), Repeat("", 20) + "S\n" + Repeat("", 30));
    std::vector<int> rise;
    for (size_t i = 20; i < 28; ++i) rise.push_back(t.frames[i - 1]["y"] - t.frames[i]["y"]);
    EXPECT_EQ(rise, (std::vector<int>{16, 14, 12, 10, 8, 6, 4, 2}));
    EXPECT_EQ(t.MinY(), 448 - 72);
    EXPECT_EQ(t.frames[26]["rising"], 1);
    EXPECT_EQ(t.frames[27]["rising"], 0);
    EXPECT_EQ(t.frames[27]["canJump"], 0);
    EXPECT_EQ(t.frames[20]["frameX"], 90);
    EXPECT_EQ(t.Last()["y"], 448);
}

TEST(Movement, WalkingMovesThreePixelsAndBlocksStopSantaSideways) {
    std::vector<TileRun> level = With(FlatGround(), {{14, 9, 9, kFloor}, {13, 9, 9, kFloor}});
    Trace t = RunTrace(level, Repeat("", 20) + Repeat("R", 60));
    EXPECT_EQ(t.frames[20]["x"], 163);
    EXPECT_EQ(t.frames[20]["slide"], 5);
    // The wall at column 9 (x 288): the push back holds Santa within 32 * 9 - 21.
    EXPECT_EQ(t.Last()["x"], 265);
    EXPECT_EQ(t.Last()["slide"], 0);
    Trace both = RunTrace(FlatGround(), Repeat("", 20) + Repeat("LR", 10));
    EXPECT_EQ(both.Last()["x"], 160);
    EXPECT_EQ(both.Last()["facingRight"], 0);
    EXPECT_EQ(both.Last()["slide"], -5);
}

TEST(Movement, OneMidAirJumpAfterWalkingOffALedge) {
    // A platform ledge ending at column 7, then a long drop.
    std::vector<TileRun> level = {{15, 0, 7, kFloor}, {14, 5, 5, tile::kStartMarker}, {18, 0, 24, kFloor}, {17, 20, 20, tile::kExitMarker}};
    std::string input = Repeat("", 20) + Repeat("R", 30);
    Trace walkOff = RunTrace(level, input + Repeat("", 40));
    // Find the first frame of the fall, then jump in mid-air there.
    size_t fall = 20;
    while (walkOff.frames[fall]["y"] == 448) ++fall;
    EXPECT_EQ(walkOff.frames[fall]["canJump"], 1);
    std::string keys = Repeat("", 20) + Repeat("R", 30);
    std::vector<std::string> lines = SplitLines(keys);
    std::string jump;
    for (size_t i = 0; i < fall + 3; ++i) jump += (i < lines.size() ? lines[i] : "") + "\n";
    Trace once = RunTrace(level, jump + "S\n" + Repeat("", 5) + "S\n" + Repeat("", 60));
    EXPECT_EQ(once.frames[fall + 3]["rising"], 1);
    EXPECT_EQ(once.frames[fall + 3]["vy"], -14);
    EXPECT_EQ(once.frames[fall + 9]["vy"] < 0, true);  // the second press did nothing
    int lowBefore = once.frames[fall + 2]["y"];
    EXPECT_EQ(once.MinY(fall), lowBefore - 72);
}

TEST(Behaviours, FlameBowlsLaunchFourHundredTwentyPixelsInTwentyFrames) {
    // An upright fixed bowl right of the start, in Santa's own row.
    Trace t = RunTrace(With(FlatGround(), {{14, 7, 7, tile::kFixedBowlUp}}), Repeat("", 20) + Repeat("R", 16) + Repeat("", 50));
    size_t launch = 0;
    while (t.frames[launch]["vy"] > -30) ++launch;
    int before = t.frames[launch - 1]["y"];
    EXPECT_EQ(t.frames[launch]["rising"], 1);
    EXPECT_EQ(t.frames[launch]["fling"], 0);
    EXPECT_EQ(t.MinY(launch), before - 420);
    EXPECT_EQ(t.frames[launch + 19]["y"], before - 420);
    EXPECT_EQ(t.frames[launch + 19]["rising"], 0);
    // A bowl tilted right flings Santa right at 15, losing 1 every third frame.
    Trace right = RunTrace(With(FlatGround(), {{14, 7, 7, tile::kFixedBowlRight}}), Repeat("", 20) + Repeat("R", 16) + Repeat("", 10));
    size_t r = 0;
    while (right.frames[r]["fling"] == 0) ++r;
    // 15, already lowered to 14 when the launch frame is one of the decay frames.
    EXPECT_GE(right.frames[r]["fling"], 14);
    EXPECT_EQ(right.frames[r + 6]["fling"], right.frames[r]["fling"] - 2);
    EXPECT_EQ(right.frames[r + 1]["x"] - right.frames[r]["x"], right.frames[r + 1]["fling"] + (right.frames[r + 1]["fling"] != right.frames[r]["fling"]));
}

TEST(Behaviours, TurningBowlsTurnLeftUpRight) {
    // Santa stands in an upright turning bowl: it sends him up and turns, he
    // falls back in, it sends him right and turns to point left.
    Trace t = RunTrace(With(FlatGround(), {{14, 7, 7, tile::kTurningBowlUp}}), Repeat("", 20) + Repeat("R", 16) + Repeat("", 80));
    std::vector<int> flings;
    for (size_t i = 1; i < t.frames.size(); ++i)
        if (t.frames[i]["vy"] == -38 && t.frames[i]["rising"]) flings.push_back(t.frames[i]["fling"]);
    ASSERT_GE(flings.size(), 2u);
    EXPECT_EQ(flings[0], 0);
    EXPECT_EQ(flings[1], 15);
    EXPECT_EQ(t.grid[14][7], tile::kTurningBowlLeft);
}

TEST(Behaviours, HazardsBounceSantaUpAndOutOfTheLevel) {
    Trace t = RunTrace(With(FlatGround(), {{15, 8, 8, tile::kFirstHazard}}), Repeat("", 20) + Repeat("R", 100));
    size_t death = 0;
    while (!t.frames[death]["dying"]) ++death;
    EXPECT_EQ(t.frames[death]["vy"], -26);
    EXPECT_EQ(t.MinY(death), t.frames[death]["y"] - 182);
    EXPECT_EQ(t.frames[death + 13]["y"], t.frames[death]["y"] - 182);
    EXPECT_EQ(t.Last().event, "fall");
    EXPECT_GT(t.Last()["y"], 650);
}

TEST(Behaviours, IceKeepsSantaSliding) {
    std::vector<TileRun> level = {{15, 0, 24, tile::kFirstIce}, {14, 2, 2, tile::kStartMarker}, {14, 23, 23, tile::kExitMarker}};
    Trace t = RunTrace(level, Repeat("", 20) + Repeat("R", 10) + Repeat("", 40));
    EXPECT_GE(t.frames[21]["x"] - t.frames[20]["x"], 7);
    int stop = t.frames[29]["x"];
    int glide = t.Last()["x"] - stop;
    EXPECT_GE(glide, 50);
    EXPECT_LE(glide, 70);
    EXPECT_EQ(t.Last()["slide"], 0);
    // Standing still with no slide left stays put.
    Trace still = RunTrace(level, Repeat("", 40));
    EXPECT_EQ(still.Last()["x"], 64);
}

TEST(Behaviours, SnowBridgesCrumbleUnderSantaWithinFourteenToSeventeenFrames) {
    std::vector<TileRun> level = {{15, 0, 4, kFloor}, {15, 5, 5, tile::kWholeBridge}, {14, 5, 5, tile::kStartMarker}, {18, 0, 24, kFloor},
                              {17, 20, 20, tile::kExitMarker}};
    Trace t = RunTrace(level, Repeat("", 40));
    // Santa stands on the bridge from about frame 11; it is gone when he starts falling.
    size_t onBridge = 0;
    while (t.frames[onBridge]["y"] != 448) ++onBridge;
    size_t falling = onBridge;
    while (t.frames[falling]["y"] == 448) ++falling;
    int frames = int(falling - onBridge) + 1;
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 17);
    EXPECT_EQ(t.frames[falling]["canJump"], 1);  // the mid-air jump is still there
    EXPECT_EQ(t.grid[15][5], 0);
}

TEST(Behaviours, TheLastPresentOpensTheExitWhichCompletesTheLevelNextFrame) {
    std::vector<TileRun> level = With(FlatGround(), {{14, 8, 8, tile::kRedPresent}, {14, 10, 10, tile::kCandyCane}, {14, 12, 12, tile::kExitMarker}});
    level.erase(level.begin() + 2);  // the exit marker at column 12 instead
    Trace t = RunTrace(level, Repeat("", 20) + Repeat("R", 80));
    ASSERT_EQ(t.Last().event, "complete");
    EXPECT_EQ(t.Last()["score"], 20);
    EXPECT_EQ(t.Last()["presentsLeft"], 0);
    EXPECT_EQ(t.Last()["exitOpen"], 1);
    EXPECT_EQ(t.grid[14][12], tile::kExit);
    EXPECT_EQ(t.grid[14][8], 0);
    size_t opened = 0;
    while (!t.frames[opened]["exitOpen"]) ++opened;
    EXPECT_GT(t.frames.size() - 1, opened);
    // A code 224 in the file is counted but never collected: the exit stays shut.
    Trace shut = RunTrace(With(level, {{2, 2, 2, tile::kCountedScenery}}), Repeat("", 20) + Repeat("R", 80));
    EXPECT_EQ(shut.Last().event, "");
    EXPECT_EQ(shut.Last()["presentsLeft"], 1);
    EXPECT_EQ(shut.Last()["exitOpen"], 0);
}

TEST(Behaviours, BelowTheScreenSantaFallsUntilFallOut) {
    std::vector<TileRun> level = {{14, 5, 5, tile::kStartMarker}, {14, 20, 20, tile::kExitMarker}};
    Trace t = RunTrace(level, Repeat("", 100));
    ASSERT_EQ(t.Last().event, "fall");
    EXPECT_EQ(t.Last()["y"] > 650, true);
    EXPECT_EQ(t.frames[t.frames.size() - 2]["y"] <= 650, true);
}

// Single frames of play that the rules pin down exactly: a layout, keys
// per frame, and Santa's fields after the last one.
TEST(Movement, FramesTheRulesPinDown) {
    struct Case {
        const char* what;
        std::vector<TileRun> level;
        std::string keys;
        std::map<std::string, int> after;
    };
    const std::vector<TileRun> flat = FlatGround();
    const std::vector<TileRun> wallLeft = {{15, 0, 24, kFloor}, {14, 0, 0, tile::kStartMarker},
                                           {14, 23, 23, tile::kExitMarker}};
    const Case cases[] = {
        {"entry shows Santa a tile higher", flat, "\n", {{"y", 416}, {"vy", 0}, {"canJump", 1}}},
        {"standing keeps vy at 0", flat, Repeat("", 30), {{"y", 448}, {"vy", 0}}},
        {"both walk keys: faces left, stands", flat, Repeat("", 20) + Repeat("LR", 4),
         {{"x", 160}, {"facingRight", 0}, {"slide", -5}}},
        {"a jump leaves the ground in its own frame", flat, Repeat("", 20) + "S\n",
         {{"y", 448 - 16}, {"rising", 1}, {"canJump", 0}, {"frameX", 90}}},
        {"the clamp holds Santa at the left edge", wallLeft, Repeat("", 20) + Repeat("L", 5),
         {{"x", 0}, {"facingRight", 0}}},
        {"walking a frame moves three pixels", flat, Repeat("", 20) + "R\n", {{"x", 163}, {"slide", 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trace t = RunTrace(c.level, c.keys);
        ASSERT_FALSE(t.frames.empty()) << t.err;
        for (const auto& [field, value] : c.after) EXPECT_EQ(t.Last()[field], value) << field;
    }
}

TEST(World, IsAValueThatStepsAlikeWhereverItIsCopied) {
    World start = WorldOf(With(FlatGround(), {{14, 8, 8, tile::kRedPresent}}));
    World copy = start;
    World other = start;
    PlayKeys right;
    right.right = true;
    for (int frame = 0; frame < 40; ++frame) {
        StepResult a = StepWorld(copy, right), b = StepWorld(other, right);
        ASSERT_EQ(a.points, b.points);
        ASSERT_EQ(a.sounds, b.sounds);
    }
    EXPECT_EQ(copy.player.x, other.player.x);
    EXPECT_EQ(copy.grid.cells, other.grid.cells);
    EXPECT_EQ(copy.effects.sparkles.size(), other.effects.sparkles.size());
    EXPECT_EQ(Random(copy.random, 1 << 30), Random(other.random, 1 << 30));
    // The world they came from has not moved.
    EXPECT_EQ(start.player.x, 160);
    EXPECT_EQ(CellCode(start.grid, 8, 14), tile::kRedPresent);
    EXPECT_EQ(start.progress.presentsLeft, 1);
    EXPECT_EQ(copy.progress.presentsLeft, 0);
}

TEST(EnterLevel, GivesAGridWithOneMoreColumnAndRowAndRestoresEveryCellOnReentry) {
    std::string path = WritePlayLevel("reentry.map", Layout(With(FlatGround(), {{14, 8, 8, tile::kRedPresent}})));
    World world = MakeWorld(1);
    std::string error;
    ASSERT_TRUE(EnterLevel(world, path, error)) << error;
    EXPECT_EQ(world.grid.width, 25);
    EXPECT_EQ(world.grid.cells.size(), 26u * 20u);
    EXPECT_EQ(world.progress.presentsLeft, 1);
    EXPECT_EQ(world.progress.exitCell, (CellPosition{23, 14}));
    EXPECT_EQ(world.player.x, 160);
    EXPECT_EQ(world.effects.bursts.size(), 10u);
    SetCell(world.grid, 8, 14, 0);           // the present taken
    SetCell(world.grid, 25, 0, 99);          // even the extra column
    SetCell(world.grid, 1, 19, tile::kExit);  // and the extra row
    ASSERT_TRUE(EnterLevel(world, path, error)) << error;
    EXPECT_EQ(CellCode(world.grid, 8, 14), tile::kRedPresent);
    EXPECT_EQ(CellCode(world.grid, 25, 0), 0);
    EXPECT_EQ(CellCode(world.grid, 1, 19), 0);
    // A level the game cannot play leaves the world's grid as it was, with one message.
    std::string small = TempPath("small-entry.map");
    WriteBytes(small, LevelBytes(3, 2, {{3, 0, 254}, {225, 2, 2}}));
    EXPECT_FALSE(EnterLevel(world, small, error));
    EXPECT_EQ(error, small + ": the level is 3 x 2 tiles of 32 pixels; the game plays 25 x 19 tiles of 32 pixels");
    EXPECT_EQ(CellCode(world.grid, 8, 14), tile::kRedPresent);
}

TEST(World, TheFrameThatTakesAPresentStillShowsIt) {
    World world = WorldOf(With(FlatGround(), {{14, 8, 8, tile::kRedPresent}, {14, 12, 12, tile::kExitMarker}}));
    PlayKeys right;
    right.right = true;
    StepResult step;
    for (int frame = 0; frame < 200 && step.points == 0; ++frame) step = StepWorld(world, right);
    ASSERT_EQ(step.points, 10);
    // The tiles of that frame were drawn before the present was taken and
    // before the exit appeared on its marker.
    ASSERT_EQ(world.frameEdits.count, 2);
    EXPECT_EQ(world.frameEdits.edits[0].column, 8);
    EXPECT_EQ(world.frameEdits.edits[0].row, 14);
    EXPECT_EQ(world.frameEdits.edits[0].before, tile::kRedPresent);
    EXPECT_EQ(world.frameEdits.edits[1].before, tile::kExitMarker);
    EXPECT_EQ(CellCode(world.grid, 12, 14), tile::kExit);
    StepWorld(world, PlayKeys{});
    EXPECT_EQ(world.frameEdits.count, 0);
}

// A whole short run kept as a fixture: the entry bounce, walking, a jump that
// lands on a present and opens the exit, a glide on ice, a snow bridge
// crumbling away and the fall out of the level, every field of every frame.
TEST(TraceTool, ReproducesTheRecordedRunFrameForFrame) {
    std::string dir = std::string(YULEHOP_TEST_DIR) + "/playfield/fixtures/";
    CommandResult run = RunCommand(std::string(YULEHOP_TRACE) + " " + dir + "walk_jump_ice_bridge.map " + dir +
                                   "walk_jump_ice_bridge.keys");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> got = SplitLines(run.out), want = SplitLines(ReadText(dir + "walk_jump_ice_bridge.trace"));
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "line " << i + 1;
}

TEST(TraceTool, RefusesBadInputAndUnplayableLevelsWithOneLine) {
    std::string level = WritePlayLevel("ok.map", Layout(FlatGround()));
    std::string badKeys = TempPath("bad.keys");
    WriteText(badKeys, "R\nRX\n");
    CommandResult bad = RunCommand(std::string(YULEHOP_TRACE) + " " + level + " " + badKeys);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(SplitLines(bad.err).size(), 1u);
    EXPECT_NE(bad.err.find("line 2"), std::string::npos);

    std::string small = TempPath("small.map");
    WriteBytes(small, LevelBytes(3, 2, {{3, 0, 254}, {225, 2, 2}}));
    std::string goodKeys = TempPath("good.keys");
    WriteText(goodKeys, "R\n\n");
    CommandResult wrongSize = RunCommand(std::string(YULEHOP_TRACE) + " " + small + " " + goodKeys);
    EXPECT_EQ(wrongSize.status, 1);
    EXPECT_NE(wrongSize.err.find(small + ": "), std::string::npos);
    CommandResult load = RunCommand(std::string(YULEHOP_TRACE) + " --load " + small);
    EXPECT_EQ(load.status, 0);
    EXPECT_EQ(load.out, "tileSize=32 width=3 height=2\ngrid\n3,0,254,0\n225,2,2,0\n0,0,0,0\n");
    CommandResult missing = RunCommand(std::string(YULEHOP_TRACE) + " --load " + TempPath("none.map"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, TempPath("none.map") + ": the file cannot be opened: there is no such file\n");
}

}  // namespace
