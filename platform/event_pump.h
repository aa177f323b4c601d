// Inside the platform: what the window's event pump feeds and what PollInput
// takes from it. The keyboard, the controllers, the mouse and the window
// each keep their part between polls (a key tapped between two polls is
// held at the next one); PollInput takes all of it at once.
#pragma once
#include <string>
#include <vector>

#include "keyboard.h"
#include "mouse.h"

// Reads every waiting event of the window and the controllers.
void PumpWindowEvents();

// A key by the game's bindings (see key_bindings.h)...
void NoteKeyDown(int code);
void NoteKeyUp(int code);
// ... and the same key as itself, whatever it is bound to: what the editor's
// shortcuts are read from.
void NotePlainKeyDown(int code);
void NotePlainKeyUp(int code);
// Every key of the keyboard let go, by its game and its menu code alike.
void NoteEveryKeyUp();
// Every code the game controllers hold now: a code held by the keyboard or a
// controller is held, and a press shorter than a frame latches the same way.
void NoteControllerKeys(const bool held[kKeyCodeCount]);
void NoteMouseButton(int button, bool down);
void NoteMouseWheel(int notches);
void NoteTypedText(const char* utf8);
// A press or repeat of a key that edits typed text, in order among the text.
void NoteTypingKey(int code, bool repeat);
// The name of a key or button pressed, and a turn of the mute key.
void NoteKeyName(const char* name);
void NotePadButtonName(const char* name);
void NoteMuteToggled();

// From now on notes the keys by their menu codes too, as SDL queues them;
// once SDL's events run (before, there are none to see).
void WatchMenuKeys();

// Each gives what was fed since the previous call and starts afresh.
KeySnapshot TakeKeySnapshot();
KeySnapshot TakePlainKeySnapshot();
// The keys as menus take them (MenuCodeOfScancode), the controllers' too.
KeySnapshot TakeMenuKeySnapshot();
MouseSnapshot TakeMouseSnapshot();
// The text typed and the keys that edit it, in order (TypingStep).
std::vector<TypingStep> TakeTyping();
bool TakeQuitRequest();
std::string TakeKeyName();
std::string TakePadButtonName();
bool TakeMuteToggled();

// Back to nothing held or noted, as at start; called by ShutdownPlatform.
void ShutdownKeyboard();
void ShutdownMouse();
void ForgetPolls();
