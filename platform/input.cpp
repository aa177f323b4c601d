#include "input.h"

#include "event_pump.h"

namespace {

// The keys of the previous poll, whoever took it: what pressed and released
// are measured against.
KeySnapshot heldBefore;
KeySnapshot plainHeldBefore;

FrameInput Poll(const KeySnapshot* scripted) {
    PumpWindowEvents();
    FrameInput input;
    KeySnapshot window = TakeKeySnapshot();
    input.keys = scripted ? *scripted : window;
    for (int code = 0; code < kKeyCodeCount; ++code) {
        input.pressed[code] = input.keys.held[code] && !heldBefore.held[code];
        input.released[code] = !input.keys.held[code] && heldBefore.held[code];
    }
    heldBefore = input.keys;
    KeySnapshot plain = TakePlainKeySnapshot();
    input.plainKeys = scripted ? *scripted : plain;
    input.plainKeysBefore = plainHeldBefore;
    plainHeldBefore = input.plainKeys;
    input.quitRequested = TakeQuitRequest();
    input.mouse = TakeMouseSnapshot();
    input.typed = TakeTypedText();
    input.keyName = TakeKeyName();
    input.padButtonName = TakePadButtonName();
    input.muteToggled = TakeMuteToggled();
    return input;
}

}  // namespace

FrameInput PollInput() { return Poll(nullptr); }

FrameInput PollScriptedInput(const KeySnapshot& keys) { return Poll(&keys); }

KeySnapshot HeldBefore(const FrameInput& input) {
    KeySnapshot before;
    for (int code = 0; code < kKeyCodeCount; ++code)
        before.held[code] = (input.keys.held[code] && !input.pressed[code]) || input.released[code];
    return before;
}

void ForgetPolls() {
    heldBefore = KeySnapshot{};
    plainHeldBefore = KeySnapshot{};
}
