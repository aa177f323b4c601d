// The software path's own way to an X11 window: the changed rectangles are
// written one after another into shared memory and each is put where it
// belongs, so no whole-window image is ever written. Where the window is not
// on X11 or the server shares no memory with us (a remote display), it does
// not open and the window surface (present_surface.h) serves instead.
// Only present_window.cpp uses this.
#pragma once
#include <SDL.h>

#include "presenter.h"

// nullptr when the window is not on X11 or the server cannot use our memory.
const Presenter* OpenX11Presenter(SDL_Window* window);
