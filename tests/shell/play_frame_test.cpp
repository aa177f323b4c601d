// The one frame of play the game and the editor's test-play share: the
// world's own step, its points counted and its sounds asked for in slot
// order, and the fanfare after them when the level is done.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "flow.h"
#include "platform/sound.h"
#include "playfield/art.h"
#include "shell/play_frame.h"

namespace {

// Each frame runs StepWorld on a copy of the world with the same keys as a reference. It then
// checks that PlayFrame asked for exactly that step's sounds, reported the same end, and added the
// step's points to the running score.
TEST(PlayFrame, StepsCountsThePointsAndAsksForTheStepsSoundsThenTheFanfare) {
    World world = MakeWorld(3);
    std::string error;
    ASSERT_TRUE(EnterLevel(world, SimpleLevelFolder() + "dat/Santa.map0", error)) << error;
    std::vector<std::pair<int, int>> heard;
    SetSoundObserver([&heard](int channel, int sample) { heard.push_back({channel, sample}); });
    AssetHandles sounds;  // told apart by their handles
    // Slots 1 to 6 get handles 100 + slot, so a heard sample names its slot: slot 3 is heard as
    // 103, and the fanfare as 100 + kSampleFanfare.
    for (int slot = 1; slot <= 6; ++slot) sounds.samples[slot] = 100 + slot;
    FrameInput input;
    input.keys.held[kKeyRight] = true;
    int score = 0, expectedScore = 0, frames = 0;
    StepResult step;
    do {
        // Four hundred frames bound the loop, so a level that is never done fails instead of
        // hanging.
        ASSERT_LT(++frames, 400) << "the level was never done";
        // The copy is taken before PlayFrame moves the world, so the reference and the world start
        // each frame from the same state.
        World reference = world;
        // The four fields are left, right, space and up, so this is the right arrow alone,
        // matching the held kKeyRight.
        StepResult expected = StepWorld(reference, PlayKeys{false, true, false, false});
        heard.clear();
        step = PlayFrame(world, HeldPlayKeys(input), sounds, score);
        expectedScore += expected.points;
        std::vector<std::pair<int, int>> wanted;
        for (int slot = 1; slot <= 6; ++slot)
            if (expected.sounds & SoundBit(slot)) wanted.push_back({-1, 100 + slot});
        // The fanfare is expected last, after the step's own sounds, and only on the frame that
        // completes the level.
        if (expected.end == StepEnd::kCompleted) wanted.push_back({-1, 100 + kSampleFanfare});
        EXPECT_EQ(heard, wanted) << "frame " << frames;
        EXPECT_EQ(step.end, expected.end);
        EXPECT_EQ(score, expectedScore);
    } while (step.end == StepEnd::kRunning);
    SetSoundObserver(nullptr);
    EXPECT_EQ(step.end, StepEnd::kCompleted);
    EXPECT_EQ(score, 10);  // the one present
}

TEST(PlayFrame, SantasKeysAreTheArrowsAndSpaceHeld) {
    struct Case {
        int code;
        PlayKeys keys;
    };
    // Return maps to a value-initialized PlayKeys, so all four fields are false.
    const Case cases[] = {{kKeyLeft, {true, false, false, false}},
                          {kKeyRight, {false, true, false, false}},
                          {kKeySpace, {false, false, true, false}},
                          {kKeyUp, {false, false, false, true}},
                          {kKeyReturn, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FrameInput input;
        input.keys.held[c.code] = true;
        PlayKeys keys = HeldPlayKeys(input);
        EXPECT_EQ(keys.left, c.keys.left);
        EXPECT_EQ(keys.right, c.keys.right);
        EXPECT_EQ(keys.space, c.keys.space);
        EXPECT_EQ(keys.up, c.keys.up);
    }
}

}  // namespace
