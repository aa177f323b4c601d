// Level files: a small header of texts and numbers followed by one byte per
// tile.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

// A level as its file holds it: the header, then one tile code per cell,
// row by row from the top-left.
struct LevelFile {
    LevelHeader header;
    std::vector<uint8_t> tiles;  // width x height
};

// The largest width or height the loader accepts; real levels are 25 x 19.
constexpr int kMaxLevelEdge = 4096;

// Reads the file. On failure the level keeps what it held, and error names
// the file and what is wrong with it.
bool LoadLevelFile(const std::string& path, LevelFile& level, std::string& error);
// The code of a cell the file fills (column < width, row < height).
int TileCodeAt(const LevelFile& level, int column, int row);
