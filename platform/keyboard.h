// The keyboard as the game sees it: a snapshot of held keys per poll, by the
// game's own scan codes, and a released test that fires once per key-up.
#pragma once
#include <cstdint>

enum KeyCode : int {
    kKeyEscape = 1,
    kKeyReturn = 28,
    kKeySpace = 57,
    kKeyUp = 200,
    kKeyPageUp = 201,
    kKeyLeft = 203,
    kKeyRight = 205,
    kKeyDown = 208,
    kKeyPageDown = 209,
    kKeyPause = 197,  // P, Pause and a controller's Guide button
    kKeyMute = 50,    // M; the window turns the sound off and on itself
    // Not a key: the window lost the focus or was minimised. Seen held in
    // exactly one snapshot, the first after it happened.
    kKeyFocusLost = 255,
    // Keys only the editor reads.
    kKeyTab = 15,
    kKeyBackspace = 14,
    kKeyControl = 29,
    kKeyShift = 42,
    kKeyF2 = 60,
    kKeyF5 = 63,
    kKeyF6 = 64,
    kKeyF7 = 65,
    kKeyDelete = 211,
    kKeyA = 100,  // the letters A..Z follow in order
};

struct KeySnapshot {
    bool held[256] = {};
};

int InitKeyboard();
int InitMouse();
// Takes a new snapshot from the current key source.
void PollKeyboard();
bool KeyHeld(int code);
// True once, when the key is up and the previous released test of that code saw it down.
bool KeyReleased(int code);
const KeySnapshot& CurrentKeys();
void ShutdownKeyboard();
void ShutdownMouse();

// Where snapshots come from: the window by default, a script in the replay tool.
using KeySource = void (*)(KeySnapshot& snapshot);
void SetKeySource(KeySource source);
// The window's own source; fed by the event pump with a latch per key so that
// a tap shorter than a frame is still seen as held at the next poll.
void WindowKeySource(KeySnapshot& snapshot);
void NoteKeyDown(int code);
// The window's event pump, run before each snapshot is taken from the window.
using EventPump = void (*)();
void SetEventPump(EventPump pump);
void NoteKeyUp(int code);
// Every code the game controllers hold now, merged with the keyboard's: a code
// held by either is held, and a press shorter than a frame latches the same way.
void NoteControllerKeys(const bool held[256]);
