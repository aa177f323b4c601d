#include <gtest/gtest.h>

#include "platform/system.h"
#include "support.h"

namespace {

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
