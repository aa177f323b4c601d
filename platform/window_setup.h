// Creating the game's window as the player last left it: full screen or a
// resizable window, with the game's icon and the class name the desktop
// entry announces.
#pragma once

struct SDL_Window;

SDL_Window* CreateGameWindow(const char* title);
// After the window turns full screen: on X11 without a window manager the
// window is sized to cover its display, as no one else will.
void CoverDisplayWhenNoWindowManager(SDL_Window* window);
