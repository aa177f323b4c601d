// How frames reach the window. One presenter per path (presenter.h): SDL's
// accelerated renderer where the graphics driver is a real GPU, else the
// software path, which draws only what changed (present_scaling.h) into
// shared memory on X11 or into SDL's window surface elsewhere, and on a CPU
// costs a fraction of a software GL.
#pragma once
#include <cstdint>

// kAuto keeps SDL's accelerated renderer where the graphics driver is a real
// GPU and draws in software where it would be a GL running on the CPU; the
// other two force one path.
enum class PresentationPath { kAuto, kSoftware, kAccelerated };
// Call before OpenScreen; kAuto until then.
void ChoosePresentationPath(PresentationPath path);
// The path the open screen uses, in words, for tools that print figures.
const char* PresentationDescription();

// Within the platform layer, for the window (window.cpp):
struct SDL_Window;
// Picks the path for the window, once, and sets it up. False when the window
// can show nothing at all.
bool OpenPresentation(SDL_Window* window);
// Hands the 800 x 600 RGB565 picture to the path, which draws it into the
// window's pixels while it is fresh in the cache, for ShowPicture to send.
// changedSpans, when known, marks the spans of picture rows (FinishFrame in
// frame_drawing.h) that differ from the picture prepared before; nothing
// else is then compared or drawn. The picture must stay as it is until
// ShowPicture.
void PreparePicture(const uint16_t* picture, const uint8_t* changedSpans);
// Shows what PreparePicture drew, at the frame's time.
void ShowPicture();
// The window's contents were lost or it changed size: the next frame is drawn whole.
void RedrawWholeWindow();
void ClosePresentation();
