// The browser's frame loop: the page calls RunDueFrames once per animation
// frame, at the display's rate; the owed time (DueFrames, pacing.h) turns that
// into exactly 60 game frames a second.
#include <emscripten.h>

#include <utility>

#include "frame_loop.h"
#include "pacing.h"
#include "window.h"

namespace {

// Steps of one game frame at most: a step that shows nothing (a level change)
// is followed at once by one that does.
constexpr int kStepsPerFrame = 16;

struct WebLoop {
    std::function<bool()> frame;
    std::function<int()> ended;
    OwedFrames owed;
    bool over = false;
    int status = 0;
    int gameFrames = 0;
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
    for (int due = DueFrames(loop.owed, MonotonicNs()); due > 0; --due) {
        if (!RunGameFrame()) {
            loop.status = loop.ended();
            loop.over = true;
            return;
        }
        loop.gameFrames += 1;
    }
    // For the page's tests and figures (tests/web/measure.mjs).
    EM_ASM({ Module.yulehopGameFrames = $0; }, loop.gameFrames);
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
