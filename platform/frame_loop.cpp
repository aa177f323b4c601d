/*
 * Runs steps, flipping each drawn one, until finish returns false.
 */
#include "frame_loop.h"

#include "flip.h"

int RunFrameLoop(FrameSteps steps) {
    for (;;) {
        if (steps.step()) FlipScreen();
        if (!steps.finish()) break;
    }
    return steps.ended();
}
