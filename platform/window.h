// The one window: opened showing the 800 x 600 picture, flipped at a steady
// frame rate, closed.
#pragma once
#include <cstdint>
#include <functional>

// The names the desktop matches to the program's menu entry: its
// StartupWMClass on X11, its desktop file's name on Wayland. Call before
// InitSpriteService; a player's own choice in the environment stands.
void NameForDesktop(const char* windowClass, const char* appId);
// Reports whether the video system can run at all (0 when it cannot).
int InitSpriteService();
// Frames per second that the next opened screen shows; 0 leaves it to the display.
void SetFrameRateLimit(int framesPerSecond);
// Opens the game's screen showing the 800 x 600 picture, both buffers black:
// a desktop-sized full-screen window unless SetWindowStart chose a window.
// Returns 0 on failure.
int OpenScreen(const char* title);

// For tools that run the game without a display: pacing off, and a hook that
// sees every flipped picture.
void SetFramePacing(bool on);
using FlipObserver = std::function<void(const uint16_t* pixels)>;
void SetFlipObserver(FlipObserver observer);

// Full screen to a window or back, as F11 does; false where the program
// cannot (no window, or the browser's page owns full screen).
bool ToggleFullScreen();

void CloseScreen();
// True once OpenScreen has opened a window in this run: until then there is
// no window whose mode or size could be remembered.
bool ScreenWasOpened();

// Within the platform layer:
struct SDL_Window;
// The open window, or nullptr.
SDL_Window* GameWindow();
