#include <gtest/gtest.h>

#include <vector>

#include "platform/keyboard.h"

namespace {

std::vector<std::vector<int>> script;
size_t scriptPoll = 0;

void ScriptSource(KeySnapshot& keys) {
    if (scriptPoll < script.size())
        for (int code : script[scriptPoll]) keys.held[code] = true;
    ++scriptPoll;
}

struct ScriptedKeyboard : testing::Test {
    void Play(std::vector<std::vector<int>> polls) {
        ShutdownKeyboard();
        script = std::move(polls);
        scriptPoll = 0;
        SetKeySource(ScriptSource);
    }
    void TearDown() override { SetKeySource(nullptr); }
};

TEST_F(ScriptedKeyboard, ReleasedFiresOnceInTheFirstFrameWithTheKeyUp) {
    Play({{kKeyReturn}, {kKeyReturn}, {kKeyReturn}, {}, {}, {kKeyReturn}, {}});
    std::vector<bool> released;
    for (int i = 0; i < 7; ++i) {
        PollKeyboard();
        released.push_back(KeyReleased(kKeyReturn));
    }
    EXPECT_EQ(released, (std::vector<bool>{false, false, false, true, false, false, true}));
}

TEST_F(ScriptedKeyboard, ReleasedNeedsAPreviousTestThatSawTheKeyDown) {
    // The latch is updated by the test itself: a press and release between
    // two tests of that code is never reported.
    Play({{kKeyEscape}, {}, {}});
    PollKeyboard();
    PollKeyboard();
    EXPECT_FALSE(KeyReleased(kKeyEscape));
    PollKeyboard();
    EXPECT_FALSE(KeyReleased(kKeyEscape));
}

TEST_F(ScriptedKeyboard, HeldFollowsTheSnapshotAndLatchesArePerCode) {
    Play({{kKeyLeft, kKeyPageUp}, {kKeyPageUp}, {}});
    PollKeyboard();
    EXPECT_TRUE(KeyHeld(kKeyLeft));
    EXPECT_FALSE(KeyReleased(kKeyPageUp));
    EXPECT_FALSE(KeyReleased(kKeyPageDown));
    PollKeyboard();
    EXPECT_FALSE(KeyHeld(kKeyLeft));
    EXPECT_FALSE(KeyReleased(kKeyPageUp));
    PollKeyboard();
    EXPECT_TRUE(KeyReleased(kKeyPageUp));
    EXPECT_FALSE(KeyHeld(999));
    EXPECT_FALSE(KeyReleased(-1));
}

TEST(WindowKeyboard, ATapBetweenTwoPollsStillCountsAsHeldOnce) {
    ShutdownKeyboard();
    SetKeySource(nullptr);
    NoteKeyDown(kKeySpace);
    NoteKeyUp(kKeySpace);
    PollKeyboard();
    EXPECT_TRUE(KeyHeld(kKeySpace));
    PollKeyboard();
    EXPECT_FALSE(KeyHeld(kKeySpace));
    NoteKeyDown(kKeyRight);
    PollKeyboard();
    PollKeyboard();
    EXPECT_TRUE(KeyHeld(kKeyRight));  // still down: held at every poll
    NoteKeyUp(kKeyRight);
    PollKeyboard();
    EXPECT_FALSE(KeyHeld(kKeyRight));
}

}  // namespace
