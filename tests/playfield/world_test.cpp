// Santa's movement and the tile behaviours, run through the trace tool on
// small hand-made levels.
#include <gtest/gtest.h>

#include <map>

#include "support.h"

namespace {

constexpr int kFloor = 150;  // a grey stone block
constexpr int kPlatform = 97;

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

Trace RunTrace(const std::vector<TileRun>& runs, const std::string& input) {
    static int count = 0;
    std::string name = "world" + std::to_string(++count);
    std::string level = WritePlayLevel(name + ".map", Layout(runs));
    std::string keys = TempPath(name + ".keys");
    WriteText(keys, input);
    CommandResult run = RunCommand(std::string(YULEHOP_TRACE) + " " + level + " " + keys);
    Trace trace;
    trace.status = run.status;
    trace.err = run.err;
    std::vector<std::string> lines = SplitLines(run.out);
    if (lines.empty()) return trace;
    std::vector<std::string> names = SplitFields(lines[0]);
    size_t i = 1;
    for (; i < lines.size() && lines[i] != "grid"; ++i) {
        std::vector<std::string> fields = SplitFields(lines[i]);
        Frame frame;
        for (size_t k = 0; k + 1 < names.size(); ++k) frame.v[names[k]] = std::stoi(fields[k]);
        frame.event = fields.size() == names.size() ? fields.back() : "";
        trace.frames.push_back(frame);
    }
    for (++i; i < lines.size(); ++i) {
        std::vector<int> row;
        for (const std::string& f : SplitFields(lines[i])) row.push_back(std::stoi(f));
        trace.grid.push_back(row);
    }
    return trace;
}

// Flat stone floor on row 15, Santa starting on it at column 5, exit marker far right.
std::vector<TileRun> FlatGround() { return {{15, 0, 24, kFloor}, {14, 5, 5, 254}, {14, 23, 23, 252}}; }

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
    std::vector<TileRun> level = {{15, 0, 7, kFloor}, {14, 5, 5, 254}, {18, 0, 24, kFloor}, {17, 20, 20, 252}};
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
    Trace t = RunTrace(With(FlatGround(), {{14, 7, 7, 237}}), Repeat("", 20) + Repeat("R", 16) + Repeat("", 50));
    size_t launch = 0;
    while (t.frames[launch]["vy"] > -30) ++launch;
    int before = t.frames[launch - 1]["y"];
    EXPECT_EQ(t.frames[launch]["rising"], 1);
    EXPECT_EQ(t.frames[launch]["fling"], 0);
    EXPECT_EQ(t.MinY(launch), before - 420);
    EXPECT_EQ(t.frames[launch + 19]["y"], before - 420);
    EXPECT_EQ(t.frames[launch + 19]["rising"], 0);
    // A bowl tilted right flings Santa right at 15, losing 1 every third frame.
    Trace right = RunTrace(With(FlatGround(), {{14, 7, 7, 238}}), Repeat("", 20) + Repeat("R", 16) + Repeat("", 10));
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
    Trace t = RunTrace(With(FlatGround(), {{14, 7, 7, 234}}), Repeat("", 20) + Repeat("R", 16) + Repeat("", 80));
    std::vector<int> flings;
    for (size_t i = 1; i < t.frames.size(); ++i)
        if (t.frames[i]["vy"] == -38 && t.frames[i]["rising"]) flings.push_back(t.frames[i]["fling"]);
    ASSERT_GE(flings.size(), 2u);
    EXPECT_EQ(flings[0], 0);
    EXPECT_EQ(flings[1], 15);
    EXPECT_EQ(t.grid[14][7], 233);
}

TEST(Behaviours, HazardsBounceSantaUpAndOutOfTheLevel) {
    Trace t = RunTrace(With(FlatGround(), {{15, 8, 8, 193}}), Repeat("", 20) + Repeat("R", 100));
    size_t death = 0;
    while (!t.frames[death]["dying"]) ++death;
    EXPECT_EQ(t.frames[death]["vy"], -26);
    EXPECT_EQ(t.MinY(death), t.frames[death]["y"] - 182);
    EXPECT_EQ(t.frames[death + 13]["y"], t.frames[death]["y"] - 182);
    EXPECT_EQ(t.Last().event, "fall");
    EXPECT_GT(t.Last()["y"], 650);
}

TEST(Behaviours, IceKeepsSantaSliding) {
    std::vector<TileRun> level = {{15, 0, 24, 167}, {14, 2, 2, 254}, {14, 23, 23, 252}};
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
    std::vector<TileRun> level = {{15, 0, 4, kFloor}, {15, 5, 5, 105}, {14, 5, 5, 254}, {18, 0, 24, kFloor},
                              {17, 20, 20, 252}};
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
    std::vector<TileRun> level = With(FlatGround(), {{14, 8, 8, 225}, {14, 10, 10, 228}, {14, 12, 12, 252}});
    level.erase(level.begin() + 2);  // the exit marker at column 12 instead
    Trace t = RunTrace(level, Repeat("", 20) + Repeat("R", 80));
    ASSERT_EQ(t.Last().event, "complete");
    EXPECT_EQ(t.Last()["score"], 20);
    EXPECT_EQ(t.Last()["presentsLeft"], 0);
    EXPECT_EQ(t.Last()["exitOpen"], 1);
    EXPECT_EQ(t.grid[14][12], 229);
    EXPECT_EQ(t.grid[14][8], 0);
    size_t opened = 0;
    while (!t.frames[opened]["exitOpen"]) ++opened;
    EXPECT_GT(t.frames.size() - 1, opened);
    // A code 224 in the file is counted but never collected: the exit stays shut.
    Trace shut = RunTrace(With(level, {{2, 2, 2, 224}}), Repeat("", 20) + Repeat("R", 80));
    EXPECT_EQ(shut.Last().event, "");
    EXPECT_EQ(shut.Last()["presentsLeft"], 1);
    EXPECT_EQ(shut.Last()["exitOpen"], 0);
}

TEST(Behaviours, BelowTheScreenSantaFallsUntilFallOut) {
    std::vector<TileRun> level = {{14, 5, 5, 254}, {14, 20, 20, 252}};
    Trace t = RunTrace(level, Repeat("", 100));
    ASSERT_EQ(t.Last().event, "fall");
    EXPECT_EQ(t.Last()["y"] > 650, true);
    EXPECT_EQ(t.frames[t.frames.size() - 2]["y"] <= 650, true);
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
    EXPECT_EQ(missing.err, TempPath("none.map") + ": the file cannot be opened\n");
}

}  // namespace
