// A whole game steered by a game controller alone: a virtual one, plugged in
// as the program starts, its buttons and stick set before each poll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "flow.h"
#include "platform/gamepad.h"
#include "platform/input.h"

namespace {

struct PadPoll {
    std::vector<PadButton> held;
    int stickX = 0, stickY = 0;
};

struct PadScript {
    std::vector<PadPoll> polls;
    size_t next = 0;
    int pad = -1;
};

// Plugs the pad in at the first poll, then sets its buttons and stick before
// each poll of the window. A script that cannot plug in or runs past its end
// fails the test and ends the run.
FrameInput PadInput(PadScript& script) {
    FrameInput end;
    end.quitRequested = true;
    if (script.pad < 0) {
        std::string error;
        script.pad = AttachVirtualPad(error);
        if (script.pad < 0) {
            ADD_FAILURE() << "no virtual controller: " << error;
            return end;
        }
    }
    if (script.next >= script.polls.size()) {
        // The script ends the game itself; running past it is a failure.
        ADD_FAILURE() << "the program ran past the pad's script";
        return end;
    }
    const PadPoll& poll = script.polls[script.next++];
    for (int b = 0; b <= int(PadButton::kDpadRight); ++b)
        SetVirtualPadButton(script.pad, PadButton(b),
                            std::find(poll.held.begin(), poll.held.end(), PadButton(b)) != poll.held.end());
    SetVirtualPadAxis(script.pad, PadAxis::kLeftX, poll.stickX);
    SetVirtualPadAxis(script.pad, PadAxis::kLeftY, poll.stickY);
    return PollInput();
}

std::vector<PadPoll> Times(const PadPoll& poll, int count) { return std::vector<PadPoll>(size_t(count), poll); }
std::vector<PadPoll> Press(PadButton button) { return {PadPoll{{button}}, PadPoll{}}; }
std::vector<PadPoll> operator+(std::vector<PadPoll> a, const std::vector<PadPoll>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(GamepadFlow, AControllerAlonePlaysTheMenuALevelTheLevelKeysAndEscape) {
    const PadPoll none, right{{}, 30000, 0};
    // Each poll shows one flip until the level's exit; marks[name] is the poll where a part begins.
    std::vector<PadPoll> polls;
    std::map<std::string, size_t> marks;
    auto then = [&](const char* name, const std::vector<PadPoll>& part) {
        marks[name] = polls.size();
        polls = polls + part;
    };
    then("title", Times(none, 2));
    then("down", Times(PadPoll{{PadButton::kDpadDown}}, 2) + Times(none, 1));  // cursor to the exit item
    then("up", Times(PadPoll{{}, 0, -30000}, 2) + Times(none, 1));            // the stick moves it back
    then("start", Press(PadButton::kStart));
    then("panel", Press(PadButton::kStart));
    then("walk", Times(right, 10));
    then("jump", Press(PadButton::kA) + Times(none, 20));
    then("exit", Times(right, 80));
    then("panel2", Press(PadButton::kStart));
    then("back a level", Press(PadButton::kLeftShoulder));
    then("escape", Press(PadButton::kBack));
    then("out", Times(none, 3) + Press(PadButton::kBack));
    PadScript script;
    script.polls = polls;
    FlowResult r = RunFlow({}, SimpleLevelFolder(), [&script](Program& program) {
        // SDL hands a controller's events only to a program whose window has
        // the focus, and the dummy driver's window never gets it.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        program.options.input = [&script] { return PadInput(script); };
    });
    ASSERT_EQ(r.ending, "shutdown") << r.errors;
    ASSERT_GT(r.flips.size(), marks["exit"]);
    EXPECT_EQ(r.flips[marks["down"]].menuRow, 265);
    EXPECT_EQ(r.flips[marks["up"]].menuRow, 180);
    EXPECT_EQ(r.flips[marks["start"] + 1].screen, "title");  // Start is let go: the game starts after this frame
    EXPECT_EQ(r.flips[marks["panel"]].screen, "play");
    EXPECT_EQ(r.flips[marks["panel"]].panelClosed, 0);
    EXPECT_EQ(r.flips[marks["panel"] + 1].panelClosed, 1);
    EXPECT_GT(r.flips[marks["jump"] - 1].x, r.flips[marks["walk"]].x);  // walked
    int ground = r.flips[marks["jump"] - 1].y, highest = ground;
    for (size_t i = marks["jump"]; i < marks["exit"]; ++i) highest = std::min(highest, r.flips[i].y);
    EXPECT_LT(highest, ground);                          // jumped
    EXPECT_EQ(r.flips[marks["exit"] - 1].y, ground);  // and landed
    auto first = [&](auto&& test) {
        return size_t(std::find_if(r.flips.begin(), r.flips.end(), test) - r.flips.begin());
    };
    size_t next = first([](const FlipRecord& f) { return f.levelIndex == 1; });
    ASSERT_LT(next, r.flips.size());
    EXPECT_EQ(r.flips[next].highestLevel, 1);
    size_t back = first([&](const FlipRecord& f) { return &f > &r.flips[next] && f.levelIndex == 0; });
    ASSERT_LT(back, r.flips.size());  // the left shoulder went back a level
    size_t title = first([&](const FlipRecord& f) { return &f > &r.flips[back] && f.screen == "title"; });
    ASSERT_LT(title, r.flips.size());  // Back left play
    EXPECT_EQ(r.flips.back().screen, "title");
}

}  // namespace
