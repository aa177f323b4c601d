// Changing a pack of the player's own from the editor: saving a level into
// it at a position, making a new pack around a level, reordering and
// removing its levels, its name, author and description. Each change writes
// pack.ini at once with the atomic save the levels use, so the folder always
// holds a pack the game can read. The packs installed with the game are
// never changed: the editor saves their levels into the player's packs.
#pragma once
#include <functional>
#include <string>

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
