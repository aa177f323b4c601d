// Showing a frame. Only a frame loop flips: the game's (frame_loop.h), the
// editor's and the tools' own; a screen draws into the back buffer and
// returns. The build refuses this header to the layers in between.
#pragma once

// Shows the back buffer, paced to the frame-rate limit.
void FlipScreen();
// The pictures FlipScreen has finished in this run.
long FlipCount();
