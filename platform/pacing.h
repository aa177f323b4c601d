// Frame deadlines at an exact rate from a nanosecond clock. Deadline n is
// start + n / rate seconds computed in whole nanoseconds from the frame count,
// so the fraction of 1/60 s is carried forward and never drifts. After a stall
// of more than a few frames the schedule restarts from now instead of racing
// to catch up.
#pragma once
#include <cstdint>

struct FramePacer {
    int rate = 60;
    int64_t startNs = 0;
    int64_t frame = 0;
    bool started = false;
};

constexpr int kMaxCatchUpFrames = 4;

// Called once per flip with the current clock; returns the clock value to wait
// for before showing the frame (now or later).
int64_t NextFrameDeadline(FramePacer& pacer, int64_t nowNs);

// The browser's pace: the page calls back once per shown frame, at the
// display's rate, and each call runs the game frames due by then, so the game
// runs rate frames a second of the clock whatever the display's rate.
struct OwedFrames {
    int rate = 60;
    bool started = false;
    int64_t lastNs = 0;
    int64_t owed = 0;  // the time owed to the game in nanoseconds times rate: a frame is 10^9 of it
};

// A call this early for a frame still runs it: the page's callbacks jitter
// around the display's beat, and at 60 Hz a strict test would run none in one
// call and two in the next.
constexpr int64_t kEarlyNs = 2000000;

// The game frames due at nowNs: the first call runs one; after a stall of
// more than kMaxCatchUpFrames the count goes on from now with one frame.
int DueFrames(OwedFrames& owed, int64_t nowNs);

// The clock the deadlines are read from (CLOCK_MONOTONIC, in nanoseconds) and
// a sleep until an absolute deadline on it. The kernel wakes the thread within
// tens of microseconds of the deadline, so the wait never spins.
int64_t MonotonicNs();
void SleepUntil(int64_t deadlineNs);
