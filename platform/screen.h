// The screen and sprite service: an 800 x 600 RGB565 back buffer in memory,
// sprites registered from whole picture files, clipped and drawn opaque or
// with the black colour key, and the flip that shows the buffer at a steady
// 60 frames per second.
#pragma once
#include <cstddef>
#include <cstdint>

#include "present_window.h"
#include "screen_format.h"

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
int OpenScreen(int width, int height, int depth, const char* title);
// The JPEG and PNG decoders; until they are registered only BMP is read.
void RegisterJpegDecoder();
void RegisterPngDecoder();

// Drawing is done when the frame is flipped, where it changed since the
// last frame (frame_drawing.h). BackBuffer() first does what was asked so
// far, so the picture can be read or written directly; write before the next
// drawing call. A frame written into directly is drawn whole.
uint16_t* BackBuffer();
void ClearBackBuffer();

// Registers (or replaces) the picture of a sprite from a whole PNG, JPEG or BMP
// file in memory. Returns 0 when the data cannot be decoded (the old picture
// is then gone too, so nothing stale is drawn).
int RegisterSprite(int id, const uint8_t* data, size_t length);
int SpriteWidth(int id);
int SpriteHeight(int id);
void ClipSprite(int id, int x, int y, int width, int height);
void DrawSprite(int id, int x, int y);       // opaque
void DrawSpriteKeyed(int id, int x, int y);  // skips pixels that are 0 in RGB565
void ReleaseSprites();

// Shows the back buffer, paced to the frame-rate limit.
void FlipScreen();

// For tools that run the game without a display: pacing off, and a hook that
// sees every flipped picture.
void SetFramePacing(bool on);
using FlipObserver = void (*)(const uint16_t* pixels);
void SetFlipObserver(FlipObserver observer);

// True once the window was closed or the process was asked to end.
bool QuitRequested();
void CloseScreen();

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
