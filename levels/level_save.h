// Writing level files: the bytes of a level in the layout LoadLevelFile
// reads, and a save that never leaves a half-written file behind.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "levels/level_file.h"

// The header as the game's levels write it: texts zero-padded to their widths
// (longer texts are cut), the width and height in decimal.
std::vector<uint8_t> LevelHeaderBytes(const LevelHeader& header);
// Where the tile data starts in the bytes of a level file that loads; 0 when
// the header is not complete.
size_t LevelHeaderLength(const std::vector<uint8_t>& bytes);

// A level as read from its file, kept so that saving it writes back what
// the file held: the header's own bytes while its fields are unchanged, and
// whatever followed the tiles.
struct LevelOnDisk {
    LevelHeader header;
    std::vector<uint8_t> headerBytes;
    std::vector<uint8_t> trailer;
};
// Loads like LoadLevelFile and also keeps the file's own bytes.
bool LoadLevelForSaving(const std::string& path, LevelFile& level, LevelOnDisk& disk, std::string& error);
// The bytes to save: disk's header bytes while level's header equals the one
// read, else freshly made ones; then the tiles and the trailer.
std::vector<uint8_t> LevelSaveBytes(const LevelFile& level, const LevelOnDisk& disk);

// Between writing the temporary file and renaming it over the level; a test
// returns false there to play a failure at the worst moment.
using BeforeRenameHook = bool (*)();
// Writes the bytes to path + ".tmp", flushes them, keeps the file that was at
// path as path + ".bak" and renames the new one into place. On failure path
// holds what it held before, error says why, and the temporary file is gone.
bool SaveFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error,
                        BeforeRenameHook beforeRename = nullptr);
