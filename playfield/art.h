// The identifiers under which the shell registers the pictures and samples
// that play draws and asks for.
#pragma once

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

enum SampleSlot : int {
    kSampleCollect = 1,
    kSampleUnused = 2,
    kSampleJump = 3,
    kSampleHurt = 4,
    kSampleFanfare = 5,
    kSampleTick = 6,
};

constexpr unsigned SoundBit(int slot) { return 1u << slot; }

// The tileset's size as registered; drawing cuts tiles out of it by its width.
struct TilesetSize {
    int width = 512;
    int height = 512;
};
