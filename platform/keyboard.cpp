#include <utility>

#include "event_pump.h"

namespace {

// Fed by the window's event pump between polls.
struct Keyboard {
    bool down[kKeyCodeCount] = {};
    bool pressedSincePoll[kKeyCodeCount] = {};
    bool controllerDown[kKeyCodeCount] = {};
    std::string keyName;
    std::string padButtonName;
    bool muteToggled = false;
};

Keyboard keyboard;

bool ValidCode(int code) { return code >= 0 && code < kKeyCodeCount; }

}  // namespace

void ShutdownKeyboard() { keyboard = Keyboard{}; }

void NoteKeyDown(int code) {
    if (!ValidCode(code)) return;
    keyboard.down[code] = true;
    keyboard.pressedSincePoll[code] = true;
}

void NoteKeyUp(int code) {
    if (ValidCode(code)) keyboard.down[code] = false;
}

void NoteControllerKeys(const bool held[kKeyCodeCount]) {
    for (int code = 0; code < kKeyCodeCount; ++code) {
        if (held[code] && !keyboard.controllerDown[code]) keyboard.pressedSincePoll[code] = true;
        keyboard.controllerDown[code] = held[code];
    }
}

KeySnapshot TakeKeySnapshot() {
    KeySnapshot snapshot;
    for (int code = 0; code < kKeyCodeCount; ++code) {
        snapshot.held[code] = keyboard.down[code] || keyboard.controllerDown[code] || keyboard.pressedSincePoll[code];
        keyboard.pressedSincePoll[code] = false;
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
