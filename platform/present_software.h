// What the two software presenters (present_surface.cpp, present_x11.cpp)
// share: the picture scaled into the window's 32-bit pixels, the colour
// table SDL's own conversion makes, and the changes of frames that never
// reached the window.
// Only the presenters use this.
#pragma once
#include <cstdint>
#include <vector>

#include "present_scaling.h"

struct SoftwarePicture {
    ScaledPicture scaled;
    uint32_t expandFormat = 0;  // the SDL pixel format the colour table is for
    // Spans of picture rows that may differ from what the window's pixels
    // hold: the frame's own, or, when earlier frames never reached the window
    // (a minimised one has no pixels), theirs gathered too. Unknown means
    // compare all.
    const uint8_t* knownChanges = nullptr;
    std::vector<uint8_t> undrawnChanges;
    bool changesUndrawn = false;
    bool changesKnown = false;
    bool changesDrawn = false;  // by this frame's drawing
};

// The window's pixel for every RGB565 value, from SDL's own conversion into
// the pixel format, so every path shows the same colours. False when SDL
// cannot convert into it.
bool MakeExpandTable(SoftwarePicture& software, uint32_t format);

// A frame's drawing begins: changedSpans (FinishFrame in frame_drawing.h,
// nullptr when not known) are added to those not yet drawn.
void BeginFrameChanges(SoftwarePicture& software, const uint8_t* changedSpans);
// The changes to compare, or nullptr to compare the whole picture.
const uint8_t* KnownChanges(const SoftwarePicture& software);
// The window's pixels now hold the picture: changes count from here.
void NoteChangesDrawn(SoftwarePicture& software);
// The frame's drawing is over: what it did not draw is kept for the next frame.
void EndFrameChanges(SoftwarePicture& software);

// True when every pixel of the 800 x 600 picture is black.
bool PictureIsBlack(const uint16_t* picture);
