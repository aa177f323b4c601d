// Level packs: a folder of level files in the game's own format and a
// pack.ini naming the pack, the order its levels are played in and how the
// solver proved each one. The folder's name is the pack's id.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "levels/catalogue.h"

constexpr int kMaxPackLevels = 99;
// A pack's translations: one catalogue per language beside its levels.
constexpr int kMaxPackCatalogues = 8;
constexpr size_t kMaxPackIdLength = 40;
constexpr size_t kMaxPackLevelNameLength = 64;
// Longest texts pack.ini may hold, in bytes of UTF-8, and its longest line.
constexpr size_t kMaxPackNameBytes = 120;
constexpr size_t kMaxPackAuthorBytes = 120;
constexpr size_t kMaxPackDescriptionBytes = 2000;
constexpr size_t kMaxPackIniBytes = 64 * 1024;

struct LevelPack {
    std::string id;           // the folder's name
    std::string name;         // UTF-8, never empty in a pack that loaded
    std::string author;       // UTF-8, may be empty
    std::string description;  // UTF-8, one line, may be empty
    std::vector<std::string> levelFiles;  // the order of play: plain file names in the pack's folder
    // The solver's route through each proven level, in frames (60 a second),
    // by level file name. A level missing here is unproven.
    std::map<std::string, int> proofFrames;
    // The pack's texts in other languages (its name, description and the
    // texts of its levels, keyed by their German), by language code: LANG.po
    // in its folder. A pack without one shows its German.
    std::map<std::string, Catalogue> catalogues;
    // Catalogues of the folder that were left out, each with its reason.
    std::vector<std::string> catalogueProblems;
};

// 1 to 40 of a-z, 0-9 and '-'.
bool IsPackId(const std::string& id);
// 1 to 64 of A-Z, a-z, 0-9, '.', '_' and '-', and not "." or "..": a plain
// name of a file in the pack's folder that no system reads as a path.
bool IsPackLevelName(const std::string& name);
// A catalogue's file name in a pack: a language code of two small letters
// and .po ("en.po").
bool IsPackCatalogueName(const std::string& name);
// The pack's text in the language of that code: the German where the pack
// has no translation of it.
const std::string& PackText(const LevelPack& pack, const std::string& languageCode, const std::string& german);
// Well-formed UTF-8 with no control characters.
bool IsPackText(const std::string& text);

// What is wrong when a level of the pack has the name of another level's
// backup (NAME.bak, which saving that level replaces); "" when none has.
// A pack installed with such levels still loads and plays; one is not
// imported, and the editor does not save the level whose backup it is.
std::string BackupNameProblem(const LevelPack& pack);

// Reads pack.ini's text into pack (whose id is left as it is). On failure
// error says what is wrong, with the line's number ("line 7: ..."), and pack
// is unchanged. A UTF-8 byte order mark is skipped.
bool ParsePackIni(const std::string& text, LevelPack& pack, std::string& error);
// pack.ini's text for pack: [pack], [levels] in the order of play, [proofs]
// of the levels it lists. Reading it back gives the same pack.
std::string PackIniText(const LevelPack& pack);

// The pack in folder (with or without a trailing slash): its id from the
// folder's name, then pack.ini, opened as level files are (no waiting on a
// FIFO, regular files only, at most kMaxPackIniBytes read). Errors start
// with the file's path. Then each catalogue beside it (LANG.po, as
// ReadCatalogue checks it); one that is refused is left out and named in
// catalogueProblems, and the pack still loads.
bool LoadPackFolder(const std::string& folder, LevelPack& pack, std::string& error);
// Writes folder/pack.ini atomically (a whole old or a whole new file is
// there at every moment; WriteFileAtomically).
bool SavePackIni(const std::string& folder, const LevelPack& pack, std::string& error);

// How many of the pack's levels have a proof.
int ProvenLevelCount(const LevelPack& pack);
// The proof's frames of levelFile, 0 when it is unproven.
int ProofFrames(const LevelPack& pack, const std::string& levelFile);
