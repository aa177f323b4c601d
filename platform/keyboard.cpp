#include <utility>

#include "event_pump.h"

namespace {

// Keys down now, and pressed since the last poll (a tap shorter than a frame).
struct KeysDown {
    bool down[kKeyCodeCount] = {};
    bool pressedSincePoll[kKeyCodeCount] = {};
};

// Fed by the window's event pump between polls: the keys by the game's
// bindings, and the same keys as themselves.
struct Keyboard {
    KeysDown game;
    KeysDown plain;
    bool controllerDown[kKeyCodeCount] = {};
    std::string keyName;
    std::string padButtonName;
    bool muteToggled = false;
};

Keyboard keyboard;

bool ValidCode(int code) { return code >= 0 && code < kKeyCodeCount; }

}  // namespace

void ShutdownKeyboard() { keyboard = Keyboard{}; }

namespace {

void Press(KeysDown& keys, int code) {
    if (!ValidCode(code)) return;
    keys.down[code] = true;
    keys.pressedSincePoll[code] = true;
}

void LetGo(KeysDown& keys, int code) {
    if (ValidCode(code)) keys.down[code] = false;
}

}  // namespace

void NoteKeyDown(int code) { Press(keyboard.game, code); }
void NoteKeyUp(int code) { LetGo(keyboard.game, code); }
void NotePlainKeyDown(int code) { Press(keyboard.plain, code); }
void NotePlainKeyUp(int code) { LetGo(keyboard.plain, code); }

void NoteControllerKeys(const bool held[kKeyCodeCount]) {
    for (int code = 0; code < kKeyCodeCount; ++code) {
        if (held[code] && !keyboard.controllerDown[code]) keyboard.game.pressedSincePoll[code] = true;
        keyboard.controllerDown[code] = held[code];
    }
}

KeySnapshot TakeKeySnapshot() {
    KeySnapshot snapshot;
    KeysDown& game = keyboard.game;
    for (int code = 0; code < kKeyCodeCount; ++code) {
        snapshot.held[code] = game.down[code] || keyboard.controllerDown[code] || game.pressedSincePoll[code];
        game.pressedSincePoll[code] = false;
    }
    return snapshot;
}

KeySnapshot TakePlainKeySnapshot() {
    KeySnapshot snapshot;
    KeysDown& plain = keyboard.plain;
    for (int code = 0; code < kKeyCodeCount; ++code) {
        snapshot.held[code] = plain.down[code] || plain.pressedSincePoll[code];
        plain.pressedSincePoll[code] = false;
    }
    return snapshot;
}

void NoteKeyName(const char* name) {
    if (keyboard.keyName.empty() && name) keyboard.keyName = name;
}

void NotePadButtonName(const char* name) {
    if (keyboard.padButtonName.empty() && name) keyboard.padButtonName = name;
}

void NoteMuteToggled() { keyboard.muteToggled = !keyboard.muteToggled; }

std::string TakeKeyName() { return std::exchange(keyboard.keyName, std::string()); }
std::string TakePadButtonName() { return std::exchange(keyboard.padButtonName, std::string()); }
bool TakeMuteToggled() { return std::exchange(keyboard.muteToggled, false); }
