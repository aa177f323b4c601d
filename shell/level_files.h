// Where the game's level files are: the ten levels by number, in the data
// folder the platform found, or the player's own copy of one; and the level
// packs installed beside them and in the player's own folder.
#pragma once
#include <string>
#include <vector>

#include "levels/level_pack.h"

// "dat/Santa.map" and the index, in the data folder (beside the executable
// in a build tree, under the install prefix once installed); the player's
// own file of that name comes first when the program uses player files.
std::string LevelFilePath(int levelIndex);

// The ten installed levels are the pack of this id.
constexpr const char kBuiltInPackId[] = "weihnachten";
constexpr int kBuiltInLevelCount = 10;

enum class PackPlace {
    kBuiltIn,  // dat/Santa.map0..9, no pack.ini on disk
    kShipped,  // packs/ID/ beside dat/, installed with the game
    kPlayer,   // $XDG_DATA_HOME/yulehop/packs/ID/
};

struct InstalledPack {
    LevelPack pack;
    PackPlace place = PackPlace::kBuiltIn;
    std::string folder;  // with a trailing slash; empty for the built-in pack
};

// The built-in pack: "Weihnachten", its ten levels in order and the routes
// the solver found through them.
InstalledPack BuiltInPack();
// The packs shipped with the game, in the data folder.
std::string ShippedPacksFolder();
// The player's packs, $XDG_DATA_HOME/yulehop/packs/ with a trailing slash;
// empty when the player has no data folder.
std::string PlayerPacksFolder();
// Whether a pack of that id is installed where an import would meet it:
// among the player's packs or those shipped with the game.
bool PackIdInstalled(const std::string& id);
// What imports cut short left among the player's packs, finished or undone
// (RecoverPackInstalls): run as the game and the editor start, before any
// pack is listed. A note for each pack put back and each folder that stays.
std::vector<std::string> FinishCutShortImports();
// Every pack there is: the built-in one first, then the shipped ones and the
// player's, each by id; a player's pack of a shipped pack's id takes its place.
// A folder that does not load is left out and its reason added to problems.
std::vector<InstalledPack> FindInstalledPacks(std::vector<std::string>& problems);
// The pack of that id among packs; nullptr when there is none.
const InstalledPack* FindPack(const std::vector<InstalledPack>& packs, const std::string& id);
// The number of levels in the pack.
int PackLevelCount(const InstalledPack& pack);
// The file of level levelIndex (0-based) of the pack: for the built-in pack
// LevelFilePath, so the player's own copy of a level still comes first.
std::string PackLevelPath(const InstalledPack& pack, int levelIndex);
// The pack --pack names: the id of an installed pack, else a pack's folder
// or its pack.ini. False with the reason in error.
bool FindPackToPlay(const std::string& nameOrPath, const std::vector<InstalledPack>& packs, InstalledPack& pack,
                    std::string& error);
