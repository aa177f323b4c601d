// Creating the game's window as the player last left it: full screen or a
// resizable window, with the game's icon and the class name the desktop
// entry announces.
#pragma once
#include <string>

struct SDL_Window;

SDL_Window* CreateGameWindow(const char* title);
// Full screen as the desktop's own full screen, or on X11 without a window
// manager by covering the display, as no one else would act on the request.
void SetFullScreen(SDL_Window* window, bool full);
bool WindowIsFullScreen(SDL_Window* window);
// True on an X server with no window manager running.
bool LacksWindowManager(SDL_Window* window);

// Why no window can be seen, in words for the start-up error: the display
// the environment names that could not be reached, or that none is named.
std::string NoDisplayReason(const char* display, const char* waylandDisplay);
