// The mouse as a program sees it: a snapshot per poll of where the pointer is
// on the 800 x 600 picture and which buttons are down, and the text typed
// since the last poll. Like the keyboard, a click shorter than a frame is
// still seen as down at the next poll.
#pragma once
#include <string>

enum MouseButton : int { kMouseLeft = 1, kMouseMiddle = 2, kMouseRight = 4 };

struct MouseSnapshot {
    int x = -1;  // on the picture; -1 when the pointer is outside it
    int y = -1;
    bool inside = false;
    unsigned buttons = 0;  // MouseButton bits
    int wheel = 0;         // notches since the last poll, up positive
};

// Takes a new snapshot; run it after PollKeyboard, which pumps the window's events.
void PollMouse();
const MouseSnapshot& CurrentMouse();
// Text typed since the previous call, in ISO 8859-1 (characters outside it are dropped).
std::string TakeTypedText();
// A program that never takes typed text (the game) says so before the video
// system starts; the window system's table of composed characters is then not
// read, which is some ten milliseconds of every start.
void DoWithoutTypedText();
// The system's pointer over the window: the game hides it, the editor shows it.
void ShowPointer(bool shown);
// A program that asked the player before ending forgets the request to close.
void ForgetQuitRequest();

// Fed by the window's event pump.
void NoteMouseButton(int button, bool down);
void NoteMouseWheel(int notches);
void NoteTypedText(const char* utf8);
// Maps a window point onto the picture, given the window's size.
bool PicturePointOf(int windowX, int windowY, int windowWidth, int windowHeight, int& x, int& y);
