// The browser's frame loop: the page calls RunDueFrames once per animation
// frame, at the display's rate; the owed time (DueFrames, pacing.h) turns that
// into exactly 60 game frames a second.
#include <emscripten.h>

#include <utility>

#include "frame_loop.h"
#include "pacing.h"
#include "flip.h"
#include "window.h"

namespace {

struct WebLoop {
    FrameSteps steps;
    OwedFrames owed;
    bool over = false;
    int status = 0;
    int gameFrames = 0;
    int stepCount = 0;  // the game's steps, one a game frame but where a level is entered
};

WebLoop loop;

bool MessageBoxOpen() {
    return EM_ASM_INT({ return Module.messageBoxOpen && Module.messageBoxOpen() ? 1 : 0; }) != 0;
}

// One game frame: the steps up to and with the one that drew, whose picture
// is shown; false once the run is over. A step that draws nothing (a level
// being entered, a screen left) is always followed by one that draws.
bool RunGameFrame() {
    for (;;) {
        loop.stepCount += 1;
        bool drew = loop.steps.step();
        if (drew) FlipScreen();
        if (!loop.steps.finish()) return false;
        if (drew) return true;
    }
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
            loop.status = loop.steps.ended();
            loop.over = true;
            return;
        }
        loop.gameFrames += 1;
    }
    // For the page's tests and figures (tests/web/measure.mjs).
    EM_ASM({ Module.yulehopGameFrames = $0; Module.yulehopFlips = $1; Module.yulehopSteps = $2; }, loop.gameFrames,
           int(FlipCount()), loop.stepCount);
}

}  // namespace

int RunFrameLoop(FrameSteps steps) {
    loop = WebLoop{};
    loop.steps = std::move(steps);
    // The page's frames pace the flips; FlipScreen shows each at once.
    SetFramePacing(false);
    emscripten_set_main_loop_arg(RunDueFrames, nullptr, 0, 1);
    return 0;  // not reached: the page's frames run the game from here
}
