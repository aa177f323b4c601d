#include "playfield/effects.h"

#include "platform/screen.h"
#include "platform/system.h"
#include "playfield/player.h"
#include "shell/game_state.h"

Effects effects;

namespace {

// Enough for the busiest moment (a level entry with ten bursts) without
// growing during play.
constexpr size_t kSparkleRoom = 4096;
constexpr size_t kBurstRoom = 256;

void DrawFromSheet(const SheetRect& rect, int x, int y) {
    ClipSprite(kSpriteSheet, rect.x, rect.y, rect.w, rect.h);
    DrawSpriteKeyed(kSpriteSheet, x, y);
}

Cloud& CloudOf(int sprite) {
    for (Cloud& cloud : effects.clouds)
        if (cloud.sprite == sprite) return cloud;
    return effects.clouds[0];
}

void MoveCloud(Cloud& cloud, int wrapYBase) {
    cloud.x -= 1;
    if (cloud.x < -150) {
        cloud.x = 810;
        cloud.y = Random(50) + wrapYBase;
    }
}

}  // namespace

SheetRect SparkleRect(int frame) { return {16 * frame, 47, 16, 16}; }
SheetRect BurstRect(int frame) { return {32 * frame, 63, 32, 32}; }
SheetRect SnowflakeRect(int speed) { return {(3 - speed) * 16, 31, 16, 16}; }
SheetRect PortalRect(int frame) {
    if (frame <= 3) return {64 * frame, 95, 64, 64};
    return {(frame - 3) * 64, 159, 64, 64};
}
SheetRect PlayerRect(int frameIndex) { return {30 * frameIndex, 0, 30, 31}; }

void CreateEffectLists() {
    effects.snowfall.reserve(100);
    effects.sparkles.reserve(kSparkleRoom);
    effects.bursts.reserve(kBurstRoom);
    effects.clouds[0] = Cloud{kSpriteSmallCloudA, 0, 0};
    effects.clouds[1] = Cloud{kSpriteSmallCloudB, 0, 0};
    effects.clouds[2] = Cloud{kSpriteMediumCloudB, 0, 0};
    effects.clouds[3] = Cloud{kSpriteMediumCloudA, 0, 0};
    effects.clouds[4] = Cloud{kSpriteLargeCloudB, 0, 0};
    effects.clouds[5] = Cloud{kSpriteLargeCloudA, 0, 0};
}

void CreateSnowfall() {
    for (int i = 0; i < 100; ++i) {
        effects.snowfall.push_back(Snowflake{0, 0, 0});
        Snowflake& flake = effects.snowfall.back();
        flake.x = Random(800);
        flake.y = Random(590);
        flake.speed = Random(2) + 1;
    }
}

void PlaceClouds() {
    CloudOf(kSpriteLargeCloudB) = Cloud{kSpriteLargeCloudB, 100, 30};
    CloudOf(kSpriteLargeCloudA) = Cloud{kSpriteLargeCloudA, 600, 50};
    CloudOf(kSpriteMediumCloudB) = Cloud{kSpriteMediumCloudB, 200, 40};
    CloudOf(kSpriteMediumCloudA) = Cloud{kSpriteMediumCloudA, 700, 60};
    CloudOf(kSpriteSmallCloudB) = Cloud{kSpriteSmallCloudB, 350, 55};
    CloudOf(kSpriteSmallCloudA) = Cloud{kSpriteSmallCloudA, 800, 80};
}

void ClearEffectLists() {
    effects.sparkles.clear();
    effects.bursts.clear();
}

void AddBurst(const Burst& burst) { effects.bursts.push_back(burst); }

void AddLevelEntryBursts(int playerX, int playerY) {
    for (int i = 0; i < 10; ++i) {
        Burst burst{0, 0, 0};
        burst.x = playerX + Random(64) - 32;
        burst.y = playerY + Random(64) - 32;
        burst.frame = Random(4);
        effects.bursts.push_back(burst);
    }
}

void DrawAndMoveClouds(bool draw) {
    if (draw)
        for (const Cloud& cloud : effects.clouds) DrawSpriteKeyed(cloud.sprite, cloud.x, cloud.y);
    MoveCloud(CloudOf(kSpriteLargeCloudB), 0);
    MoveCloud(CloudOf(kSpriteLargeCloudA), 0);
    EffectCounters& c = effects.counters;
    c.cloudTimer2 += 1;
    if (c.cloudTimer2 == 2) {
        MoveCloud(CloudOf(kSpriteMediumCloudB), 20);
        MoveCloud(CloudOf(kSpriteMediumCloudA), 20);
        c.cloudTimer2 = 0;
    }
    c.cloudTimer3 += 1;
    if (c.cloudTimer3 == 3) {
        MoveCloud(CloudOf(kSpriteSmallCloudB), 30);
        MoveCloud(CloudOf(kSpriteSmallCloudA), 30);
        c.cloudTimer3 = 0;
    }
}

void AddExitSparkles() {
    if (!gameState.exitOpen || counters.phase3 != 0) return;
    for (int i = 0; i < 6; ++i) {
        Sparkle sparkle{0, 0, 0};
        sparkle.x = 32 * gameState.exitCell.column + 8 + Random(50) - 25;
        sparkle.y = 32 * gameState.exitCell.row + 8 + Random(50) - 25;
        effects.sparkles.push_back(sparkle);
    }
}

void StepExitPortal(bool draw) {
    if (!gameState.exitOpen) return;
    int& frame = effects.counters.portalFrame;
    if (frame == 6) frame = 0;
    if (draw) DrawFromSheet(PortalRect(frame), 32 * gameState.exitCell.column - 16, 32 * gameState.exitCell.row - 16);
    frame += 1;
}

void StepSparkles(bool draw) {
    // One pass that advances, drops the finished ones and keeps the order.
    std::vector<Sparkle>& list = effects.sparkles;
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Sparkle sparkle = list[i];
        if (counters.phase3 == 0) sparkle.frame += 1;
        if (sparkle.frame == 7) continue;
        if (draw) DrawFromSheet(SparkleRect(sparkle.frame), sparkle.x, sparkle.y);
        list[kept++] = sparkle;
    }
    list.resize(kept);
}

void AddTrail() {
    for (int i = 0; i < 5; ++i) {
        Sparkle sparkle{0, 0, 0};
        sparkle.x = player.x + Random(14) - 1;
        sparkle.y = player.y + Random(10) + 15;
        effects.sparkles.push_back(sparkle);
    }
}

void StepBursts(bool draw) {
    EffectCounters& c = effects.counters;
    c.burstTimer += 1;
    if (c.burstTimer == 6) c.burstTimer = 0;
    std::vector<Burst>& list = effects.bursts;
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Burst burst = list[i];
        if (c.burstTimer == 0) burst.frame += 1;
        if (burst.frame == 5) continue;
        if (draw) DrawFromSheet(BurstRect(burst.frame), burst.x, burst.y);
        for (int k = 0; k < 4; ++k) {
            Sparkle sparkle{0, 0, 0};
            sparkle.x = burst.x + Random(32);
            sparkle.y = burst.y + Random(32);
            effects.sparkles.push_back(sparkle);
        }
        list[kept++] = burst;
    }
    list.resize(kept);
}

void StepSnowfall(bool draw) {
    for (Snowflake& flake : effects.snowfall) {
        flake.y += flake.speed;
        if (flake.y > 600) {
            flake.y = -16;
            flake.x = Random(800);
        }
        if (Random(10) == 5) flake.x += flake.speed;
        if (Random(10) == 10) flake.x -= flake.speed;
        if (draw) DrawFromSheet(SnowflakeRect(flake.speed), flake.x, flake.y);
    }
}
