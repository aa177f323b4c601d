// Everything on the play screen that is neither a tile nor Santa: clouds,
// sparkles, bursts, the exit portal and the snowfall. None of it touches
// play; the random numbers it draws come from the world, in a fixed order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "playfield/random.h"
#include "playfield/tile_grid.h"

struct Sparkle {
    int32_t frame;  // 0..6
    int32_t x;
    int32_t y;
};

struct Burst {
    int32_t frame;  // 0..4
    int32_t x;
    int32_t y;
};

struct Snowflake {
    int32_t speed;  // 1..3: pixels per frame and size
    int32_t x;
    int32_t y;
};

struct Cloud {
    int sprite;
    int x;
    int y;
};

struct EffectCounters {
    int cloudTimer2 = 0;  // 0, 1
    int cloudTimer3 = 0;  // 0..2
    int burstTimer = 0;   // 0..5
    int portalFrame = 0;  // 0..5
};

constexpr int kCloudCount = 6;

struct Effects {
    std::vector<Snowflake> snowfall;
    std::vector<Sparkle> sparkles;
    std::vector<Burst> bursts;
    Cloud clouds[kCloudCount];  // in drawing order: 195, 196, 198, 197, 200, 199
    EffectCounters counters;
    // What the last frame showed: the clouds are drawn where they stood
    // before they moved on, only the sparkles that were in the list when it
    // was advanced are drawn (the ones added after wait a frame), and the
    // portal shows the frame it had before turning.
    Cloud shownClouds[kCloudCount];
    size_t shownSparkles = 0;
    int shownPortalFrame = 0;
};

// Start-up: the lists with room to spare, and the 100 snowflakes.
void CreateEffectLists(Effects& effects);
void CreateSnowfall(Effects& effects, RandomState& random);
// Game start: the six clouds at their start positions.
void PlaceClouds(Effects& effects);
void ClearEffectLists(Effects& effects);
void AddLevelEntryBursts(Effects& effects, RandomState& random, int playerX, int playerY);

void MoveClouds(Effects& effects, RandomState& random);
void AddExitSparkles(Effects& effects, RandomState& random, CellPosition exitCell);
void TurnExitPortal(Effects& effects);
void AdvanceSparkles(Effects& effects, int phase3);
void AddTrail(Effects& effects, RandomState& random, int playerX, int playerY);
void AdvanceBursts(Effects& effects, RandomState& random);
void StepSnowfall(Effects& effects, RandomState& random);

// Sheet rectangles.
struct SheetRect {
    int x, y, w, h;
};
SheetRect SparkleRect(int frame);
SheetRect BurstRect(int frame);
SheetRect SnowflakeRect(int speed);
SheetRect PortalRect(int frame);
SheetRect PlayerRect(int frameIndex);
