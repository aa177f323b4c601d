// A level pack in one file to give to a friend: ID.yulehop, a zip archive
// (read and written with libzip) holding ID/pack.ini, ID/<level files> and
// the pack's catalogues ID/LANG.po, and nothing else. Reading one trusts nothing in it: every name, kind and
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
    int entries = kMaxPackLevels + kMaxPackCatalogues + 2;  // levels, catalogues, pack.ini and the folder ID/
};

struct PackFileBytes {
    std::string name;  // a plain file name: pack.ini, one of the pack's levels or catalogues
    std::vector<uint8_t> bytes;
};

// An archive that passed every check of its own: the pack (id from its one
// folder) and the bytes of each of its files. A catalogue that fails its
// checks (ReadCatalogue: its size, UTF-8, its blanks) is left out, so the
// pack shows its German there, and notes says which and why.
struct CheckedPackArchive {
    LevelPack pack;
    std::vector<PackFileBytes> files;
    std::vector<std::string> notes;
};

// Reads the archive's bytes and checks them; error says why one is refused.
bool ReadPackArchive(const std::vector<uint8_t>& archive, CheckedPackArchive& checked, std::string& error,
                     const PackArchiveLimits& limits = {});
// (ReadFileCapped, files/whole_file.h, reads an archive's file.)

// The game's own checks of a level file, given its path: false with the reason.
using LevelFileCheck = std::function<bool(const std::string& path, std::string& error)>;

// How an installed pack makes way for the new one: the two folders exchanged
// in one step where the system can, else (and always with kTwoRenames, which
// the tests use to try that way where the system could) the old one is moved
// aside and the new one takes its name.
enum class PackSwap { kOneStepWhereTheSystemCan, kTwoRenames };

// Installs a checked archive as packsFolder/ID/ (packsFolder with a trailing
// slash, made if missing). The files are written into a hidden folder beside
// it, .ID.import-XXXXXX, each level passes checkLevel there, and once whole it
// is renamed .ID.new-XXXXXX. That takes the name ID; an installed pack of
// that id (replaced only when replace is true, and never one in a read-only
// folder) goes first to .ID.old-XXXXXX (or is exchanged with the new one in
// one step) and is removed last. A kill at any moment leaves the old pack or
// the new one under ID, or a whole one of them hidden for RecoverPackInstalls
// to put back. On failure the old pack stays and error says why, naming the
// pack's files as ID/FILE, never the hidden folders.
bool InstallPackArchive(const CheckedPackArchive& checked, const std::string& packsFolder, bool replace,
                        const LevelFileCheck& checkLevel, std::string& error,
                        PackSwap swap = PackSwap::kOneStepWhereTheSystemCan);
// What installs cut short (the program killed, the power gone) left in
// packsFolder, finished or undone: where ID is missing, a whole new pack is
// moved in, else the old one moved back; then every hidden folder of the
// install is removed. Run as the game and the editor start, before packs are
// listed, and by each install for its own id. One note per pack put back or
// hidden folder that stays.
std::vector<std::string> RecoverPackInstalls(const std::string& packsFolder);
// Whether packsFolder holds a pack (or anything else) under that id.
bool PackFolderExists(const std::string& packsFolder, const std::string& id);

// The archive of the pack in folder: ID/ with pack.ini, the levels it
// names, in that order, and the catalogues it has (pack.catalogues). False with error when a file cannot be read.
bool MakePackArchive(const std::string& folder, const LevelPack& pack, std::vector<uint8_t>& archive,
                     std::string& error);
// MakePackArchive, saved to path atomically (WriteFileAtomically: a link
// there is written through, anything but a regular file or a new name refused).
bool ExportPack(const std::string& folder, const LevelPack& pack, const std::string& path, std::string& error);
