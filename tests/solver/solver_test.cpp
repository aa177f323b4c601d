// The levels and the solver that proves them: every level file is well
// formed, every checked-in route plays to the exit with every present taken
// in the trace tool, the levels that teach a trick cannot be finished without
// it, a search leaves the world it started from untouched, and the trap
// check tells a level that can still be finished from one that cannot. The
// levels are the ten installed ones and those of every pack shipped in
// dat/packs/, each pack's in the order of its pack.ini, with its proofs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level_file.h"
#include "playfield/play_keys.h"
#include "playfield/tile_codes.h"
#include "playfield/world.h"
#include "solver/reach.h"
#include "solver/solver.h"
#include "support.h"

namespace {

std::string LevelPath(int level) { return std::string(YULEHOP_LEVEL_DIR) + "/Santa.map" + std::to_string(level); }
std::string RoutePath(int level) {
    return std::string(YULEHOP_TEST_DIR) + "/routes/level" + std::to_string(level) + ".keys";
}

// A level file entered as the trace tool enters it: a fresh start.
bool EnterTestLevel(World& world, const std::string& path) {
    std::string error;
    world = MakeWorld(1);
    StartGameWorld(world);
    return EnterLevel(world, path, error);
}
bool EnterTestLevel(World& world, int level) { return EnterTestLevel(world, LevelPath(level)); }

int CountPresents(const TileGrid& grid) {
    int presents = 0;
    for (int code = tile::kRedPresent; code <= tile::kCandyCane; ++code) presents += CountTiles(grid, code);
    return presents;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) parts.push_back(part);
    return parts;
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A shipped pack.ini as the tests need it: section -> key -> value, in the
// agreed plain form (comments start with ';' or '#').
using IniSections = std::map<std::string, std::map<std::string, std::string>>;
IniSections ReadPackIni(const std::string& path) {
    IniSections sections;
    std::string section;
    for (const std::string& raw : SplitLines(ReadText(path))) {
        std::string line = Trimmed(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        size_t equals = line.find('=');
        if (equals != std::string::npos)
            sections[section][Trimmed(line.substr(0, equals))] = Trimmed(line.substr(equals + 1));
    }
    return sections;
}

std::string PacksFolder() { return std::string(YULEHOP_LEVEL_DIR) + "/packs"; }

// The shipped packs, by id.
std::vector<std::string> ShippedPacks() {
    std::vector<std::string> ids;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(PacksFolder(), ec))
        if (entry.is_directory()) ids.push_back(entry.path().filename().string());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The level files of a pack in the order of play: level1, level2, ...
std::vector<std::string> PackLevelFiles(const IniSections& ini) {
    std::vector<std::string> files;
    auto levels = ini.find("levels");
    if (levels == ini.end()) return files;
    for (int n = 1; n <= 99; ++n) {
        auto file = levels->second.find("level" + std::to_string(n));
        if (file == levels->second.end()) break;
        files.push_back(file->second);
    }
    return files;
}

struct LevelCase {
    std::string name;  // for the test's name: letters and digits only
    std::string path;
    std::string route;
    std::string author;
    int proofFrames = 0;  // from pack.ini; 0 for the ten, whose proofs the game knows
};

void PrintTo(const LevelCase& level, std::ostream* out) { *out << level.path; }

// The ten, then each shipped pack's levels with their routes under
// tests/routes/ID/ (the level's file name, .keys for its extension).
std::vector<LevelCase> AllLevels() {
    std::vector<LevelCase> levels;
    for (int level = 0; level < 10; ++level)
        levels.push_back({"Level" + std::to_string(level), LevelPath(level), RoutePath(level), "Yulehop-Team", 0});
    for (const std::string& id : ShippedPacks()) {
        const std::string folder = PacksFolder() + "/" + id;
        IniSections ini = ReadPackIni(folder + "/pack.ini");
        for (const std::string& file : PackLevelFiles(ini)) {
            std::string name = id + "_" + file.substr(0, file.find('.'));
            for (char& c : name)
                if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
            std::string stem = file.substr(0, file.rfind('.'));
            auto proof = ini["proofs"].find(file);
            levels.push_back({name, folder + "/" + file,
                              std::string(YULEHOP_TEST_DIR) + "/routes/" + id + "/" + stem + ".keys",
                              ini["pack"]["author"], proof == ini["proofs"].end() ? -1 : std::atoi(proof->second.c_str())});
        }
    }
    return levels;
}

class EveryLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(EveryLevel, FileHasOneStartOnFloorOneExitAndPresents) {
    const LevelCase& level = GetParam();
    World world;
    ASSERT_TRUE(EnterTestLevel(world, level.path));
    LevelFile file;
    std::string error;
    ASSERT_TRUE(LoadLevelFile(level.path, file, error)) << error;
    const LevelHeader& levelHeader = file.header;
    const TileGrid& grid = world.grid;
    EXPECT_EQ(levelHeader.editorTag, "YLE");
    EXPECT_EQ(levelHeader.tileSize, 32);
    EXPECT_EQ(levelHeader.width, 25);
    EXPECT_EQ(levelHeader.height, 19);
    EXPECT_FALSE(levelHeader.levelName.empty());
    EXPECT_EQ(levelHeader.author, level.author);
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
    const LevelCase& level = GetParam();
    World world;
    ASSERT_TRUE(EnterTestLevel(world, level.path));
    const int presents = CountPresents(world.grid);
    std::string output =
        RunCommand(std::string("'") + YULEHOP_TRACE + "' '" + level.path + "' '" + level.route + "'").out;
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

// The flood of where Santa can be, run before every search, must hold every
// present and the exit, and every place the route and walks off it (keys at
// random, held a few frames each) take Santa alive: a level it wrongly
// called out of reach would be called unfinishable.
TEST_P(EveryLevel, HasEveryPresentAndEveryPlaceItsRouteAndWalksOffItTakeSantaInReach) {
    const LevelCase& level = GetParam();
    World world;
    ASSERT_TRUE(EnterTestLevel(world, level.path));
    EXPECT_TRUE(TargetsOutOfReach(world).empty());
    const SantaReach reach = ReachOfSanta(world);
    for (int row = 0; row < kPlayRows; ++row)
        for (int column = 0; column < kPlayColumns; ++column) {
            if (IsCollectible(CellCode(world.grid, column, row))) {
                EXPECT_TRUE(ReachesCell(reach, {column, row})) << "present at " << column << ", " << row;
            }
        }
    EXPECT_TRUE(ReachesCell(reach, world.progress.exitCell));

    std::vector<PlayKeys> route;
    std::string error;
    ASSERT_TRUE(ReadPlayInput(level.route, route, error)) << error;
    // Where the frame read Santa's body: kept as prevX, prevY, unless it was
    // in rock and he was put back.
    auto expectInReach = [&](const World& at, size_t frame, const char* how) {
        const Player& santa = at.player;
        if (santa.prevY >= 1 && IsBlock(TileAtPixel(at.grid, santa.prevX - 16, santa.prevY, 0, 0))) return;
        EXPECT_TRUE(ReachesPixel(reach, at.grid, santa.prevX, santa.prevY))
            << how << " frame " << frame << ": x " << santa.prevX << " y " << santa.prevY;
    };
    uint32_t random = 12345;
    auto next = [&random]() { return random = random * 1664525u + 1013904223u, random >> 16; };
    World along = world;
    for (size_t frame = 0; frame < route.size(); ++frame) {
        if (StepWorld(along, route[frame]).end != StepEnd::kRunning) break;
        if (!along.player.dying) expectInReach(along, frame, "route");
        if (frame % 15 != 0) continue;
        World off = along;
        PlayKeys keys;
        for (int step = 0; step < 240 && !off.player.dying; ++step) {
            if (step % 6 == 0) {
                const uint32_t bits = next();
                keys.left = bits & 1, keys.right = bits & 2, keys.space = (bits & 12) == 12;
            }
            if (StepWorld(off, keys).end != StepEnd::kRunning) break;
            if (!off.player.dying) expectInReach(off, frame, "off the route after");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, testing::ValuesIn(AllLevels()),
                         [](const testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// A text of a level header as the game draws it: ISO 8859-1, one byte a
// letter, printable. A text saved as UTF-8 by mistake shows its umlauts as
// two letters each (0xC3 and a byte of 0x80 to 0xBF).
bool IsPrintableLatin1(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
        if (c == 0xC3 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) return false;
    }
    return true;
}

int RouteFrames(const std::string& path) {
    std::vector<PlayKeys> route;
    std::string error;
    if (!ReadPlayInput(path, route, error)) return -1;
    return int(route.size());
}

// The packs that ship with the game: every level named in pack.ini is
// there, proven in [proofs] with the frames of its checked-in route, the
// routes last 5 to 30 seconds and grow no shorter through the pack, and
// each level tells its part of the story in its header.
class ShippedPack : public testing::TestWithParam<std::string> {};

TEST_P(ShippedPack, ProvesEveryLevelWithItsRoutesFramesAndGrowsHarder) {
    const std::string folder = PacksFolder() + "/" + GetParam();
    IniSections ini = ReadPackIni(folder + "/pack.ini");
    EXPECT_FALSE(ini["pack"]["name"].empty());
    EXPECT_FALSE(ini["pack"]["author"].empty());
    EXPECT_FALSE(ini["pack"]["description"].empty());
    std::vector<std::string> files = PackLevelFiles(ini);
    EXPECT_GE(files.size(), 8u);
    EXPECT_EQ(ini["levels"].size(), files.size()) << "a gap in the numbers of [levels]";
    EXPECT_EQ(ini["proofs"].size(), files.size());
    int before = 0;
    for (const std::string& file : files) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/" + file)) << file;
        const std::string route =
            std::string(YULEHOP_TEST_DIR) + "/routes/" + GetParam() + "/" + file.substr(0, file.rfind('.')) + ".keys";
        const int frames = RouteFrames(route);
        EXPECT_EQ(ini["proofs"][file], std::to_string(frames)) << file;
        EXPECT_GE(frames, 300) << file;
        EXPECT_LE(frames, 1800) << file;
        EXPECT_GE(frames, before) << file << " is quicker than the level before it";
        before = frames;
    }
}

TEST_P(ShippedPack, TellsItsStoryInEveryLevelHeaderInLatin1) {
    const std::string folder = PacksFolder() + "/" + GetParam();
    IniSections ini = ReadPackIni(folder + "/pack.ini");
    for (const std::string& file : PackLevelFiles(ini)) {
        LevelFile level;
        std::string error;
        ASSERT_TRUE(LoadLevelFile(folder + "/" + file, level, error)) << error;
        for (const std::string* text : {&level.header.levelName, &level.header.comment}) {
            EXPECT_FALSE(text->empty()) << file;
            EXPECT_TRUE(IsPrintableLatin1(*text)) << file << ": " << *text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, ShippedPack, testing::ValuesIn(ShippedPacks()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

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
