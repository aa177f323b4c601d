// The browser's frame loop: the page calls RunDueFrames once per animation
// frame, at the display's rate; a clock of owed time turns that into exactly
// 60 game frames a second.
#include <emscripten.h>

#include <utility>

#include "frame_loop.h"
#include "pacing.h"
#include "window.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
// An animation frame that comes this much early still runs the game frame
// due just after it: the page's callbacks jitter around the display's beat,
// and at 60 Hz a strict test would alternate between none and two.
constexpr double kEarlyMs = 2.0;
// Steps of one game frame at most: a step that shows nothing (a level change)
// is followed at once by one that does.
constexpr int kStepsPerFrame = 16;

struct WebLoop {
    std::function<bool()> frame;
    std::function<int()> ended;
    double lastMs = -1;
    double owedMs = 0;
    bool over = false;
    int status = 0;
};

WebLoop loop;

bool MessageBoxOpen() {
    return EM_ASM_INT({ return Module.messageBoxOpen && Module.messageBoxOpen() ? 1 : 0; }) != 0;
}

// The steps up to and with the next flip; false once the run is over.
bool RunGameFrame() {
    long flipsBefore = FlipCount();
    for (int step = 0; step < kStepsPerFrame; ++step) {
        if (!loop.frame()) return false;
        if (FlipCount() != flipsBefore) return true;
    }
    return true;
}

void RunDueFrames(void*) {
    if (loop.over) {
        if (MessageBoxOpen()) return;
        emscripten_cancel_main_loop();
        emscripten_force_exit(loop.status);
        return;
    }
    double now = emscripten_get_now();
    if (loop.lastMs < 0) loop.lastMs = now - kFrameMs;  // the first frame at once
    loop.owedMs += now - loop.lastMs;
    loop.lastMs = now;
    // After a stall (a hidden page gets no animation frames) the game goes
    // on from now rather than racing through the missed frames.
    if (loop.owedMs > (kMaxCatchUpFrames + 1) * kFrameMs) loop.owedMs = kFrameMs;
    while (loop.owedMs >= kFrameMs - kEarlyMs) {
        loop.owedMs -= kFrameMs;
        if (RunGameFrame()) continue;
        loop.status = loop.ended();
        loop.over = true;
        return;
    }
}

}  // namespace

int RunFrameLoop(std::function<bool()> frame, std::function<int()> ended) {
    loop = WebLoop{};
    loop.frame = std::move(frame);
    loop.ended = std::move(ended);
    // The page's frames pace the flips; FlipScreen shows each at once.
    SetFramePacing(false);
    emscripten_set_main_loop_arg(RunDueFrames, nullptr, 0, 1);
    return 0;  // not reached: the page's frames run the game from here
}
