// The mouse as a program sees it: where the pointer is on the 800 x 600
// picture and which buttons are down, taken with each poll (input.h). Like
// the keyboard, a click shorter than a frame is still seen as down at the
// next poll.
#pragma once

enum MouseButton : int { kMouseLeft = 1, kMouseMiddle = 2, kMouseRight = 4 };

struct MouseSnapshot {
    int x = -1;  // on the picture; -1 when the pointer is outside it
    int y = -1;
    bool inside = false;
    unsigned buttons = 0;  // MouseButton bits
    int wheel = 0;         // notches since the last poll, up positive
    // The player moved the pointer on the picture since the last poll: its
    // place changed there and on the screen. A window switched to full screen
    // under a resting pointer moves it on the picture alone.
    bool moved = false;
};

// A program that never takes typed text (the game) says so before the video
// system starts; the window system's table of composed characters is then not
// read, which is some ten milliseconds of every start.
void DoWithoutTypedText();
// The system's pointer over the window: the game hides it, the editor shows it.
void ShowPointer(bool shown);
// Maps a window point onto the picture, given the window's size.
bool PicturePointOf(int windowX, int windowY, int windowWidth, int windowHeight, int& x, int& y);
