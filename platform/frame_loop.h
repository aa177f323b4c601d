// The loop that runs the game's frames, and the one place a frame is shown.
// step() runs one step of the game (it reads the frame's input, steps and
// draws) and says whether it drew a picture; the loop then flips it, and
// calls finish(), which does what comes after a shown frame and returns false
// once the run is over; then ended() runs once and gives the process's
// status. A step that draws nothing (a level being entered) is followed by
// one that does.
//
// On the desktop it is a plain loop: FlipScreen paces the flips to the frame
// rate, and RunFrameLoop returns ended()'s status. In the browser the page's
// animation frames drive it (frame_loop_web.cpp): each runs the game frames
// that are due, 60 a second of the page's clock whatever the display's rate, a
// game frame being the steps up to and with the one that drew. There
// RunFrameLoop does not return: the caller's stack stays as it is while the
// page runs the frames, and the end leaves the page's program with ended()'s
// status, once the page's message box, if one is open, was closed.
#pragma once
#include <functional>

struct FrameSteps {
    std::function<bool()> step;
    std::function<bool()> finish;
    std::function<int()> ended;
};

int RunFrameLoop(FrameSteps steps);
