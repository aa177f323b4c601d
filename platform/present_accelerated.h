// The picture through SDL's renderer: uploaded whole as a texture each frame
// and scaled by the GPU.
// Only present_window.cpp uses this.
#pragma once
#include <SDL.h>

#include "presenter.h"

// A renderer of SDL's with the given flags (SDL_RENDERER_ACCELERATED,
// SDL_RENDERER_SOFTWARE or 0 for any) for the window, the window cleared to
// black; nullptr when none can be had.
const Presenter* OpenAcceleratedPresenter(SDL_Window* window, Uint32 rendererFlags);
// True when the renderer open draws through a GL that runs on the CPU.
bool AcceleratedRunsOnCpu();
