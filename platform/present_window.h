// How the window shows each frame: through SDL's accelerated renderer where
// the graphics driver is a real GPU, else straight into the window surface
// (present_scaling.h), which on a CPU costs a fraction of a software GL.
// Only window.cpp uses this.
#pragma once
#include <SDL.h>

#include <cstdint>

// Picks and sets up the path for the window (see ChoosePresentationPath in
// screen.h). False when the window can show nothing at all.
bool OpenPresentation(SDL_Window* window);
// Draws the 800 x 600 RGB565 picture, scaled, into the window's pixels
// while it is fresh in the cache, for ShowPicture to send. changedSpans,
// when known, marks the spans of picture rows (FinishFrame in
// frame_drawing.h) that differ from the picture prepared before; nothing
// else is then compared or drawn. The picture must stay as it is until
// ShowPicture.
void PreparePicture(const uint16_t* picture, const uint8_t* changedSpans);
// Shows what PreparePicture drew, at the frame's time.
void ShowPicture();
// The window's contents were lost or it changed size: the next frame is drawn whole.
void RedrawWholeWindow();
void ClosePresentation();
