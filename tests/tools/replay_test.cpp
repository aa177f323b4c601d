// The headless runners repeat a run exactly, pictures included, when given
// the same seed: what a recorded demo and the picture checks rely on.
#include <gtest/gtest.h>

#include "support.h"

namespace {

std::string Hashes(const std::string& keys, const std::string& seed) {
    static int runs = 0;
    std::string out = TempPath("hashes" + std::to_string(++runs) + ".txt");
    CommandResult run = RunCommand(std::string(YULEHOP_REPLAY) + " " + keys + " --seed " + seed + " --frame-hashes " + out);
    EXPECT_EQ(run.status, 0) << run.err;
    return ReadText(out);
}

TEST(Replay, TheSameSeedShowsTheSamePicturesAndAnotherSeedOtherSnow) {
    // The title, a game started, the story panel closed, Santa walking.
    std::string keys = TempPath("demo.keys");
    WriteText(keys, Repeat("", 5) + "N\n\n" + Repeat("", 40) + "N\n\n" + Repeat("R", 80));
    std::string first = Hashes(keys, "3"), again = Hashes(keys, "3"), other = Hashes(keys, "4");
    EXPECT_EQ(SplitLines(first).size(), 129u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST(Replay, PIsThePauseKeyAndAPausedPictureStaysTheSame) {
    std::string keys = TempPath("pause.keys");
    // Into play, a few steps, then P pressed and let go: paused until P is let go again.
    WriteText(keys, Repeat("", 2) + "N\n\nN\n\n" + Repeat("R", 10) + "P\n" + Repeat("", 4) + "P\n\n" + Repeat("R", 5));
    std::vector<std::string> lines = SplitLines(Hashes(keys, "3"));
    ASSERT_EQ(lines.size(), 28u);
    auto hash = [&](size_t flip) { return lines[flip - 1].substr(lines[flip - 1].find(' ') + 1); };
    // Flip 17 is the poll with P held; flips 18 to 22 are paused, 23 plays on.
    EXPECT_NE(hash(18), hash(17));
    for (size_t flip = 19; flip <= 22; ++flip) EXPECT_EQ(hash(flip), hash(18)) << flip;
    EXPECT_NE(hash(23), hash(18));
}

TEST(Replay, RefusesASeedThatIsNotAWholeNumber) {
    std::string keys = TempPath("short.keys");
    WriteText(keys, "\n");
    for (const char* seed : {"x", "-1", "12z", "99999999999999999999999"}) {
        CommandResult run = RunCommand(std::string(YULEHOP_REPLAY) + " " + keys + " --seed " + seed);
        EXPECT_EQ(run.status, 1) << seed;
        EXPECT_EQ(run.err, std::string("--seed takes a whole number: ") + seed + "\n");
    }
}

}  // namespace
