// Level files: a small header of texts and numbers followed by one byte per
// tile, read into LevelHeader and the tile grid.
#pragma once
#include <cstdint>
#include <string>

struct LevelHeader {
    std::string editorTag;
    std::string editorVersion;
    uint8_t tileSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t itemLayerFlag = 0;
    std::string tilesetName;
    std::string levelName;
    std::string author;
    std::string comment;
};

extern LevelHeader levelHeader;

// The largest width or height the loader accepts; real levels are 25 x 19.
constexpr int kMaxLevelEdge = 4096;

// Reads the file into levelHeader and the tile grid. On failure both keep
// what they held, and error names the file and what is wrong with it.
bool LoadLevelFile(const std::string& path, std::string& error);

// "dat/Santa.map" and the index, in the data folder (beside the executable
// in a build tree, under the install prefix once installed).
std::string LevelFilePath(int levelIndex);
