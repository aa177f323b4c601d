// Everything on the play screen that is neither a tile nor Santa: clouds,
// sparkles, bursts, the exit portal and the snowfall.
#pragma once
#include <cstdint>
#include <vector>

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

struct Effects {
    std::vector<Snowflake> snowfall;
    std::vector<Sparkle> sparkles;
    std::vector<Burst> bursts;
    Cloud clouds[6];  // in drawing order: 195, 196, 198, 197, 200, 199
    EffectCounters counters;
};

extern Effects effects;

// Start-up: the lists with room to spare, and the 100 snowflakes.
void CreateEffectLists();
void CreateSnowfall();
// Game start: the six clouds at their start positions.
void PlaceClouds();
void ClearEffectLists();
void AddBurst(const Burst& burst);
void AddLevelEntryBursts(int playerX, int playerY);

void DrawAndMoveClouds(bool draw);
void AddExitSparkles();
void StepExitPortal(bool draw);
void StepSparkles(bool draw);
void AddTrail();
void StepBursts(bool draw);
void StepSnowfall(bool draw);

// Sheet rectangles.
struct SheetRect {
    int x, y, w, h;
};
SheetRect SparkleRect(int frame);
SheetRect BurstRect(int frame);
SheetRect SnowflakeRect(int speed);
SheetRect PortalRect(int frame);
SheetRect PlayerRect(int frameIndex);
