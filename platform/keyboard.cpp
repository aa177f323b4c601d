#include <utility>
#include <vector>

#include <SDL.h>

#include "event_pump.h"
#include "key_bindings.h"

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
    // The same keys by their menu codes (MenuCodeOfScancode).
    bool menuDown[kKeyCodeCount] = {};
    bool menuPressedSincePoll[kKeyCodeCount] = {};
    bool watchingMenuKeys = false;
    std::string keyName;
    std::string padButtonName;
    bool muteToggled = false;
    std::vector<TypingStep> typing;
};

Keyboard keyboard;

bool ValidCode(int code) { return code >= 0 && code < kKeyCodeCount; }

void NoteMenuKey(int code, bool down) {
    if (!ValidCode(code)) return;
    keyboard.menuDown[code] = down;
    if (down) keyboard.menuPressedSincePoll[code] = true;
}

// Sees every event as SDL queues it, before the window's pump takes it, and
// notes the keys by their menu codes as the pump notes them by their game
// codes: the same keys let go on leaving the window, none of the window's
// own keys (F11, Alt+Return) or the mute key.
int SDLCALL WatchMenuKey(void*, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN || event->type == SDL_KEYUP) {
        const SDL_Keysym& key = event->key.keysym;
        bool alt = key.mod & KMOD_ALT;
        bool windowKey = key.sym == SDLK_F11 || (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER));
        int code = MenuCodeOfScancode(key.scancode);
        if (event->type == SDL_KEYUP) NoteMenuKey(code, false);
        else if (!windowKey && code != kKeyMute) NoteMenuKey(code, true);
    } else if (event->type == SDL_WINDOWEVENT) {
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            for (int code = 0; code < kKeyCodeCount; ++code) keyboard.menuDown[code] = false;
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST || event->window.event == SDL_WINDOWEVENT_MINIMIZED) {
            NoteMenuKey(kKeyFocusLost, true);
            NoteMenuKey(kKeyFocusLost, false);
        }
    }
    return 1;
}

}  // namespace

void ShutdownKeyboard() {
    if (keyboard.watchingMenuKeys) SDL_DelEventWatch(WatchMenuKey, nullptr);
    keyboard = Keyboard{};
}

void WatchMenuKeys() {
    // SDL forgets its watches when its events stop; ShutdownKeyboard comes first.
    if (keyboard.watchingMenuKeys || !SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_AddEventWatch(WatchMenuKey, nullptr);
    keyboard.watchingMenuKeys = true;
}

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

void NoteEveryKeyUp() {
    for (int code = 0; code < kKeyCodeCount; ++code) {
        keyboard.game.down[code] = false;
        keyboard.plain.down[code] = false;
        keyboard.menuDown[code] = false;
    }
}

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

KeySnapshot TakeMenuKeySnapshot() {
    KeySnapshot snapshot;
    for (int code = 0; code < kKeyCodeCount; ++code) {
        snapshot.held[code] =
            keyboard.menuDown[code] || keyboard.controllerDown[code] || keyboard.menuPressedSincePoll[code];
        keyboard.menuPressedSincePoll[code] = false;
    }
    return snapshot;
}

void NoteKeyName(const char* name) {
    if (keyboard.keyName.empty() && name) keyboard.keyName = SettingsKeyName(name);
}

void NotePadButtonName(const char* name) {
    if (keyboard.padButtonName.empty() && name) keyboard.padButtonName = name;
}

void NoteTypedText(const char* utf8) {
    std::string latin1;
    // UTF-8 to ISO 8859-1: one- and two-byte sequences up to U+00FF.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        if (*p < 0x80) {
            latin1 += char(*p++);
        } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            unsigned code = unsigned(*p & 0x1F) << 6 | unsigned(p[1] & 0x3F);
            if (code <= 0xFF) latin1 += char(code);
            p += 2;
        } else {
            ++p;
            while ((*p & 0xC0) == 0x80) ++p;
        }
    }
    if (latin1.empty()) return;
    std::vector<TypingStep>& typing = keyboard.typing;
    if (!typing.empty() && typing.back().key == 0) typing.back().text += latin1;
    else typing.push_back(TypingStep{0, false, latin1});
}

void NoteTypingKey(int code, bool repeat) {
    if (ValidCode(code)) keyboard.typing.push_back(TypingStep{code, repeat, {}});
}

void NoteMuteToggled() { keyboard.muteToggled = !keyboard.muteToggled; }

std::string TakeKeyName() { return std::exchange(keyboard.keyName, std::string()); }
std::string TakePadButtonName() { return std::exchange(keyboard.padButtonName, std::string()); }
bool TakeMuteToggled() { return std::exchange(keyboard.muteToggled, false); }
std::vector<TypingStep> TakeTyping() { return std::exchange(keyboard.typing, {}); }
