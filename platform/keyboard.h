// The keyboard as the game sees it: the game's own scan codes, and a
// snapshot of the codes held at one poll. Polls are taken by PollInput
// (input.h), which merges the game controllers' codes into the same snapshot.
#pragma once
#include <cstdint>
#include <string>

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
    kKeyOptions = 24, // O and a controller's Y: the options menu
    // Not a key: the window lost the focus or was minimised. Seen held in
    // exactly one snapshot, the first after it happened.
    kKeyFocusLost = 255,
    // Keys only the editor reads.
    kKeyTab = 15,
    kKeyBackspace = 14,
    kKeyControl = 29,
    kKeyShift = 42,
    kKeyF1 = 59,
    kKeyF2 = 60,
    kKeyF5 = 63,
    kKeyF6 = 64,
    kKeyF7 = 65,
    kKeyDelete = 211,
    kKeyHome = 199,  // Home and End only edit typed text
    kKeyEnd = 207,
    kKeyA = 100,  // the letters A..Z follow in order
};

constexpr int kKeyCodeCount = 256;

struct KeySnapshot {
    bool held[kKeyCodeCount] = {};
};

// One step of typing, in the order the keyboard gave them: a key that edits a
// line of text, pressed or repeating while held, or text typed.
struct TypingStep {
    int key = 0;          // kKeyBackspace, kKeyLeft, kKeyHome, kKeyReturn ...; 0 for text
    bool repeat = false;  // the key's repeat while it is held
    std::string text;     // the text typed, ISO 8859-1, when key is 0
};
