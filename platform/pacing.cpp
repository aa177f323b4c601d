#include "pacing.h"

#include <cerrno>
#include <ctime>

namespace {

int64_t DeadlineOf(const FramePacer& pacer, int64_t frame) {
    return pacer.startNs + frame * 1000000000LL / pacer.rate;
}

}  // namespace

int64_t NextFrameDeadline(FramePacer& pacer, int64_t nowNs) {
    if (pacer.rate <= 0) return nowNs;
    if (!pacer.started) {
        pacer.started = true;
        pacer.startNs = nowNs;
        pacer.frame = 0;
        return nowNs;
    }
    pacer.frame += 1;
    int64_t deadline = DeadlineOf(pacer, pacer.frame);
    int64_t allowedLag = int64_t(kMaxCatchUpFrames) * 1000000000LL / pacer.rate;
    if (nowNs > deadline + allowedLag) {
        // A long stall (window dragged, machine asleep): start a new schedule
        // rather than rushing through the missed frames.
        pacer.startNs = nowNs;
        pacer.frame = 0;
        return nowNs;
    }
    return deadline > nowNs ? deadline : nowNs;
}

int DueFrames(OwedFrames& owed, int64_t nowNs) {
    const int64_t frame = 1000000000LL;
    if (!owed.started) {
        owed.started = true;
        owed.owed = frame;
    } else {
        owed.owed += (nowNs - owed.lastNs) * owed.rate;
    }
    owed.lastNs = nowNs;
    if (owed.owed > (kMaxCatchUpFrames + 1) * frame) owed.owed = frame;
    int due = 0;
    for (; owed.owed >= frame - kEarlyNs * owed.rate; ++due) owed.owed -= frame;
    return due;
}

int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void SleepUntil(int64_t deadlineNs) {
    if (deadlineNs <= 0) return;
    timespec deadline{time_t(deadlineNs / 1000000000LL), long(deadlineNs % 1000000000LL)};
    // A signal cuts the sleep short; the deadline stays the same, so sleep on.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}
