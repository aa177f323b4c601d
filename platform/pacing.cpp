#include "pacing.h"

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#endif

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

#ifdef _WIN32
// Windows' sleeps end on the scheduler's tick (up to 15.6 ms late), which
// would drop every other frame; a high-resolution waitable timer wakes
// within a fraction of a millisecond. mingw's clock_nanosleep refuses
// TIMER_ABSTIME, so the absolute deadline is kept here: the timer is set
// for what is left of it, and set again should it wake early.
void SleepUntil(int64_t deadlineNs) {
    static HANDLE timer = [] {
        HANDLE made = CreateWaitableTimerExW(nullptr, nullptr, 0x00000002 /* HIGH_RESOLUTION */,
                                             TIMER_ALL_ACCESS);
        // Older Windows (and Wine) lack high resolution: the ordinary timer,
        // with the system's tick made as short as it goes.
        if (!made) {
            timeBeginPeriod(1);
            made = CreateWaitableTimerW(nullptr, TRUE, nullptr);
        }
        return made;
    }();
    for (int64_t left = deadlineNs - MonotonicNs(); left > 0; left = deadlineNs - MonotonicNs()) {
        LARGE_INTEGER due;
        due.QuadPart = -(left + 99) / 100;  // relative, in 100 ns
        if (!timer || !SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
            Sleep(DWORD(left / 1000000));
            return;
        }
        WaitForSingleObject(timer, INFINITE);
    }
}
#else
void SleepUntil(int64_t deadlineNs) {
    if (deadlineNs <= 0) return;
    timespec deadline{time_t(deadlineNs / 1000000000LL), long(deadlineNs % 1000000000LL)};
    // A signal cuts the sleep short; the deadline stays the same, so sleep on.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}
#endif
