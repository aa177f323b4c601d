// A level pack in one file to give to a friend: ID.yulehop, a zip archive
// (read and written with libzip) holding ID/pack.ini and ID/<level files>
// and nothing else. Reading one trusts nothing in it: every name, kind and
// size is checked, sizes both as the archive declares them and as they read,
// before a single file is installed.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/whole_file.h"
#include "levels/level_pack.h"

// What an archive may hold at most. A real pack is a few kilobytes.
struct PackArchiveLimits {
    size_t archiveBytes = 16u << 20;
    size_t fileBytes = 1u << 20;   // pack.ini and each level, unpacked
    size_t totalBytes = 16u << 20;  // all files together, unpacked
    int entries = kMaxPackLevels + 2;  // the levels, pack.ini and the folder ID/
};

struct PackFileBytes {
    std::string name;  // a plain file name: pack.ini or one of the pack's levels
    std::vector<uint8_t> bytes;
};

// An archive that passed every check of its own: the pack (id from its one
// folder) and the bytes of each of its files.
struct CheckedPackArchive {
    LevelPack pack;
    std::vector<PackFileBytes> files;
};

// Reads the archive's bytes and checks them; error says why one is refused.
bool ReadPackArchive(const std::vector<uint8_t>& archive, CheckedPackArchive& checked, std::string& error,
                     const PackArchiveLimits& limits = {});
// (ReadFileCapped, files/whole_file.h, reads an archive's file.)

// The game's own checks of a level file, given its path: false with the reason.
using LevelFileCheck = std::function<bool(const std::string& path, std::string& error)>;

// Installs a checked archive as packsFolder/ID/ (packsFolder with a trailing
// slash, made if missing): the files are written into a new folder beside
// it, each level passes checkLevel there, then the folder is renamed into
// place. An existing pack of that id is replaced only when replace is true,
// in one exchange of the two folders; on failure nothing is changed.
bool InstallPackArchive(const CheckedPackArchive& checked, const std::string& packsFolder, bool replace,
                        const LevelFileCheck& checkLevel, std::string& error);
// Whether packsFolder holds a pack (or anything else) under that id.
bool PackFolderExists(const std::string& packsFolder, const std::string& id);

// The archive of the pack in folder: ID/ with pack.ini and the levels it
// names, in that order. False with error when a file cannot be read.
bool MakePackArchive(const std::string& folder, const LevelPack& pack, std::vector<uint8_t>& archive,
                     std::string& error);
// MakePackArchive, saved to path atomically (WriteFileAtomically: a link
// there is written through, anything but a regular file or a new name refused).
bool ExportPack(const std::string& folder, const LevelPack& pack, const std::string& path, std::string& error);
