/*
 * Builds and advances the decorative effects, drawing from the world's RandomState in a fixed call
 * order so that seeded runs repeat. Clouds drift left at three speeds and wrap around, bursts shed
 * sparkles while they animate, sparkles age out, and the portal cycles its frames. Each step
 * records what the frame should draw before moving things on. The SheetRect helpers map an
 * animation frame to its place on the sprite sheet.
 */
#include "playfield/effects.h"

#include "playfield/art.h"

namespace {

// Enough for the busiest moment (a level entry with ten bursts) without
// growing during play.
constexpr size_t kSparkleRoom = 4096;
constexpr size_t kBurstRoom = 256;

// An unknown sprite falls back to the first slot rather than failing.
Cloud& CloudOf(Effects& effects, int sprite) {
    for (Cloud& cloud : effects.clouds)
        if (cloud.sprite == sprite) return cloud;
    return effects.clouds[0];
}

void MoveCloud(Cloud& cloud, RandomState& random, int wrapYBase) {
    cloud.x -= 1;
    if (cloud.x < -150) {
        cloud.x = 810;
        // Random is inclusive, so the new height runs from wrapYBase to wrapYBase + 50.
        cloud.y = Random(random, 50) + wrapYBase;
    }
}

}  // namespace

SheetRect SparkleRect(int frame) { return {16 * frame, 47, 16, 16}; }
SheetRect BurstRect(int frame) { return {32 * frame, 63, 32, 32}; }
SheetRect SnowflakeRect(int speed) { return {(3 - speed) * 16, 31, 16, 16}; }
SheetRect PortalRect(int frame) {
    // Frames 0..3 fill one row of portal art and frames 4 and 5 continue on the next row, so frame
    // 4 maps to x = 64, y = 159.
    if (frame <= 3) return {64 * frame, 95, 64, 64};
    return {(frame - 3) * 64, 159, 64, 64};
}
SheetRect PlayerRect(int frameIndex) { return {30 * frameIndex, 0, 30, 31}; }

void CreateEffectLists(Effects& effects) {
    effects.snowfall.reserve(100);
    effects.sparkles.reserve(kSparkleRoom);
    effects.bursts.reserve(kBurstRoom);
    effects.clouds[0] = Cloud{kSpriteSmallCloudA, 0, 0};
    effects.clouds[1] = Cloud{kSpriteSmallCloudB, 0, 0};
    effects.clouds[2] = Cloud{kSpriteMediumCloudB, 0, 0};
    effects.clouds[3] = Cloud{kSpriteMediumCloudA, 0, 0};
    effects.clouds[4] = Cloud{kSpriteLargeCloudB, 0, 0};
    effects.clouds[5] = Cloud{kSpriteLargeCloudA, 0, 0};
    for (int i = 0; i < kCloudCount; ++i) effects.shownClouds[i] = effects.clouds[i];
}

void CreateSnowfall(Effects& effects, RandomState& random) {
    for (int i = 0; i < 100; ++i) {
        Snowflake flake{0, 0, 0};
        flake.x = Random(random, 800);
        flake.y = Random(random, 590);
        flake.speed = Random(random, 2) + 1;
        effects.snowfall.push_back(flake);
    }
}

void PlaceClouds(Effects& effects) {
    CloudOf(effects, kSpriteLargeCloudB) = Cloud{kSpriteLargeCloudB, 100, 30};
    CloudOf(effects, kSpriteLargeCloudA) = Cloud{kSpriteLargeCloudA, 600, 50};
    CloudOf(effects, kSpriteMediumCloudB) = Cloud{kSpriteMediumCloudB, 200, 40};
    CloudOf(effects, kSpriteMediumCloudA) = Cloud{kSpriteMediumCloudA, 700, 60};
    CloudOf(effects, kSpriteSmallCloudB) = Cloud{kSpriteSmallCloudB, 350, 55};
    CloudOf(effects, kSpriteSmallCloudA) = Cloud{kSpriteSmallCloudA, 800, 80};
}

void ClearEffectLists(Effects& effects) {
    effects.sparkles.clear();
    effects.bursts.clear();
    effects.shownSparkles = 0;
}

void AddLevelEntryBursts(Effects& effects, RandomState& random, int playerX, int playerY) {
    for (int i = 0; i < 10; ++i) {
        Burst burst{0, 0, 0};
        // Random(64) spans 0..64, so each burst lands within 32 pixels either way of Santa, with a
        // start frame from 0 to 4.
        burst.x = playerX + Random(random, 64) - 32;
        burst.y = playerY + Random(random, 64) - 32;
        burst.frame = Random(random, 4);
        effects.bursts.push_back(burst);
    }
}

void MoveClouds(Effects& effects, RandomState& random) {
    for (int i = 0; i < kCloudCount; ++i) effects.shownClouds[i] = effects.clouds[i];
    MoveCloud(CloudOf(effects, kSpriteLargeCloudB), random, 0);
    MoveCloud(CloudOf(effects, kSpriteLargeCloudA), random, 0);
    EffectCounters& c = effects.counters;
    // Medium clouds move every second frame and small ones every third.
    c.cloudTimer2 += 1;
    if (c.cloudTimer2 == 2) {
        MoveCloud(CloudOf(effects, kSpriteMediumCloudB), random, 20);
        MoveCloud(CloudOf(effects, kSpriteMediumCloudA), random, 20);
        c.cloudTimer2 = 0;
    }
    c.cloudTimer3 += 1;
    if (c.cloudTimer3 == 3) {
        MoveCloud(CloudOf(effects, kSpriteSmallCloudB), random, 30);
        MoveCloud(CloudOf(effects, kSpriteSmallCloudA), random, 30);
        c.cloudTimer3 = 0;
    }
}

void AddExitSparkles(Effects& effects, RandomState& random, CellPosition exitCell) {
    for (int i = 0; i < 6; ++i) {
        Sparkle sparkle{0, 0, 0};
        // The offsets run from -25 to 25 around a point 8 pixels into the exit cell.
        sparkle.x = 32 * exitCell.column + 8 + Random(random, 50) - 25;
        sparkle.y = 32 * exitCell.row + 8 + Random(random, 50) - 25;
        effects.sparkles.push_back(sparkle);
    }
}

void TurnExitPortal(Effects& effects) {
    int& frame = effects.counters.portalFrame;
    // Wrapping before the copy keeps the shown frame in 0..5, while the counter holds the next
    // frame.
    if (frame == 6) frame = 0;
    effects.shownPortalFrame = frame;
    frame += 1;
}

void AdvanceSparkles(Effects& effects, int phase3) {
    // One pass that advances, drops the finished ones and keeps the order.
    std::vector<Sparkle>& list = effects.sparkles;
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Sparkle sparkle = list[i];
        if (phase3 == 0) sparkle.frame += 1;
        // A sparkle ages on frames where phase3 is 0 and is dropped at 7, which gives it about 21
        // frames of life.
        if (sparkle.frame == 7) continue;
        list[kept++] = sparkle;
    }
    list.resize(kept);
    effects.shownSparkles = kept;
}

void AddTrail(Effects& effects, RandomState& random, int playerX, int playerY) {
    for (int i = 0; i < 5; ++i) {
        Sparkle sparkle{0, 0, 0};
        // The trail spreads from x - 1 to x + 13 and from 15 to 25 pixels below Santa's top.
        sparkle.x = playerX + Random(random, 14) - 1;
        sparkle.y = playerY + Random(random, 10) + 15;
        effects.sparkles.push_back(sparkle);
    }
}

void AdvanceBursts(Effects& effects, RandomState& random) {
    EffectCounters& c = effects.counters;
    c.burstTimer += 1;
    // A burst ages every sixth call and vanishes at 5. One starting at frame 0 lives about 30
    // frames and sheds 4 sparkles in each of them.
    if (c.burstTimer == 6) c.burstTimer = 0;
    std::vector<Burst>& list = effects.bursts;
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Burst burst = list[i];
        if (c.burstTimer == 0) burst.frame += 1;
        if (burst.frame == 5) continue;
        // These sparkles come after shownSparkles was set, so they first show next frame.
        for (int k = 0; k < 4; ++k) {
            Sparkle sparkle{0, 0, 0};
            sparkle.x = burst.x + Random(random, 32);
            sparkle.y = burst.y + Random(random, 32);
            effects.sparkles.push_back(sparkle);
        }
        list[kept++] = burst;
    }
    list.resize(kept);
}

void StepSnowfall(Effects& effects, RandomState& random) {
    for (Snowflake& flake : effects.snowfall) {
        flake.y += flake.speed;
        if (flake.y > 600) {
            flake.y = -16;
            flake.x = Random(random, 800);
        }
        // Random(10) spans 0..10, so each drift has a 1 in 11 chance. Both draws happen for every
        // flake, which keeps the number sequence fixed.
        if (Random(random, 10) == 5) flake.x += flake.speed;
        if (Random(random, 10) == 10) flake.x -= flake.speed;
    }
}
