// The released test the screens share: once per key-up, by a latch per code
// that only a test of that code moves.
#include <gtest/gtest.h>

#include <vector>

#include "shell/program.h"
#include "shell/frame_input.h"

namespace {

FrameInput Holding(std::vector<int> codes) {
    FrameInput input;
    for (int code : codes) input.keys.held[code] = true;
    return input;
}

TEST(ReleaseLatches, ReleasedFiresOnceInTheFirstFrameWithTheKeyUp) {
    ReleaseLatches latches;
    std::vector<bool> released;
    for (const FrameInput& input : {Holding({kKeyReturn}), Holding({kKeyReturn}), Holding({kKeyReturn}), Holding({}),
                                    Holding({}), Holding({kKeyReturn}), Holding({})})
        released.push_back(KeyReleased(latches, input, kKeyReturn));
    EXPECT_EQ(released, (std::vector<bool>{false, false, false, true, false, false, true}));
}

TEST(ReleaseLatches, ReleasedNeedsAPreviousTestThatSawTheKeyDown) {
    // The latch is moved by the test itself: a press and release between two
    // tests of that code is never reported.
    struct Frame {
        FrameInput input;
        bool tested, released;
    };
    const Frame frames[] = {{Holding({kKeyEscape}), false, false}, {Holding({}), true, false}, {Holding({}), true, false}};
    ReleaseLatches latches;
    for (const Frame& frame : frames) {
        if (!frame.tested) continue;
        EXPECT_EQ(KeyReleased(latches, frame.input, kKeyEscape), frame.released);
    }
}

TEST(ReleaseLatches, LatchesArePerCodeAndOnlyATestMovesOne) {
    ReleaseLatches latches;
    FrameInput first = Holding({kKeyLeft, kKeyPageUp}), second = Holding({kKeyPageUp}), third = Holding({});
    EXPECT_FALSE(KeyReleased(latches, first, kKeyPageUp));
    EXPECT_FALSE(KeyReleased(latches, first, kKeyPageDown));
    EXPECT_FALSE(KeyReleased(latches, second, kKeyPageUp));
    EXPECT_TRUE(KeyReleased(latches, third, kKeyPageUp));
    EXPECT_FALSE(KeyReleased(latches, third, kKeyLeft));  // Left was never tested held
    // A key held at one test, let go in frames where it is not tested, is
    // still released at its next test, however late.
    EXPECT_FALSE(KeyReleased(latches, Holding({kKeyEscape}), kKeyEscape));
    EXPECT_TRUE(KeyReleased(latches, third, kKeyEscape));
    EXPECT_FALSE(KeyReleased(latches, third, 999));
    EXPECT_FALSE(KeyReleased(latches, third, -1));
}

}  // namespace
