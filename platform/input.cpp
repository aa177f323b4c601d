/*
 * Turns each frame's window events into one FrameInput: Poll pumps the events, takes the game,
 * menu and plain key snapshots, and measures each against its own snapshot from the previous poll
 * to find what was pressed and let go, then keeps the new ones for next time. A key script stands
 * in for all three snapshots, so scripted and real polls share those previous snapshots.
 * ForgetPolls clears them.
 */
#include "input.h"

#include <algorithm>
#include <iterator>

#include "event_pump.h"

namespace {

// The keys of the previous poll, whoever took it: what pressed and released
// are measured against.
KeySnapshot heldBefore;
KeySnapshot plainHeldBefore;
KeySnapshot menuHeldBefore;

void Compare(const KeySnapshot& now, const KeySnapshot& before, bool pressed[], bool released[]) {
    for (int code = 0; code < kKeyCodeCount; ++code) {
        pressed[code] = now.held[code] && !before.held[code];
        released[code] = !now.held[code] && before.held[code];
    }
}

FrameInput Poll(const KeySnapshot* scripted) {
    WatchMenuKeys();
    PumpWindowEvents();
    FrameInput input;
    // Both snapshots are taken even under a script, whose keys then replace them.
    KeySnapshot window = TakeKeySnapshot();
    KeySnapshot menus = TakeMenuKeySnapshot();
    // A key script names game codes: its menus see the same codes.
    input.keys = scripted ? *scripted : window;
    input.menuKeys = scripted ? *scripted : menus;
    Compare(input.keys, heldBefore, input.pressed, input.released);
    Compare(input.menuKeys, menuHeldBefore, input.menuPressed, input.menuReleased);
    heldBefore = input.keys;
    KeySnapshot plain = TakePlainKeySnapshot();
    input.plainKeys = scripted ? *scripted : plain;
    Compare(input.plainKeys, plainHeldBefore, input.plainPressed, input.plainReleased);
    plainHeldBefore = input.plainKeys;
    menuHeldBefore = input.menuKeys;
    input.quitRequested = TakeQuitRequest();
    input.mouse = TakeMouseSnapshot();
    input.typing = TakeTyping();
    for (const TypingStep& step : input.typing) input.typed += step.text;
    input.keyName = TakeKeyName();
    input.padButtonName = TakePadButtonName();
    input.muteToggled = TakeMuteToggled();
    return input;
}

}  // namespace

FrameInput PollInput() { return Poll(nullptr); }

FrameInput PollScriptedInput(const KeySnapshot& keys) { return Poll(&keys); }

FrameInput ForMenus(const FrameInput& input) {
    FrameInput menus = input;
    menus.keys = input.menuKeys;
    std::copy(std::begin(input.menuPressed), std::end(input.menuPressed), menus.pressed);
    std::copy(std::begin(input.menuReleased), std::end(input.menuReleased), menus.released);
    return menus;
}

// Undoes the comparison: a key held now and not just pressed, or one just let go, was held before;
// a key pressed at this poll gives false, one released gives true.
KeySnapshot HeldBefore(const FrameInput& input) {
    KeySnapshot before;
    for (int code = 0; code < kKeyCodeCount; ++code)
        before.held[code] = (input.keys.held[code] && !input.pressed[code]) || input.released[code];
    return before;
}

// After this the next poll counts every held key as pressed.
void ForgetPolls() {
    heldBefore = KeySnapshot{};
    plainHeldBefore = KeySnapshot{};
    menuHeldBefore = KeySnapshot{};
}
