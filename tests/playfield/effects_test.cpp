/*
 * Tests the effect records on a QuietWorld by calling the effect functions directly, one call per
 * frame, and counting frames until a record list empties. The sparkles, bursts, exit portal,
 * clouds and snowfall are each covered on their own. The last test runs StepWorld for 600 frames
 * to check that sparkle storage is never reallocated.
 */
#include <gtest/gtest.h>

#include "playfield/art.h"
#include "playfield/effects.h"
#include "playfield/world.h"

namespace {

// An empty level with Santa far up in the sky, so no tile ever interferes.
World QuietWorld() {
    World world = MakeWorld(99);
    world.grid = MakeTileGrid(25, 19, 32);
    world.player.x = 300;
    world.player.y = 100;
    return world;
}

// Frames a record lives, counting the frame that adds it and the one that removes it.
TEST(Sparkles, TrailSparklesLiveEighteenToTwentyFramesAndExitSparklesEighteen) {
    // The three-frame phase passed to AdvanceSparkles starts at 0, 1 and 2 in turn, so the 18 to
    // 20 frame lifetime must hold whichever phase the trail is added on.
    for (int phase = 0; phase < 3; ++phase) {
        World world = QuietWorld();
        Effects& effects = world.effects;
        int phase3 = phase;
        AddTrail(effects, world.random, 300, 100);
        size_t added = effects.sparkles.size();
        ASSERT_EQ(added, 5u);
        // Added after the sparkle pass, so first shown in the next frame.
        int shown = 0;
        for (;;) {
            // The phase is advanced before each call, so the first pass after AddTrail already
            // belongs to the next frame.
            phase3 = (phase3 + 1) % 3;
            AdvanceSparkles(effects, phase3);
            if (effects.sparkles.empty()) break;
            EXPECT_EQ(effects.shownSparkles, 5u);
            EXPECT_GE(effects.sparkles[0].frame, 0);
            ++shown;
        }
        EXPECT_GE(shown, 18) << phase;
        EXPECT_LE(shown, 20) << phase;
    }
    World world = QuietWorld();
    Effects& effects = world.effects;
    int phase3 = 0;
    // Exit sparkles are advanced from phase 0 and the phase is bumped after each pass, unlike the
    // trail loop above.
    AddExitSparkles(effects, world.random, CellPosition{10, 10});
    ASSERT_EQ(effects.sparkles.size(), 6u);
    int shown = 0;
    std::vector<int> frames;
    for (;;) {
        AdvanceSparkles(effects, phase3);
        if (effects.sparkles.empty()) break;
        frames.push_back(effects.sparkles[0].frame);
        ++shown;
        phase3 = (phase3 + 1) % 3;
    }
    // Unlike trail sparkles, six exit sparkles give a fixed lifetime of exactly 18 shown frames.
    EXPECT_EQ(shown, 18);
    EXPECT_EQ(frames.front(), 1);  // never shows frame 0
}

TEST(Bursts, LiveTwentyFourToTwentyNineFramesAndEmptyOnesStillScatter) {
    // With a burstTimer of 0 to 5, the burst's life runs from 24 to 29 frames, which is a spread
    // of up to 5 frames set by the starting timer.
    for (int timer = 0; timer < 6; ++timer) {
        World world = QuietWorld();
        Effects& effects = world.effects;
        effects.counters.burstTimer = timer;
        effects.bursts.push_back(Burst{0, 50, 60});
        int drawnFrames = 0;  // counting the frame that creates it
        for (;;) {
            size_t before = effects.sparkles.size();
            AdvanceBursts(effects, world.random);
            if (effects.bursts.empty()) break;
            // Each frame in which a burst is still alive adds exactly four sparkles.
            EXPECT_EQ(effects.sparkles.size(), before + 4);
            ++drawnFrames;
        }
        EXPECT_GE(drawnFrames, 24) << timer;
        EXPECT_LE(drawnFrames, 29) << timer;
    }
    World world = QuietWorld();
    Effects& effects = world.effects;
    // Starting the timer at 1 leaves this burst four scattering frames, and 4 frames × 4 sparkles
    // gives the 16 checked below, all with x between 0 and 32.
    effects.bursts.push_back(Burst{4, 0, 0});
    effects.counters.burstTimer = 1;
    int scattering = 0;
    while (true) {
        AdvanceBursts(effects, world.random);
        if (effects.bursts.empty()) break;
        ++scattering;
    }
    EXPECT_EQ(scattering, 4);
    EXPECT_EQ(effects.sparkles.size(), 16u);
    for (const Sparkle& s : effects.sparkles) {
        EXPECT_GE(s.x, 0);
        EXPECT_LE(s.x, 32);
    }
}

TEST(ExitPortal, TurnsThroughSixFramesNeverUsingTheSpareSwirl) {
    World world = QuietWorld();
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 12; ++i) {
        TurnExitPortal(world.effects);
        SheetRect r = PortalRect(world.effects.shownPortalFrame);
        seen.push_back({r.x, r.y});
    }
    // Six distinct sheet positions are expected, and twelve turns cover the cycle twice, compared
    // as seen[i] against expected[i % 6].
    std::vector<std::pair<int, int>> expected = {{0, 95}, {64, 95}, {128, 95}, {192, 95}, {64, 159}, {128, 159}};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(seen[i], expected[i % 6]) << i;
    EXPECT_EQ(SnowflakeRect(3).x, 0);
    EXPECT_EQ(SnowflakeRect(1).x, 32);
    EXPECT_EQ(BurstRect(4).x, 128);
}

TEST(Clouds, WrapAtMinusOneFiftyOneNotMinusOneFifty) {
    World world = QuietWorld();
    Effects& effects = world.effects;
    PlaceClouds(effects);
    Cloud* large = nullptr;
    for (Cloud& c : effects.clouds)
        if (c.sprite == kSpriteLargeCloudB) large = &c;
    ASSERT_NE(large, nullptr);
    // Starting at -149, the first move reaches -150 and keeps it, and only the second move wraps
    // to 810, so the wrap happens below -150.
    large->x = -149;
    MoveClouds(effects, world.random);
    EXPECT_EQ(large->x, -150);
    MoveClouds(effects, world.random);
    EXPECT_EQ(large->x, 810);
    // The frame shows the clouds where they stood before they moved on.
    EXPECT_EQ(effects.shownClouds[4].sprite, kSpriteLargeCloudB);
    EXPECT_EQ(effects.shownClouds[4].x, -150);
    EXPECT_GE(large->y, 0);
    // After the wrap, y is chosen again within 0 to 50.
    EXPECT_LE(large->y, 50);
    // Medium clouds move every second frame, small ones every third.
    PlaceClouds(effects);
    // Over six moves the large cloud moves 6 times by 1, the medium cloud 3 times and the small
    // cloud 2 times, giving 600 - 6, 700 - 3 and 350 - 2. Any other sprite is compared with its
    // own x and so is left unchecked.
    for (int i = 0; i < 6; ++i) MoveClouds(effects, world.random);
    for (const Cloud& c : effects.clouds) {
        int expected = c.sprite == kSpriteMediumCloudA ? 700 - 3
                       : c.sprite == kSpriteSmallCloudB ? 350 - 2
                       : c.sprite == kSpriteLargeCloudA ? 600 - 6
                                                        : c.x;
        EXPECT_EQ(c.x, expected) << c.sprite;
    }
}

TEST(Snowfall, AFlakeAtSixHundredIsDrawnThereAndRestartsAboveTheScreenAfter) {
    World world = QuietWorld();
    Effects& effects = world.effects;
    effects.snowfall.assign(1, Snowflake{1, 400, 599});
    // A flake one pixel above 600 reaches 600 and is kept for that frame, and only on the next
    // step does it restart at -16 with a new x within a pixel of 0 to 800.
    StepSnowfall(effects, world.random);
    EXPECT_EQ(effects.snowfall[0].y, 600);
    StepSnowfall(effects, world.random);
    EXPECT_EQ(effects.snowfall[0].y, -16);
    EXPECT_GE(effects.snowfall[0].x, 0 - 1);
    EXPECT_LE(effects.snowfall[0].x, 800 + 1);
    effects.snowfall.clear();
    CreateSnowfall(effects, world.random);
    // A fresh snowfall has 100 flakes, each with a speed of 1 to 3 and a y no lower than 590.
    ASSERT_EQ(effects.snowfall.size(), 100u);
    for (const Snowflake& f : effects.snowfall) {
        EXPECT_GE(f.speed, 1);
        EXPECT_LE(f.speed, 3);
        EXPECT_LE(f.y, 590);
    }
}

TEST(Effects, RecordsStayInTheirStorageDuringPlay) {
    World world = QuietWorld();
    Effects& effects = world.effects;
    AddLevelEntryBursts(effects, world.random, 300, 100);
    world.progress.exitOpen = true;
    // The pointer is taken after the entry bursts exist, and 600 frames later the same pointer
    // with a peak above 100 sparkles shows that the storage was sized up front.
    const Sparkle* storage = effects.sparkles.data();
    size_t most = 0;
    for (int i = 0; i < 600; ++i) {
        StepWorld(world, PlayKeys{});
        most = std::max(most, effects.sparkles.size());
    }
    EXPECT_EQ(effects.sparkles.data(), storage);  // no reallocation: no allocation per frame
    EXPECT_GT(most, 100u);
}

}  // namespace
