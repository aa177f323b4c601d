// Writing level files: the bytes of a level in the layout LoadLevelFile
// reads, and a save that never leaves a half-written file behind.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/whole_file.h"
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

// The steps of a save after which a test may look at the folder, or stop the
// save to see what a failure there leaves.
enum class SaveStep {
    kNewFileWritten,   // the new bytes are in a file of their own, flushed
    kBackupWritten,    // the file being replaced is also under a name of its own
    kBackupInPlace,    // ... which has replaced NAME.bak
};

// What a test changes in a save: link(2), which some file systems refuse
// (vfat, many network shares), rename(2), to see a failure at the last step,
// and a call after each step that can stop the save there by returning
// false. Empty: the system's calls, no stop.
struct SaveFileCalls {
    std::function<int(const char* existing, const char* made)> link;
    std::function<int(const char* from, const char* to)> rename;
    std::function<bool(SaveStep step)> afterStep;
};

// Keeps the file a pending save replaces as its target + ".bak": linked, or
// copied where the file system has no hard links, under a temporary name of
// ours first, then renamed over the old backup, which is never missing.
// Nothing to do for a new file.
bool BackUpPendingFile(PendingFile& pending, std::string& error, const SaveFileCalls& calls = {});

// Saves bytes to path so that path always holds either its old or its new
// bytes in full (WriteFileAtomically), keeping the file it replaces as
// path + ".bak" (BackUpPendingFile). A link at path is written through to
// the file it names, whose backup lies beside it. A replaced file keeps its
// permissions. On failure path holds what it held before, error says why,
// and no file of the save is left behind.
bool SaveFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error,
                        const SaveFileCalls& calls = {});
