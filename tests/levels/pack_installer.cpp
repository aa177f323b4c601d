// A stand-in for the game's import, for the pack tests to kill at any moment:
// installs the packs of the archives given in turn under the same id, each
// replacing the last, again and again until killed (or, with a count, that
// many installs). --one-step exchanges the folders where the system can (the
// game's way); --two-renames replaces a pack as where the folders cannot
// be exchanged in one step.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "levels/level_file.h"
#include "levels/pack_archive.h"

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    PackSwap swap = PackSwap::kOneStepWhereTheSystemCan;
    long count = -1;
    std::vector<CheckedPackArchive> archives;
    std::string packs, error;
    for (const std::string& word : words) {
        if (word == "--two-renames" || word == "--one-step") {
            swap = word == "--one-step" ? PackSwap::kOneStepWhereTheSystemCan : PackSwap::kTwoRenames;
        } else if (word.rfind("--count=", 0) == 0) {
            count = std::strtol(word.c_str() + 8, nullptr, 10);
        } else if (packs.empty()) {
            packs = word;
        } else {
            std::vector<uint8_t> bytes;
            archives.emplace_back();
            if (!ReadFileCapped(word, PackArchiveLimits{}.archiveBytes, bytes, error) ||
                !ReadPackArchive(bytes, archives.back(), error)) {
                std::fprintf(stderr, "%s: %s\n", word.c_str(), error.c_str());
                return 1;
            }
        }
    }
    if (archives.empty()) {
        std::fprintf(stderr, "usage: pack_installer PACKS/ ARCHIVE... [--one-step | --two-renames] [--count=N]\n");
        return 2;
    }
    auto loads = [](const std::string& path, std::string& problem) {
        LevelFile level;
        return LoadLevelFile(path, level, problem);
    };
    for (long i = 0; count < 0 || i < count; ++i) {
        const CheckedPackArchive& next = archives[size_t(i) % archives.size()];
        if (!InstallPackArchive(next, packs, true, loads, error, swap)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
