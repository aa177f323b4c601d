// Pause in play: by key, by the window losing the focus, across a level's
// end and out to the title, through the real program on scripted keys.
#include <gtest/gtest.h>

#include "flow.h"
#include "support.h"

namespace {

const std::vector<std::string> kIntoPlay = {"N", "", "N", ""};  // start a game, close the story panel

// What play has done by a flip, without what only the clock decides.
struct PlayState {
    std::string screen;
    int levelIndex, lives, score, x, y;
    uint64_t random;
    int phase3, halfPhase;
    bool operator==(const PlayState&) const = default;
};

void PrintTo(const PlayState& s, std::ostream* out) {
    *out << s.screen << " level " << s.levelIndex << " lives " << s.lives << " score " << s.score << " at " << s.x
         << "," << s.y << " random " << s.random << " beat " << s.phase3 << "/" << s.halfPhase;
}

// The same random numbers in every run, so two runs can be compared frame by frame.
FlowResult RunSeeded(const std::vector<std::string>& polls) {
    ProgramOptions options;
    options.seedGiven = true;
    options.seed = 11;
    return RunFlow(polls, SimpleLevelFolder(), {}, options);
}

std::vector<PlayState> Played(const FlowResult& r) {
    std::vector<PlayState> states;
    for (const FlipRecord& f : r.flips)
        if (!f.paused)
            states.push_back({f.screen, f.levelIndex, f.lives, f.score, f.x, f.y, f.random, f.phase3, f.halfPhase});
    return states;
}

int PausedFlips(const FlowResult& r) {
    int n = 0;
    for (const FlipRecord& f : r.flips) n += f.paused;
    return n;
}

size_t FirstPaused(const FlowResult& r) {
    size_t i = 0;
    while (i < r.flips.size() && !r.flips[i].paused) ++i;
    return i;
}

// A pause of k + 1 frames: the poll with P held is played as ever (with the
// keys held beside it), its release pauses, P held again is one more paused
// frame, and its release goes on with that very poll.
std::vector<std::string> PauseFor(int k, const std::string& beside, const std::string& keysWhilePaused) {
    return std::vector<std::string>{"P" + beside} + Polls(keysWhilePaused, k) + std::vector<std::string>{"P" + beside};
}

TEST(Pause, HoldsTheWorldTheCountersAndThePictureAndCostsNoFrame) {
    auto walk = Polls("R", 20), after = Polls("RS", 30);
    FlowResult plain = RunSeeded(kIntoPlay + walk + Polls("", 1) + after);
    // Keys held while paused do nothing, and play goes on as if there had been no pause.
    FlowResult paused = RunSeeded(kIntoPlay + walk + PauseFor(12, "", "RS") + after);
    ASSERT_EQ(plain.ending, "end of input");
    ASSERT_EQ(paused.ending, "end of input");
    EXPECT_EQ(PausedFlips(paused), 13);
    EXPECT_EQ(Played(paused), Played(plain));
    EXPECT_EQ(paused.flips.size(), plain.flips.size() + 13);

    size_t first = FirstPaused(paused);
    ASSERT_GT(first, 0u);
    ASSERT_LE(first + 13, paused.flips.size());
    const FlipRecord& before = paused.flips[first - 1];
    EXPECT_NE(paused.flips[first].picture, before.picture);  // dimmed, with the pause texts
    for (size_t i = first; i < first + 13; ++i) {
        const FlipRecord& f = paused.flips[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(f.paused, 1);
        EXPECT_EQ(f.picture, paused.flips[first].picture);
        EXPECT_EQ(f.random, before.random);
        EXPECT_EQ(f.phase3, before.phase3);
        EXPECT_EQ(f.halfPhase, before.halfPhase);
        EXPECT_EQ(f.fpsFrames, before.fpsFrames);
        EXPECT_EQ(f.x, before.x);
        EXPECT_EQ(f.y, before.y);
    }
    // Nothing is heard while paused.
    for (const SoundRecord& s : paused.sounds) EXPECT_FALSE(s.afterFlips >= int(first) && s.afterFlips < int(first) + 13);
}

TEST(Pause, SpanningALevelsCompletionFrameEndsTheLevelOnTheFirstFrameAfter) {
    FlowResult plain = RunSeeded(kIntoPlay + Polls("R", 80));
    // Every poll shows one flip up to the completing one, whose frame is not shown.
    int completing = 0;
    while (completing < int(plain.flips.size()) && plain.flips[size_t(completing)].levelIndex == 0) ++completing;
    ASSERT_LT(completing, int(plain.flips.size()));
    int walked = completing - 4;  // the title's two polls and the panel's two
    FlowResult paused =
        RunSeeded(kIntoPlay + Polls("R", walked - 1) + PauseFor(5, "R", "R") + Polls("R", 80 - walked));
    ASSERT_EQ(paused.ending, plain.ending) << paused.errors;
    EXPECT_EQ(PausedFlips(paused), 6);
    EXPECT_EQ(Played(paused), Played(plain));
    size_t firstPaused = FirstPaused(paused);
    ASSERT_LT(firstPaused + 6, paused.flips.size());
    for (size_t i = firstPaused; i < firstPaused + 6; ++i) EXPECT_EQ(paused.flips[i].levelIndex, 0);
    EXPECT_EQ(paused.flips[firstPaused + 6].levelIndex, 1);
    // The fanfare of the level's end comes after the pause, not during it.
    int fanfareAfter = -1;
    for (const SoundRecord& s : paused.sounds)
        if (s.sample == 5 && s.afterFlips > 2) fanfareAfter = s.afterFlips;
    EXPECT_EQ(fanfareAfter, int(firstPaused) + 6);
}

TEST(Pause, EscapeWhilePausedLeavesToTheTitleAndTheTitleKeepsGoing) {
    FlowResult r = RunFlow(kIntoPlay + Polls("R", 5) + std::vector<std::string>{"P", "", "", "E", "", ""} + Polls("", 5),
                           SimpleLevelFolder());
    EXPECT_EQ(r.ending, "end of input");  // the title did not take the same Escape to end the game
    size_t firstPaused = FirstPaused(r);
    ASSERT_LT(firstPaused + 3, r.flips.size());
    EXPECT_EQ(PausedFlips(r), 3);  // the release of P, one more poll, and Escape held
    EXPECT_EQ(r.flips[firstPaused + 3].screen, "title");
    EXPECT_EQ(r.flips.back().screen, "title");
    EXPECT_EQ(r.flips.back().paused, 0);
}

TEST(Pause, FocusLossPausesPlayOnlyAndPOrReturnGoesOn) {
    struct Case {
        const char* name;
        std::vector<std::string> polls;
        int pausedFlips;
        bool pausedAtEnd;
    };
    const Case cases[] = {
        {"focus lost in play", kIntoPlay + Polls("R", 3) + Polls("F", 1) + Polls("", 4), 5, true},
        {"focus lost again while paused", kIntoPlay + Polls("F", 1) + Polls("", 2) + Polls("F", 1) + Polls("", 2), 6, true},
        {"P goes on after a focus loss", kIntoPlay + Polls("F", 1) + Polls("", 2) + Polls("P", 1) + Polls("R", 3), 4, false},
        {"Return (a controller's Start) goes on", kIntoPlay + Polls("F", 1) + Polls("", 1) + Polls("N", 1) + Polls("R", 3), 3, false},
        {"the title has no pause", Polls("F", 1) + Polls("P", 1) + Polls("", 3), 0, false},
        {"nor the title by P", Polls("", 2) + Polls("P", 2) + Polls("", 2), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowResult r = RunFlow(c.polls, SimpleLevelFolder());
        EXPECT_EQ(r.ending, "end of input");
        EXPECT_EQ(PausedFlips(r), c.pausedFlips);
        ASSERT_FALSE(r.flips.empty());
        EXPECT_EQ(r.flips.back().paused, c.pausedAtEnd ? 1 : 0);
    }
}

}  // namespace
