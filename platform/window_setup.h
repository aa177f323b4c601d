// Creating the game's window as the player last left it: full screen or a
// resizable window, with the game's icon and the class name the desktop
// entry announces.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "screen_format.h"

// How the window opens: full screen (a desktop-sized borderless window) or a
// resizable window of the given size. Either way the 800 x 600 picture keeps
// its aspect, in black borders.
struct WindowChoice {
    bool fullScreen = true;
    int width = kScreenWidth;  // the size as a window, also kept while full screen
    int height = kScreenHeight;
};
// A window never gets smaller than half the picture.
constexpr int kSmallestWindowWidth = kScreenWidth / 2;
constexpr int kSmallestWindowHeight = kScreenHeight / 2;
// Both take effect at the next OpenScreen.
void SetWindowStart(const WindowChoice& choice);
// A PNG with transparency that the desktop shows for the window; the data must
// outlive OpenScreen.
void SetWindowIconPng(const uint8_t* data, size_t length);
// What SetWindowStart asked for.
WindowChoice WindowStart();
// The window's mode now, and the size it has (or had last) as a window.
WindowChoice CurrentWindowChoice();

// Within the platform layer, for the window (window.cpp, cover_screen.cpp):
struct SDL_Window;

SDL_Window* CreateGameWindow(const char* title);
// Full screen as the desktop's own full screen, or on X11 without a window
// manager by covering the display, as no one else would act on the request.
void SetFullScreen(SDL_Window* window, bool full);
bool WindowIsFullScreen(SDL_Window* window);

// Why no window can be seen, in words for the start-up error: the display
// the environment names that could not be reached, or that none is named.
std::string NoDisplayReason(const char* display, const char* waylandDisplay);
