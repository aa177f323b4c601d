// Within the platform layer: the back buffer as the screen and the text
// service reach it, past the paint list that BackBuffer() finishes first.
#pragma once
#include <cstdint>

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
