// Changing a pack of the player's own from the editor: saving a level into
// it at a position, making a new pack around a level, reordering and
// removing its levels, its name, author and description, and the pack's
// translations of its texts (LANG.po beside pack.ini). Each change writes
// pack.ini at once with the atomic save the levels use, so the folder always
// holds a pack the game can read. The packs installed with the game are
// never changed: the editor saves their levels into the player's packs.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "editor/edit_model.h"
#include "levels/level_pack.h"

// A folder of a pack, with a trailing slash.
std::string PackFolderOf(const std::string& packsFolder, const std::string& id);
// An id for a pack of this name that taken() does not know: lowercase ASCII,
// German umlauts spelt out, other runs of characters one '-', and "-2", "-3"...
// added while it is taken. "Im Winterwald" gives "im-winterwald".
std::string PackIdFromName(const std::string& utf8Name, const std::function<bool(const std::string&)>& taken);
// A name for a new level file of the pack: "level01.map", "level02.map"...,
// the first that is neither in the pack nor a file in its folder, and whose
// backup (NAME.bak) is no level of the pack.
std::string NewLevelFileName(const LevelPack& pack, const std::string& folder);
// What is wrong with the pack's texts for pack.ini, or "" when nothing.
std::string PackTextsProblem(const std::string& name, const std::string& author, const std::string& description);

// Saves the level as the pack's level number position (0-based): over the
// level there when replace, else as a new level inserted there (position ==
// the count appends). The level's proof is dropped, or set when proofFrames
// > 0 (the route the editor proved for the level as saved). The level's path
// becomes its file in the pack. The level and pack.ini change together or
// neither does (should even putting the old level back fail, error says
// so). A level whose backup (NAME.bak) would replace another level of the
// pack is refused, and a new level is never given such a name.
bool SaveLevelInPack(EditLevel& edit, const std::string& folder, LevelPack& pack, int position, bool replace,
                     int proofFrames, std::string& error, const SaveFileCalls& calls = {});
// Makes packsFolder/ID (the id from pack.id, a folder that must not exist
// yet) holding the level as its first level, and its pack.ini.
bool CreatePackWithLevel(EditLevel& edit, const std::string& packsFolder, LevelPack& pack, int proofFrames,
                         std::string& error);
// Moves level from to position to, the others closing up.
bool MovePackLevel(const std::string& folder, LevelPack& pack, int from, int to, std::string& error);
// Takes the level out of pack.ini, then deletes its file. A pack keeps at
// least one level.
bool RemovePackLevel(const std::string& folder, LevelPack& pack, int index, std::string& error);
// The name, author and description, checked as pack.ini takes them.
bool SetPackTexts(const std::string& folder, LevelPack& pack, const std::string& name, const std::string& author,
                  const std::string& description, std::string& error);

// The languages the editor writes a pack's translations in, besides its
// German: each one's catalogue is LANG.po beside pack.ini.
constexpr int kPackLanguageCount = 2;
constexpr const char* kPackLanguages[kPackLanguageCount] = {"en", "fr"};

// The pack's German texts as its catalogues list them: its name, author and
// description, then each level's name and comment (from the level files in
// folder, UTF-8) in the order of play; each once, empty ones left out.
std::vector<std::string> PackGermanTexts(const std::string& folder, const LevelPack& pack);
// What is wrong with a translation of german, or "" when nothing: text a
// pack may not hold, blanks (%s, %d) other than its German's, or a
// translation of no German at all.
std::string TranslationProblem(const std::string& german, const std::string& translation);
// Sets (or, when empty, takes away) the translation of german in the
// pack's catalogue of that language code.
void SetTranslation(LevelPack& pack, const std::string& code, const std::string& german,
                    const std::string& translation);
// Writes LANG.po of each language of kPackLanguages atomically, holding
// every German text of the pack with its translation (or an empty one); a
// language without any translation of the pack's texts gets no file, and
// one already there is left as it is.
bool SavePackCatalogues(const std::string& folder, const LevelPack& pack, std::string& error);

// The pack's name and description in the languages of kPackLanguages
// (UTF-8, empty where there is none).
struct PackTranslations {
    std::string names[kPackLanguageCount];
    std::string descriptions[kPackLanguageCount];
};
// The texts and their translations: pack.ini, then the catalogues. Nothing
// is written when a text or a translation is refused.
bool SetPackTexts(const std::string& folder, LevelPack& pack, const std::string& name, const std::string& author,
                  const std::string& description, const PackTranslations& translations, std::string& error);

// A level's name and comment in the languages of kPackLanguages (UTF-8).
struct LevelTranslations {
    std::string names[kPackLanguageCount];
    std::string comments[kPackLanguageCount];
};
// The translations the pack has of the header's texts (ISO 8859-1, as in the file).
LevelTranslations LevelTranslationsOf(const LevelPack& pack, const LevelHeader& header);
// What is wrong with the translations of the header's texts, or "".
std::string LevelTranslationsProblem(const LevelHeader& header, const LevelTranslations& translations);
// Keys the translations by the header's texts (the level as saved in the
// pack) and writes the pack's catalogues.
bool SetLevelTranslations(const std::string& folder, LevelPack& pack, const LevelHeader& header,
                          const LevelTranslations& translations, std::string& error);
