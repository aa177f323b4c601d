// The software path's own way to an X11 window: the changed rectangles are
// written one after another into shared memory and each is put where it
// belongs, so no whole-window image is ever written. Where the window is not
// on X11 or the server shares no memory with us (a remote display), Open
// fails and the window surface of SDL serves instead.
// Only present_window.cpp uses this.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "present_scaling.h"

// The SDL pixel format of the window's pixels, or 0 when this way is closed.
Uint32 OpenX11Output(SDL_Window* window);
// Memory for at least `pixels` packed pixels, to be sent by SendX11Rects;
// nullptr when it cannot be had.
uint32_t* X11PackedPixels(size_t pixels);
// How many pixels X11PackedPixels holds without growing.
size_t X11PackedCapacity();
// Fills the rectangles with `blackPixel` (the window's pixel for the
// picture's black), then puts the packed rectangles, in order, and waits
// until the server has taken them (so the memory can be written again).
// Only fills, it does not wait.
void SendX11Rects(const std::vector<OutputRect>& black, uint32_t blackPixel, const std::vector<OutputRect>& packed);
void CloseX11Output();
