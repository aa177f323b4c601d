// The screen as the game sees it: the window (window.h) and how frames
// reach it (present_window.h), the window's mode and size (window_setup.h),
// the 800 x 600 RGB565 back buffer in memory (back_buffer.h) and the sprites
// drawn onto it (sprites.h). The platform's own files include the header of
// what they use.
#pragma once
#include "back_buffer.h"
#include "present_window.h"
#include "screen_format.h"
#include "sprites.h"
#include "window.h"
#include "window_setup.h"
