#include <gtest/gtest.h>

#include <algorithm>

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

// Callbacks at a display's rate, each up to 1.5 ms off its beat.
struct Display {
    int hertz;
    int64_t jitterNs;
};

int64_t CallbackTime(const Display& display, int call) {
    int64_t beat = int64_t(call) * kSecond / display.hertz;
    int64_t off = display.jitterNs * ((call * 7919) % 7 - 3) / 3;  // -jitter .. +jitter, irregular
    return 3 * kSecond + beat + off;
}

TEST(OwedFrames, SixtyGameFramesASecondAtAnyDisplayRate) {
    const Display displays[] = {{30, 1500000}, {50, 1500000}, {60, 0},       {60, 1500000},
                                {75, 1500000}, {120, 1500000}, {144, 1000000}, {240, 500000}};
    for (const Display& display : displays) {
        OwedFrames owed;
        int frames = 0, most = 0;
        const int calls = display.hertz * 20;
        for (int call = 0; call < calls; ++call) {
            int due = DueFrames(owed, CallbackTime(display, call));
            frames += due;
            most = std::max(most, due);
        }
        // Twenty seconds of callbacks (the last at 20 s less one beat, the first frame at once).
        double seconds = double(CallbackTime(display, calls - 1) - CallbackTime(display, 0)) / kSecond;
        EXPECT_NEAR(frames, 1 + 60 * seconds, 1.0) << display.hertz << " Hz";
        // Never more than the display's share at once: a 60 Hz display shows every game frame.
        EXPECT_LE(most, (60 + display.hertz - 1) / display.hertz) << display.hertz << " Hz";
    }
}

TEST(OwedFrames, AStallGoesOnFromNowWithOneFrame) {
    OwedFrames owed;
    EXPECT_EQ(DueFrames(owed, 0), 1);
    EXPECT_EQ(DueFrames(owed, kSecond / 60), 1);
    // Three frames late: caught up.
    EXPECT_EQ(DueFrames(owed, 5 * kSecond / 60), 4);
    // A hidden page gets no callbacks for seconds: one frame, then the beat again.
    EXPECT_EQ(DueFrames(owed, 10 * kSecond), 1);
    EXPECT_EQ(DueFrames(owed, 10 * kSecond + kSecond / 120), 0);
    EXPECT_EQ(DueFrames(owed, 10 * kSecond + kSecond / 60), 1);
}

}  // namespace
