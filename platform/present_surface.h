// The software path into SDL's window surface: the picture expanded to the
// surface's 32-bit pixels and scaled (present_scaling.h) where it changed,
// and only the rectangles touched sent. It serves every window the X11 way
// (present_x11.h) cannot.
// Only present_window.cpp uses this.
#pragma once
#include <SDL.h>

#include "presenter.h"

// nullptr when the window has no surface of 32-bit pixels SDL converts into.
const Presenter* OpenSurfacePresenter(SDL_Window* window);
