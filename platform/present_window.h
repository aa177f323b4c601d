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
// Shows the 800 x 600 RGB565 picture scaled to the window.
void PresentPicture(const uint16_t* picture);
// The window's contents were lost or it changed size: the next frame is drawn whole.
void RedrawWholeWindow();
void ClosePresentation();
