// The pictures, samples and modules that the build places inside the game.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

struct EmbeddedAsset {
    const char* name;  // file name in assets/
    const uint8_t* data;
    size_t length;
};

extern const EmbeddedAsset kEmbeddedAssets[];
extern const size_t kEmbeddedAssetCount;

// The asset of that file name; an empty asset (null data) if there is none.
inline EmbeddedAsset FindAsset(std::string_view name) {
    for (size_t i = 0; i < kEmbeddedAssetCount; ++i)
        if (name == kEmbeddedAssets[i].name) return kEmbeddedAssets[i];
    return EmbeddedAsset{"", nullptr, 0};
}
