/*
 * Finds level files and level packs. LevelFilePath resolves the built-in levels, PacksIn scans one
 * packs folder, and FindInstalledPacks merges the built-in pack, the shipped folder and the
 * player's folder into one list. PackLevelPath turns a pack and an index into a file path, and
 * FindPackToPlay picks the --pack choice from that list or from a folder path.
 */
#include "shell/level_files.h"

#include <algorithm>
#include <filesystem>

#include "files/file_calls.h"
#include "levels/pack_archive.h"
#include "platform/language.h"
#include "platform/system.h"

namespace {

// The frames of the solver's routes through the ten levels (tests/routes).
constexpr int kBuiltInProofFrames[kBuiltInLevelCount] = {217, 243, 529, 539, 180, 236, 216, 359, 445, 214};

// The packs in the folders under packsFolder, by id; folders whose name is no
// pack id are not packs and are passed over in silence.
std::vector<InstalledPack> PacksIn(const std::string& packsFolder, PackPlace place,
                                   std::vector<std::string>& problems) {
    std::vector<InstalledPack> packs;
    std::error_code ec;
    // An empty folder string, which PlayerPacksFolder gives without a player data folder, or a
    // missing folder yields no packs and no problems.
    if (packsFolder.empty() || !std::filesystem::is_directory(PathFromUtf8(packsFolder), ec)) return packs;
    std::vector<std::string> ids;
    // An error while listing ends the scan quietly, keeping the ids found so far.
    for (std::filesystem::directory_iterator it(PathFromUtf8(packsFolder), ec), end; !ec && it != end; it.increment(ec)) {
        std::string id = Utf8FromPath(it->path().filename());
        if (IsPackId(id) && it->is_directory(ec)) ids.push_back(id);
    }
    // Sorting gives a stable order whatever order the file system lists entries in.
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids) {
        InstalledPack installed;
        installed.place = place;
        installed.folder = packsFolder + id + "/";
        std::string error;
        // A folder with the built-in id is refused and reported, so it never replaces the built-in
        // pack.
        if (id == kBuiltInPackId) {
            problems.push_back(installed.folder + ": the id " + id + " is the built-in pack's");
        } else if (LoadPackFolder(installed.folder, installed.pack, error)) {
            packs.push_back(std::move(installed));
        } else {
            problems.push_back(error);
        }
    }
    return packs;
}

}  // namespace

std::string LevelFilePath(int levelIndex) {
    const std::string name = "dat/Santa.map" + std::to_string(levelIndex);
    std::string own = PlayerFileFor(name);
    // For levelIndex 3 the name is "dat/Santa.map3"; PlayerFileFor's path wins when it is
    // non-empty.
    return own.empty() ? DataFolder() + name : own;
}

InstalledPack BuiltInPack() {
    InstalledPack builtIn;
    builtIn.place = PackPlace::kBuiltIn;
    LevelPack& pack = builtIn.pack;
    pack.id = kBuiltInPackId;
    // The pack keeps its German, as a pack.ini does; ShownPackText speaks it.
    // Room: 528 panel
    pack.name = TrLater("Weihnachten");
    // Room: 528 panel
    pack.author = TrLater("Das Yulehop-Team");
    // Room: 580 panel 5 lines
    pack.description = TrLater("Santas Reise vom Nordpol und zurück: die zehn Level des Spiels.");
    for (int level = 0; level < kBuiltInLevelCount; ++level) {
        pack.levelFiles.push_back("Santa.map" + std::to_string(level));
        // Proof frames are keyed by the file name just added.
        pack.proofFrames[pack.levelFiles.back()] = kBuiltInProofFrames[level];
    }
    return builtIn;
}

std::string ShippedPacksFolder() { return DataFolder() + "packs/"; }

std::string PlayerPacksFolder() {
    std::string folder = PlayerDataFolder();
    return folder.empty() ? "" : folder + "packs/";
}

bool PackIdInstalled(const std::string& id) {
    return PackFolderExists(PlayerPacksFolder(), id) || PackFolderExists(ShippedPacksFolder(), id);
}

std::vector<std::string> FinishCutShortImports() { return RecoverPackInstalls(PlayerPacksFolder()); }

std::vector<InstalledPack> FindInstalledPacks(std::vector<std::string>& problems) {
    std::vector<InstalledPack> packs{BuiltInPack()};
    // The player's packs are read first so that a shipped pack with the same id can be skipped
    // below.
    std::vector<InstalledPack> players = PacksIn(PlayerPacksFolder(), PackPlace::kPlayer, problems);
    for (InstalledPack& shipped : PacksIn(ShippedPacksFolder(), PackPlace::kShipped, problems))
        if (!FindPack(players, shipped.pack.id)) packs.push_back(std::move(shipped));
    for (InstalledPack& own : players) packs.push_back(std::move(own));
    return packs;
}

const InstalledPack* FindPack(const std::vector<InstalledPack>& packs, const std::string& id) {
    for (const InstalledPack& pack : packs)
        if (pack.pack.id == id) return &pack;
    return nullptr;
}

int PackLevelCount(const InstalledPack& pack) { return int(pack.pack.levelFiles.size()); }

std::string PackLevelPath(const InstalledPack& pack, int levelIndex) {
    // The built-in pack skips the range check and does not use its levelFiles here.
    if (pack.place == PackPlace::kBuiltIn) return LevelFilePath(levelIndex);
    if (levelIndex < 0 || levelIndex >= PackLevelCount(pack)) return "";
    return pack.folder + pack.pack.levelFiles[size_t(levelIndex)];
}

bool FindPackToPlay(const std::string& nameOrPath, const std::vector<InstalledPack>& packs, InstalledPack& pack,
                    std::string& error) {
    if (const InstalledPack* installed = FindPack(packs, nameOrPath)) {
        pack = *installed;
        return true;
    }
    std::string folder = nameOrPath;
    const std::string ini = "pack.ini";
    // A trailing "pack.ini" is stripped only when it is the whole name or follows '/':
    // "mine/pack.ini" becomes "mine/", but "mypack.ini" stays.
    if (folder.size() >= ini.size() && folder.compare(folder.size() - ini.size(), ini.size(), ini) == 0 &&
        (folder.size() == ini.size() || folder[folder.size() - ini.size() - 1] == '/'))
        folder.resize(folder.size() - ini.size());
    // A bare "pack.ini" leaves nothing, which is read as the current folder.
    if (folder.empty()) folder = "./";
    std::error_code ec;
    // A name without a slash counts as a path only if such a folder exists; otherwise the error
    // lists the installed ids.
    if (nameOrPath.find('/') == std::string::npos && !std::filesystem::is_directory(PathFromUtf8(folder), ec)) {
        error = "no pack named '" + nameOrPath + "' is installed (the installed ones:";
        for (const InstalledPack& each : packs) error.append(" ").append(each.pack.id);
        error.append(")");
        return false;
    }
    // A folder given by its path: "." and "pack/" name it as well as its full path does.
    std::filesystem::path absolute = std::filesystem::absolute(PathFromUtf8(folder), ec).lexically_normal();
    // Trailing slashes are stripped next, so exactly one is added back to form the folder.
    std::string path = Utf8FromPath(absolute);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    InstalledPack loaded;
    // A pack loaded by path counts as the player's.
    loaded.place = PackPlace::kPlayer;
    loaded.folder = path + "/";
    if (!LoadPackFolder(loaded.folder, loaded.pack, error)) return false;
    pack = std::move(loaded);
    return true;
}
