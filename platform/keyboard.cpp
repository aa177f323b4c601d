#include "keyboard.h"

namespace {

struct Keyboard {
    KeySnapshot snapshot;
    bool releaseLatch[256] = {};  // what the previous released test of each code saw
    // Fed by the window's event pump between polls.
    bool down[256] = {};
    bool pressedSincePoll[256] = {};
    bool controllerDown[256] = {};
    KeySource source = WindowKeySource;
    EventPump pump = nullptr;
};

Keyboard keyboard;

bool ValidCode(int code) { return code >= 0 && code < 256; }

}  // namespace

int InitKeyboard() { return 1; }
int InitMouse() { return 1; }
void ShutdownKeyboard() {
    KeySource source = keyboard.source;
    keyboard = Keyboard{};
    keyboard.source = source;
}
void ShutdownMouse() {}

void SetKeySource(KeySource source) { keyboard.source = source ? source : WindowKeySource; }

void PollKeyboard() {
    KeySnapshot next;
    keyboard.source(next);
    keyboard.snapshot = next;
}

bool KeyHeld(int code) { return ValidCode(code) && keyboard.snapshot.held[code]; }

bool KeyReleased(int code) {
    if (!ValidCode(code)) return false;
    bool held = keyboard.snapshot.held[code];
    bool released = !held && keyboard.releaseLatch[code];
    keyboard.releaseLatch[code] = held;
    return released;
}

const KeySnapshot& CurrentKeys() { return keyboard.snapshot; }

void NoteKeyDown(int code) {
    if (!ValidCode(code)) return;
    keyboard.down[code] = true;
    keyboard.pressedSincePoll[code] = true;
}

void NoteKeyUp(int code) {
    if (ValidCode(code)) keyboard.down[code] = false;
}

void NoteControllerKeys(const bool held[256]) {
    for (int code = 0; code < 256; ++code) {
        if (held[code] && !keyboard.controllerDown[code]) keyboard.pressedSincePoll[code] = true;
        keyboard.controllerDown[code] = held[code];
    }
}

void SetEventPump(EventPump pump) { keyboard.pump = pump; }

void WindowKeySource(KeySnapshot& snapshot) {
    if (keyboard.pump) keyboard.pump();
    for (int code = 0; code < 256; ++code) {
        snapshot.held[code] = keyboard.down[code] || keyboard.controllerDown[code] || keyboard.pressedSincePoll[code];
        keyboard.pressedSincePoll[code] = false;
    }
}
