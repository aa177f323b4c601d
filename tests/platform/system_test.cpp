#include <gtest/gtest.h>

#include <map>

#include "platform/system.h"
#include "support.h"

namespace {

TEST(RandomNumbers, StayWithinZeroToNInclusiveAndReachEveryValue) {
    SeedRandom(12345);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random(0), 0);
    std::map<int, int> seen;
    for (int i = 0; i < 30000; ++i) {
        int value = Random(2);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 2);
        seen[value]++;
    }
    ASSERT_EQ(seen.size(), 3u);
    for (auto& [value, count] : seen) EXPECT_NEAR(count, 10000, 600) << value;
    bool top = false;
    for (int i = 0; i < 20000 && !top; ++i) top = Random(800) == 800;
    EXPECT_TRUE(top);
}

TEST(ClockSeconds, AreWithinAMinute) {
    int second = ClockSecond();
    EXPECT_GE(second, 0);
    EXPECT_LE(second, 59);
}

TEST(StartUp, WithoutVideoOnlyTheDirectXMessageIsShown) {
    CommandResult run = RunCommand(std::string("SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy ") + YULEHOP_GAME);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "Yulehop - DirectX Error: You need at least DirectX 7 to run this game\n");
}

TEST(StartUp, WithoutSoundOnlyTheSoundMessageIsShown) {
    CommandResult run = RunCommand(std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no-such-driver ") + YULEHOP_GAME);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "Yulehop - Sound Error: Sorry cant Initialize Sound System\n");
}

}  // namespace
