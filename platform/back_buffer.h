// The back buffer: the 800 x 600 RGB565 picture in memory that the sprites
// and the text paint and the flip shows.
#pragma once
#include <cstdint>

// Drawing is done when the frame is flipped, where it changed since the
// last frame (frame_drawing.h). BackBuffer() first does what was asked so
// far, so the picture can be read or written directly; write before the next
// drawing call. A frame written into directly is drawn whole.
uint16_t* BackBuffer();
void ClearBackBuffer();

// Within the platform layer: the back buffer as the sprites, the text
// service and the window reach it, past the paint list that BackBuffer()
// finishes first.
struct Paint;

// The back buffer's memory, for the text service's SDL surface over it;
// written only by the paints it asks for.
uint16_t* BackBufferMemory();
void AskBackBufferPaint(const Paint& paint);
// Before pixels that asked paints read from go away.
void PaintAskedBeforeChange();

struct FinishedPicture {
    const uint16_t* pixels;
    // Per picture row and block column, 1 where the pixels differ from the
    // last finished picture; nullptr when not known.
    const uint8_t* changedSpans;
};
// Does the frame's paints; once per shown frame.
FinishedPicture FinishBackBuffer();
