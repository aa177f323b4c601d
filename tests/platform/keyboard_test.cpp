// The keyboard as PollInput gives it: a key tapped between two polls is held
// in one, what was pressed and let go is measured against the previous poll
// whoever took it, a key script takes the keyboard's place, and a request to
// close is seen by one poll.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/event_pump.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/system.h"

namespace {

struct FreshKeyboard : testing::Test {
    void SetUp() override {
        ShutdownKeyboard();
        ForgetPolls();
    }
};

KeySnapshot Holding(std::vector<int> codes) {
    KeySnapshot keys;
    for (int code : codes) keys.held[code] = true;
    return keys;
}

TEST_F(FreshKeyboard, ATapBetweenTwoPollsStillCountsAsHeldOnce) {
    NoteKeyDown(kKeySpace);
    NoteKeyUp(kKeySpace);
    EXPECT_TRUE(PollInput().keys.held[kKeySpace]);
    EXPECT_FALSE(PollInput().keys.held[kKeySpace]);
    NoteKeyDown(kKeyRight);
    PollInput();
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
        KeySnapshot before = HeldBefore(input);
        EXPECT_EQ(before.held[kKeyReturn], c.held != (c.pressed || c.released));
    }
}

TEST_F(FreshKeyboard, AScriptsKeysTakeTheKeyboardsPlaceAndEdgesFollowTheScript) {
    NoteKeyDown(kKeyLeft);  // the keyboard's own keys are not seen
    FrameInput first = PollScriptedInput(Holding({kKeyRight, kKeyPageUp}));
    EXPECT_FALSE(first.keys.held[kKeyLeft]);
    EXPECT_TRUE(first.keys.held[kKeyRight]);
    EXPECT_TRUE(first.pressed[kKeyPageUp]);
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
    PollInput();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_TRUE(PollInput().quitRequested);
    EXPECT_FALSE(PollInput().quitRequested);
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_TRUE(PollScriptedInput(KeySnapshot{}).quitRequested);  // a script does not hide it
    ShutdownPlatform();
}

}  // namespace
