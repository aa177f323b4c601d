// ChangesInPlay (tile_codes.h) names the codes play replaces; the solver
// keeps only the cells that hold them. Checked against the rules themselves:
// every checked-in route is played and the grid compared before and after
// each frame, so a new tile whose behaviour changes the grid shows up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "playfield/play_keys.h"
#include "playfield/tile_codes.h"
#include "playfield/world.h"

namespace {

std::string LevelPath(int level) { return std::string(YULEHOP_LEVEL_DIR) + "/Santa.map" + std::to_string(level); }
std::string RoutePath(int level) {
    return std::string(YULEHOP_TEST_DIR) + "/routes/level" + std::to_string(level) + ".keys";
}

struct GridChange {
    int level = 0;
    long frame = 0;
    int before = 0;
    int after = 0;
};

// Every cell change the level's route makes, frame by frame, as the trace
// tool plays it.
std::vector<GridChange> ChangesAlongRoute(int level) {
    std::vector<GridChange> changes;
    World world = MakeWorld(1);
    StartGameWorld(world);
    std::string error;
    EXPECT_TRUE(EnterLevel(world, LevelPath(level), error)) << error;
    std::vector<PlayKeys> route;
    EXPECT_TRUE(ReadPlayInput(RoutePath(level), route, error)) << error;
    long frame = 0;
    for (const PlayKeys& keys : route) {
        ++frame;
        const std::vector<int16_t> before = world.grid.cells;
        StepEnd end = StepWorld(world, keys).end;
        for (size_t i = 0; i < before.size(); ++i)
            if (world.grid.cells[i] != before[i]) changes.push_back({level, frame, before[i], world.grid.cells[i]});
        if (end != StepEnd::kRunning) break;
    }
    return changes;
}

TEST(ChangesInPlay, NamesEveryCodeTheRoutesReplace) {
    std::vector<GridChange> all;
    for (int level = 0; level <= 9; ++level) {
        std::vector<GridChange> changes = ChangesAlongRoute(level);
        all.insert(all.end(), changes.begin(), changes.end());
    }
    for (const GridChange& change : all)
        EXPECT_TRUE(ChangesInPlay(change.before))
            << "level " << change.level << " frame " << change.frame << ": code " << change.before
            << " became " << change.after << ", but ChangesInPlay does not name it";

    // Each kind of tile the predicate names is replaced somewhere on the
    // routes, so the check above has met every behaviour that changes cells.
    struct Kind {
        const char* name;
        std::function<bool(int)> is;
    };
    const Kind kinds[] = {
        {"a snow bridge", IsCrumbling},
        {"a present", IsCollectible},
        {"a turning bowl", IsTurningBowl},
        {"the exit marker", [](int code) { return code == tile::kExitMarker; }},
    };
    for (const Kind& kind : kinds)
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const GridChange& c) { return kind.is(c.before); }))
            << "no route replaces " << kind.name;
}

}  // namespace
