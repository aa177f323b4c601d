#include "frame_loop.h"

int RunFrameLoop(std::function<bool()> frame, std::function<int()> ended) {
    while (frame()) {
    }
    return ended();
}
