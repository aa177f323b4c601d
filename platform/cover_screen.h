// Whether anybody will act on a full-screen request (cover_screen.cpp).
// Only window_setup.cpp uses this.
#pragma once

struct SDL_Window;

// True on an X server with no window manager running.
bool LacksWindowManager(SDL_Window* window);
