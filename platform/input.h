// A frame's input as one value, taken at the platform's edge once a frame:
// the keys and the game controllers' buttons merged into one snapshot, what
// was pressed and let go since the previous poll, the mouse, the text typed
// and whether the window was asked to close. Nothing above the platform
// asks the keyboard or the window anything else.
#pragma once
#include <string>
#include <vector>

#include "keyboard.h"
#include "mouse.h"

struct FrameInput {
    // Held at this poll; a tap shorter than a frame is still held in one poll.
    KeySnapshot keys;
    bool pressed[kKeyCodeCount] = {};   // held now, not at the previous poll
    bool released[kKeyCodeCount] = {};  // held at the previous poll, not now
    // The window was closed (or the process asked to end) since the previous poll.
    bool quitRequested = false;
    // The keyboard's keys as themselves, whatever the game's bindings make of
    // them (O is the letter O even while it opens the game's options): what
    // the editor reads its shortcuts from. Held at this poll, pressed and let
    // go since the previous one; a key script gives its own keys here too.
    KeySnapshot plainKeys;
    bool plainPressed[kKeyCodeCount] = {};
    bool plainReleased[kKeyCodeCount] = {};
    MouseSnapshot mouse;
    std::string typed;  // since the previous poll, in ISO 8859-1
    // The same text with every press and repeat of the keys that edit it
    // (Backspace, Delete, the arrows, Home, End, Tab, Return), in the order
    // they came: twelve Backspaces between two polls are twelve steps here,
    // where the snapshots hold the key once.
    std::vector<TypingStep> typing;
    // The first keyboard key and the first controller button pressed since
    // the previous poll, by the names the settings use ("Space", "a"), bound
    // or not; empty for none. What the options menu binds.
    std::string keyName;
    std::string padButtonName;
    // M was pressed an odd number of times since the previous poll: the sound
    // is to go off or on. The program does it, or takes M for something else.
    bool muteToggled = false;
    // The keys as the menus take them: Return and Keypad Enter, Escape and the
    // arrows give their own codes there whatever they are bound to in play
    // (MenuCodeOfScancode). With the usual keys the same as keys.
    KeySnapshot menuKeys;
    bool menuPressed[kKeyCodeCount] = {};
    bool menuReleased[kKeyCodeCount] = {};
};

// Reads the window's events (the only place they are read) and gives this
// frame's input.
FrameInput PollInput();
// The same poll with a key script's keys in place of the keyboard's and the
// controllers': what the tools and tests play the program with. The window's
// close request, the mouse and the typed text are the window's own.
FrameInput PollScriptedInput(const KeySnapshot& keys);
// The input as a menu reads it: the menus' keys in place of play's.
FrameInput ForMenus(const FrameInput& input);
// What the previous poll held, as this input tells it.
KeySnapshot HeldBefore(const FrameInput& input);
