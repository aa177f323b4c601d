// One whole game through the real program: yulehop-autoplay starts from the
// title menu, closes every story panel with Return and plays all ten levels
// through the real frame loop. Each level starts from whatever the previous
// one left (frame counters, slide, the frames spent reading the panel), so the
// tool tries the checked-in route from that exact moment and asks the solver
// for a fresh one only when it does not fit.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "shell/game_state.h"
#include "support.h"

namespace {

int PresentsInLevelFiles() {
    int presents = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        std::ifstream file(std::string(YULEHOP_SOURCE_DIR) + "/dat/Santa.map" + std::to_string(level), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_GE(bytes.size(), 475u);
        for (size_t i = bytes.size() - 475; i < bytes.size(); ++i) {
            unsigned char code = bytes[i];
            presents += code >= 225 && code <= 228;
        }
    }
    return presents;
}

TEST(Playthrough, AllTenLevelsFromTheTitleAndBack) {
    CommandResult run = RunCommand(std::string(YULEHOP_AUTOPLAY) + " --routes " + YULEHOP_TEST_DIR + "/routes");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = SplitLines(run.out);
    ASSERT_GT(lines.size(), 2u);
    std::printf("%s\n", lines.back().c_str());
    EXPECT_EQ(lines.back().rfind("title score=" + std::to_string(10 * PresentsInLevelFiles()) + " highestLevel=10 ", 0),
              0u)
        << lines.back();
    // Every level was played with its panel closed, and no life was lost.
    std::set<int> played;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        std::vector<std::string> f = SplitFields(lines[i]);
        if (f[1] != "play") continue;
        EXPECT_EQ(f[3], "3") << lines[i];
        if (f[6] == "1") played.insert(std::stoi(f[2]));
    }
    EXPECT_EQ(played.size(), 10u);
}

}  // namespace
