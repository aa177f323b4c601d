// The keyboard as PollInput gives it: a key tapped between two polls is held
// in one, what was pressed and let go is measured against the previous poll
// whoever took it, a key script takes the keyboard's place, and a request to
// close is seen by one poll.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/event_pump.h"
#include "platform/input.h"
#include "platform/key_bindings.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace {

struct FreshKeyboard : testing::Test {
    // Both the keyboard's held keys and the record of the previous poll are reset, so this test's
    // edges do not depend on another test's last poll.
    void SetUp() override {
        ShutdownKeyboard();
        ForgetPolls();
    }
};

KeySnapshot Holding(std::vector<int> codes) {
    // Only the listed codes are set; every other key keeps a default-built snapshot's state.
    KeySnapshot keys;
    for (int code : codes) keys.held[code] = true;
    return keys;
}

TEST_F(FreshKeyboard, ATapBetweenTwoPollsStillCountsAsHeldOnce) {
    NoteKeyDown(kKeySpace);
    NoteKeyUp(kKeySpace);
    // A down and an up noted before the same poll still show the key held in that poll, and only
    // in that one.
    EXPECT_TRUE(PollInput().keys.held[kKeySpace]);
    EXPECT_FALSE(PollInput().keys.held[kKeySpace]);
    NoteKeyDown(kKeyRight);
    PollInput();
    // The first poll after the key goes down already holds it; this second poll checks that it
    // stays held while no key-up has been noted.
    EXPECT_TRUE(PollInput().keys.held[kKeyRight]);  // still down: held at every poll
    NoteKeyUp(kKeyRight);
    EXPECT_FALSE(PollInput().keys.held[kKeyRight]);
}

TEST_F(FreshKeyboard, PressedAndReleasedAreMeasuredAgainstThePreviousPoll) {
    struct Case {
        const char* name;
        std::vector<int> down, up;  // noted before the poll
        bool held, pressed, released;
    };
    // The cases run in order and each depends on the poll before it. After the tap case held
    // Return, the next poll reports it released though no key-up was noted then.
    const Case cases[] = {
        {"pressed", {kKeyReturn}, {}, true, true, false},
        {"still held", {}, {}, true, false, false},
        {"let go", {}, {kKeyReturn}, false, false, true},
        {"still up", {}, {}, false, false, false},
        {"tapped between polls", {kKeyReturn}, {kKeyReturn}, true, true, false},
        {"after the tap", {}, {}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int code : c.down) NoteKeyDown(code);
        for (int code : c.up) NoteKeyUp(code);
        FrameInput input = PollInput();
        EXPECT_EQ(input.keys.held[kKeyReturn], c.held);
        EXPECT_EQ(input.pressed[kKeyReturn], c.pressed);
        EXPECT_EQ(input.released[kKeyReturn], c.released);
        // HeldBefore gives back the previous poll's held state from this poll's held, pressed and
        // released flags.
        KeySnapshot before = HeldBefore(input);
        // A key that changed since the last poll was held before exactly when it is not held now.
        // For let go, held is false and released true, so before is true; for pressed, held and
        // pressed are true, so before is false.
        EXPECT_EQ(before.held[kKeyReturn], c.held != (c.pressed || c.released));
    }
}

TEST_F(FreshKeyboard, AScriptsKeysTakeTheKeyboardsPlaceAndEdgesFollowTheScript) {
    NoteKeyDown(kKeyLeft);  // the keyboard's own keys are not seen
    // Left, noted on the keyboard, is not seen, and PageUp counts as pressed because no earlier
    // poll held it.
    FrameInput first = PollScriptedInput(Holding({kKeyRight, kKeyPageUp}));
    EXPECT_FALSE(first.keys.held[kKeyLeft]);
    EXPECT_TRUE(first.keys.held[kKeyRight]);
    EXPECT_TRUE(first.pressed[kKeyPageUp]);
    // Right is held in both scripted polls, so it is not pressed again, while PageUp, dropped from
    // the script, is released.
    FrameInput second = PollScriptedInput(Holding({kKeyRight}));
    EXPECT_FALSE(second.pressed[kKeyRight]);
    EXPECT_TRUE(second.released[kKeyPageUp]);
    // The window's poll after a scripted one is measured against the script's keys.
    FrameInput window = PollInput();
    EXPECT_TRUE(window.pressed[kKeyLeft]);
    EXPECT_TRUE(window.released[kKeyRight]);
}

TEST(WindowInput, ACloseRequestIsSeenByOnePoll) {
    ASSERT_EQ(InitSpriteService(), 1);
    // The first poll takes whatever events are already waiting, so the pushed quit is the only
    // close request that follows.
    PollInput();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // The flag is set by the poll that takes the SDL_QUIT event and cleared in the next poll.
    EXPECT_TRUE(PollInput().quitRequested);
    EXPECT_FALSE(PollInput().quitRequested);
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_TRUE(PollScriptedInput(KeySnapshot{}).quitRequested);  // a script does not hide it
    ShutdownPlatform();
}

// Builds a key event the way the platform layer would receive it. The key code comes from the scan
// code through the current layout, and left Ctrl is set as the modifier when control is true.
void PushKey(SDL_Scancode scancode, bool down, bool control) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = control ? KMOD_LCTRL : KMOD_NONE;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Relies on the codes kKeyA to kKeyZ running in alphabetical order: Letter('O') is kKeyA + 14.
constexpr int Letter(char c) { return kKeyA + (c - 'A'); }

// True when any game key's name maps to this code.
bool IsGameCode(int code) {
    for (const std::string& name : GameKeyNames())
        if (GameCodeOfName(name) == code) return true;
    return false;
}

// The editor reads its shortcuts from the keys as themselves: whatever the
// game's bindings make of a key (O opens the game's options), the editor
// sees the key it is, and the game still sees what the key is bound to.
TEST(WindowInput, TheEditorsShortcutsReachItWhateverTheGameBindsTheirKeysTo) {
    ASSERT_EQ(InitSpriteService(), 1);
    // Shortcuts on M or a key bound to mute toggle the sound, so the mute state is saved here and
    // put back at the end.
    const bool mutedBefore = SoundMuted();
    struct Bindings {
        const char* name;
        std::vector<KeyBindingLine> lines;
    };
    const Bindings bindingSets[] = {
        {"the usual keys: O options, P pause, M mute", {}},
        {"options on E", {{"options", "E"}}},
        {"options on S and Z", {{"options", "S, Z"}}},
        {"jump on N, enter on I, up on Y", {{"jump", "N"}, {"enter", "I, Return"}, {"up", "Y, Up"}}},
        {"escape on Q, pause on G, previous level on Delete", {{"escape", "Q"}, {"pause", "G"}, {"previous_level", "Delete"}}},
        {"left on Tab, right on Backspace, next level on F6", {{"left", "Tab, Left"}, {"right", "Backspace, Right"}, {"next_level", "F6"}}},
        {"mute on F1, options on F2", {{"mute", "F1"}, {"options", "F2"}}},
    };
    struct Shortcut {
        const char* name;
        SDL_Scancode scancode;
        bool control;
        int code;  // what the editor must see
    };
    const Shortcut shortcuts[] = {
        {"Ctrl+O open", SDL_SCANCODE_O, true, Letter('O')},
        {"Ctrl+S save", SDL_SCANCODE_S, true, Letter('S')},
        {"Ctrl+Z undo", SDL_SCANCODE_Z, true, Letter('Z')},
        {"Ctrl+Y redo", SDL_SCANCODE_Y, true, Letter('Y')},
        {"Ctrl+N new", SDL_SCANCODE_N, true, Letter('N')},
        {"Ctrl+E export", SDL_SCANCODE_E, true, Letter('E')},
        {"Ctrl+I import", SDL_SCANCODE_I, true, Letter('I')},
        {"E eraser", SDL_SCANCODE_E, false, Letter('E')},
        {"G grid", SDL_SCANCODE_G, false, Letter('G')},
        {"Delete", SDL_SCANCODE_DELETE, false, kKeyDelete},
        {"F1 help", SDL_SCANCODE_F1, false, kKeyF1},
        {"F2 header", SDL_SCANCODE_F2, false, kKeyF2},
        {"F5 test-play", SDL_SCANCODE_F5, false, kKeyF5},
        {"F6 prove", SDL_SCANCODE_F6, false, kKeyF6},
        {"F7 traps", SDL_SCANCODE_F7, false, kKeyF7},
        {"Escape", SDL_SCANCODE_ESCAPE, false, kKeyEscape},
        {"Return", SDL_SCANCODE_RETURN, false, kKeyReturn},
        {"Keypad Enter", SDL_SCANCODE_KP_ENTER, false, kKeyReturn},
        {"Up", SDL_SCANCODE_UP, false, kKeyUp},
        {"Ctrl+Down moves a level", SDL_SCANCODE_DOWN, true, kKeyDown},
        {"Left", SDL_SCANCODE_LEFT, false, kKeyLeft},
        {"Right", SDL_SCANCODE_RIGHT, false, kKeyRight},
        {"Tab", SDL_SCANCODE_TAB, false, kKeyTab},
        {"Backspace", SDL_SCANCODE_BACKSPACE, false, kKeyBackspace},
        {"Page Up", SDL_SCANCODE_PAGEUP, false, kKeyPageUp},
        {"Page Down", SDL_SCANCODE_PAGEDOWN, false, kKeyPageDown},
    };
    for (const Bindings& bindings : bindingSets) {
        SCOPED_TRACE(bindings.name);
        std::vector<KeyBindingLine> lines = bindings.lines;
        // The table gives no line numbers, so the lines are numbered from 1 in order before
        // binding.
        for (size_t i = 0; i < lines.size(); ++i) lines[i].line = int(i) + 1;
        ASSERT_EQ(BindKeys(lines), std::vector<std::string>{});
        for (const Shortcut& shortcut : shortcuts) {
            SCOPED_TRACE(shortcut.name);
            // This poll clears edges left by the previous shortcut, so the next poll reports only
            // this one.
            PollInput();
            // The code is read before any event is pushed, so it reflects the bindings alone.
            const int gameCode = GameCodeOfScancode(shortcut.scancode);
            // Ctrl goes down before the key and comes up after it; the key's own events carry left
            // Ctrl as their modifier.
            if (shortcut.control) PushKey(SDL_SCANCODE_LCTRL, true, true);
            PushKey(shortcut.scancode, true, shortcut.control);
            FrameInput input = PollInput();
            EXPECT_TRUE(input.plainKeys.held[shortcut.code]);
            EXPECT_TRUE(input.plainPressed[shortcut.code]);
            // The plain snapshot holds Control exactly for the Ctrl shortcuts.
            EXPECT_EQ(input.plainKeys.held[kKeyControl], shortcut.control);
            // The game's keys are as they were: a bound key gives its game key alone.
            if (gameCode == kKeyMute) {
                // A key bound to mute is checked through muteToggled rather than through a pressed
                // code.
                EXPECT_TRUE(input.muteToggled);
            } else if (gameCode >= 0) {
                EXPECT_TRUE(input.pressed[gameCode]);
                if (gameCode != shortcut.code) {
                    // When the binding gives another code, the key's own code must not show up in
                    // the game's snapshot.
                    EXPECT_FALSE(input.keys.held[shortcut.code]);
                }
            } else if (!IsGameCode(shortcut.code)) {
                EXPECT_TRUE(input.pressed[shortcut.code]);  // a letter or one of the editor's keys
            }
            PushKey(shortcut.scancode, false, shortcut.control);
            if (shortcut.control) PushKey(SDL_SCANCODE_LCTRL, false, false);
            input = PollInput();
            EXPECT_FALSE(input.plainKeys.held[shortcut.code]);
            // The release poll must report the key released in the plain snapshot as well.
            EXPECT_TRUE(input.plainReleased[shortcut.code]);
        }
    }
    BindKeys({});
    // Unbinding first and then restoring the mute state leaves sound and keys as they were before
    // the test.
    SetSoundMuted(mutedBefore);
    ShutdownPlatform();
}

// A key-down as the keyboard repeats it while the key is held, or with Alt.
void PushKeyDown(SDL_Scancode scancode, bool repeat, Uint16 modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    // repeat marks a key-down that comes while the key is held; modifiers allows Alt, which
    // PushKey cannot set.
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // SDL_strlcpy cuts the text to the event's fixed buffer and always ends it with a terminator.
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushTap(SDL_Scancode scancode) {
    PushKey(scancode, true, false);
    PushKey(scancode, false, false);
}

std::string Described(const std::vector<TypingStep>& steps) {
    std::string text;
    for (const TypingStep& step : steps) {
        // A key step prints as its number, followed by r when it is a repeat. A text step prints
        // its text in quotes, so a failure shows the whole sequence readably.
        text += step.key ? std::to_string(step.key) + (step.repeat ? "r" : "") : "'" + step.text + "'";
        text += " ";
    }
    return text;
}

TypingStep Key(int code, bool repeat = false) { return TypingStep{code, repeat, {}}; }
// A key of 0 marks a text step; Described tells key steps from text steps by that.
TypingStep Typed(const char* latin1) { return TypingStep{0, false, latin1}; }

// Keys typed faster than the frames come: every press and repeat of a key
// that edits text reaches the poll in order among the typed text, where
// the snapshots hold the key once; the game's keys are what they were.
TEST(WindowInput, EveryEditingKeyTypedBetweenTwoPollsReachesThePollInOrder) {
    ASSERT_EQ(InitSpriteService(), 1);
    struct Case {
        const char* name;
        void (*push)();
        std::vector<TypingStep> steps;
    };
    const Case cases[] = {
        {"twelve quick Backspaces",
         [] {
             // Twelve press-and-release pairs before one poll must give twelve Backspace steps,
             // not one.
             for (int i = 0; i < 12; ++i) PushTap(SDL_SCANCODE_BACKSPACE);
         },
         std::vector<TypingStep>(12, Key(kKeyBackspace))},
        {"Backspace held, repeating",
         [] {
             PushKey(SDL_SCANCODE_BACKSPACE, true, false);
             for (int i = 0; i < 11; ++i) PushKeyDown(SDL_SCANCODE_BACKSPACE, true, KMOD_NONE);
             PushKey(SDL_SCANCODE_BACKSPACE, false, false);
         },
         [] {
             // The first key-down is not a repeat and the eleven after it are, giving twelve steps
             // in all.
             std::vector<TypingStep> steps(12, Key(kKeyBackspace, true));
             steps[0].repeat = false;
             return steps;
         }()},
        {"text and keys between",
         [] {
             PushText("ab");
             PushTap(SDL_SCANCODE_LEFT);
             PushTap(SDL_SCANCODE_BACKSPACE);
             PushText("c");
             // Two text events with no key between them come out as one step, cd, and not as two.
             PushText("d");
             PushTap(SDL_SCANCODE_HOME);
             PushTap(SDL_SCANCODE_DELETE);
             PushTap(SDL_SCANCODE_END);
             PushTap(SDL_SCANCODE_RIGHT);
             PushTap(SDL_SCANCODE_TAB);
             PushTap(SDL_SCANCODE_UP);
             PushTap(SDL_SCANCODE_DOWN);
             PushTap(SDL_SCANCODE_KP_ENTER);
             PushTap(SDL_SCANCODE_RETURN);
         },
         {Typed("ab"), Key(kKeyLeft), Key(kKeyBackspace), Typed("cd"), Key(kKeyHome), Key(kKeyDelete), Key(kKeyEnd),
          Key(kKeyRight), Key(kKeyTab), Key(kKeyUp), Key(kKeyDown), Key(kKeyReturn), Key(kKeyReturn)}},
        {"UTF-8 typed, ISO 8859-1 taken",
         [] { PushText("B\xC3\xA4r \xE2\x82\xAC"); },  // "Bär €": the euro sign has no place in ISO 8859-1
         {Typed("B\xE4r ")}},
        {"the shortcuts, Escape and the window's own keys are no typing",
         [] {
             // Only the final plain Return gives a step; Escape, F2, a bare letter, F11 and
             // Alt+Return give none, and the letter's text would arrive only as a text event.
             PushTap(SDL_SCANCODE_ESCAPE);
             PushTap(SDL_SCANCODE_F2);
             PushTap(SDL_SCANCODE_A);
             PushTap(SDL_SCANCODE_F11);
             PushKeyDown(SDL_SCANCODE_RETURN, false, KMOD_LALT);
             PushKey(SDL_SCANCODE_RETURN, false, false);
             PushTap(SDL_SCANCODE_RETURN);
         },
         {Key(kKeyReturn)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PollInput();
        // The poll before the push clears earlier events, so the next poll sees only this case's
        // events.
        c.push();
        const FrameInput input = PollInput();
        EXPECT_EQ(Described(input.typing), Described(c.steps));
        std::string typed;
        // typed must equal the text of all steps joined in order.
        for (const TypingStep& step : c.steps) typed += step.text;
        EXPECT_EQ(input.typed, typed);
        // Steps are reported by one poll only and are not repeated in the next.
        EXPECT_TRUE(PollInput().typing.empty());
    }
    // The snapshots hold a key once however often it came: play is as it was.
    PollInput();
    // Twelve taps between two polls show Left held and pressed once in this poll, while typing
    // would have listed every tap.
    for (int i = 0; i < 12; ++i) PushTap(SDL_SCANCODE_LEFT);
    const FrameInput input = PollInput();
    EXPECT_TRUE(input.keys.held[kKeyLeft]);
    EXPECT_TRUE(input.pressed[kKeyLeft]);
    EXPECT_TRUE(input.plainPressed[kKeyLeft]);
    const FrameInput after = PollInput();
    // The next poll sees Left released and not pressed again, just as after a single tap.
    EXPECT_FALSE(after.keys.held[kKeyLeft]);
    EXPECT_TRUE(after.released[kKeyLeft]);
    EXPECT_FALSE(after.pressed[kKeyLeft]);
    ShutdownPlatform();
}

}  // namespace
