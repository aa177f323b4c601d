// A .yulehop file as the game imports it, from any bytes: refused with a
// reason, or a pack whose every file pack.ini names, within the limits, that
// installs into a folder of its own and loads from there as it was read.
// The same bytes are also read as a pack.ini: one that parses writes back
// to a text that parses to the same pack.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "levels/level_pack.h"
#include "levels/pack_archive.h"
#include "shell/pack_import.h"

namespace {

// The packs folder the accepted inputs are installed in, removed as the run
// ends. Its name is kept in plain bytes, which outlive every destructor.
char scratchFolder[] = "/tmp/fuzz_pack_import.XXXXXX";

std::string ScratchFolder() {
    static const bool made = [] {
        if (!mkdtemp(scratchFolder)) abort();
        atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchFolder, ec);
        });
        return true;
    }();
    return made ? std::string(scratchFolder) + "/" : "";
}

void CheckIniRoundTrip(const uint8_t* data, size_t size) {
    LevelPack pack;
    std::string error;
    if (!ParsePackIni(std::string(reinterpret_cast<const char*>(data), size), pack, error)) {
        if (error.empty()) __builtin_trap();
        return;
    }
    LevelPack again;
    if (!ParsePackIni(PackIniText(pack), again, error)) __builtin_trap();
    if (again.name != pack.name || again.author != pack.author || again.levelFiles != pack.levelFiles ||
        again.proofFrames != pack.proofFrames)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckIniRoundTrip(data, size);
    CheckedPackArchive checked;
    std::string error;
    const PackArchiveLimits limits;
    if (!ReadPackArchive(std::vector<uint8_t>(data, data + size), checked, error, limits)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const LevelPack& pack = checked.pack;
    if (!IsPackId(pack.id) || pack.levelFiles.empty() || int(pack.levelFiles.size()) > kMaxPackLevels) __builtin_trap();
    if (checked.files.size() != pack.levelFiles.size() + 1) __builtin_trap();
    std::set<std::string> named(pack.levelFiles.begin(), pack.levelFiles.end());
    named.insert("pack.ini");
    for (const PackFileBytes& file : checked.files)
        if (!named.count(file.name) || file.bytes.size() > limits.fileBytes) __builtin_trap();
    // Installed, it is exactly the pack that was read, or nothing at all.
    const std::string packs = ScratchFolder();
    bool installed = InstallPackArchive(checked, packs, false, CheckPackLevel, error);
    std::error_code ec;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(packs, ec)) left.push_back(entry.path().filename());
    if (left != (installed ? std::vector<std::string>{pack.id} : std::vector<std::string>{})) __builtin_trap();
    if (installed) {
        LevelPack loaded;
        if (!LoadPackFolder(packs + pack.id, loaded, error) || loaded.levelFiles != pack.levelFiles) __builtin_trap();
        std::filesystem::remove_all(packs + pack.id, ec);
    }
    return 0;
}
