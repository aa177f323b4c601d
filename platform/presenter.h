// One way for the picture to reach the window. Each presentation path has
// its own (present_accelerated.cpp, present_surface.cpp, present_x11.cpp),
// with a record of its own that closing resets whole; present_window.cpp
// chooses one as the window opens and calls only that one until it closes.
// Only the presentation uses this.
#pragma once
#include <cstdint>

struct Presenter {
    // Takes the 800 x 600 RGB565 picture, which stays as it is until show;
    // a software path draws into the window's pixels now, while the picture
    // is fresh in the cache. changedSpans, when known, marks the spans of
    // picture rows (FinishFrame in frame_drawing.h) that differ from the
    // picture taken before; nothing else is then compared or drawn.
    void (*prepare)(const uint16_t* picture, const uint8_t* changedSpans);
    // Shows what prepare took, at the frame's time.
    void (*show)();
    // The window's contents were lost or it changed size: the next frame is
    // drawn whole.
    void (*redrawWhole)();
    // Lets go of the window and of everything the path holds.
    void (*close)();
    // The path in words, for tools that print figures.
    const char* (*description)();
};
