// The record of score, lives and level progress that the shell and the play
// field share, and the identifiers of every embedded asset.
#pragma once
#include <string>

struct CellPosition {
    int column = 0;
    int row = 0;
};

struct GameState {
    int score = 0;
    int lives = 0;
    int levelIndex = 0;    // 0-based; 10 means all levels are done
    int highestLevel = 0;  // highest levelIndex reached by completing a level, for the whole run
    bool panelClosed = false;
    bool escapeReleased = false;
    int presentsLeft = 0;
    bool exitOpen = false;
    CellPosition exitCell;
};

extern GameState gameState;

constexpr int kLevelCount = 10;
constexpr int kLevelTextSlots = 16;
extern std::string levelTexts[kLevelTextSlots];

// Sprite identifiers.
enum SpriteId : int {
    kSpriteSheet = 1,
    kSpritePanel = 2,
    kSpriteSmallCloudA = 195,
    kSpriteSmallCloudB = 196,
    kSpriteMediumCloudA = 197,
    kSpriteMediumCloudB = 198,  // the start-item lettering on the title screen
    kSpriteLargeCloudA = 199,   // the exit-item lettering on the title screen
    kSpriteLargeCloudB = 200,
    kSpriteBackdrop = 201,      // the title picture on the title screen
    kSpriteTileset = 59999,
};
constexpr int kSpriteStartItem = kSpriteMediumCloudB;
constexpr int kSpriteExitItem = kSpriteLargeCloudA;
constexpr int kSpriteTitle = kSpriteBackdrop;

// Sample slots.
enum SampleSlot : int {
    kSampleCollect = 1,
    kSampleUnused = 2,
    kSampleJump = 3,
    kSampleHurt = 4,
    kSampleFanfare = 5,
    kSampleTick = 6,
};

// Font identifiers.
constexpr int kFontPanel = 0;
constexpr int kFontStatus = 1;
