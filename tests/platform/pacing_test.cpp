#include <gtest/gtest.h>

#include "platform/pacing.h"

namespace {

constexpr int64_t kSecond = 1000000000;

TEST(FramePacing, SixtyDeadlinesFillExactlyOneSecondWithoutDrift) {
    FramePacer pacer;
    int64_t now = 5 * kSecond;
    int64_t first = NextFrameDeadline(pacer, now);
    EXPECT_EQ(first, now);
    int64_t deadline = first;
    for (int frame = 1; frame <= 60 * 60; ++frame) {
        deadline = NextFrameDeadline(pacer, deadline);  // a flip that is always on time
        if (frame % 60 == 0) {
            EXPECT_EQ(deadline - first, int64_t(frame / 60) * kSecond) << frame;
        }
    }
    // Single steps are 16666666 or 16666667 ns: the fraction is carried, not dropped.
    int64_t a = NextFrameDeadline(pacer, deadline);
    int64_t b = NextFrameDeadline(pacer, a);
    int64_t c = NextFrameDeadline(pacer, b);
    EXPECT_GE(b - a, 16666666);
    EXPECT_LE(b - a, 16666667);
    EXPECT_EQ(c - deadline, 50000000);
}

TEST(FramePacing, AFastDisplayStillWaitsForTheNextSixtiethOfASecond) {
    // A 144 Hz display would return from presenting every ~6.9 ms.
    FramePacer pacer;
    int64_t start = NextFrameDeadline(pacer, 0);
    int64_t now = start + 6944444;
    int64_t deadline = NextFrameDeadline(pacer, now);
    EXPECT_EQ(deadline, kSecond / 60);
}

TEST(FramePacing, ShortLateFramesCatchUpLongStallsRestartTheSchedule) {
    FramePacer pacer;
    NextFrameDeadline(pacer, 0);
    // Two frames late: no waiting until the schedule is met again.
    int64_t late = 3 * kSecond / 60;
    EXPECT_EQ(NextFrameDeadline(pacer, late), late);
    EXPECT_EQ(NextFrameDeadline(pacer, late), late);
    // A stall of a whole second: start again from now rather than racing through 60 frames.
    int64_t afterStall = 2 * kSecond;
    EXPECT_EQ(NextFrameDeadline(pacer, afterStall), afterStall);
    EXPECT_EQ(NextFrameDeadline(pacer, afterStall), afterStall + kSecond / 60);
}

}  // namespace
