#include "system.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "keyboard.h"
#include "screen.h"
#include "sound.h"
#include "text.h"

SDL_Window* GameWindow();

namespace {

struct SystemState {
    uint64_t randomState = 0x9E3779B97F4A7C15ull;
    std::string programFolder;
    std::string dataFolder;
    std::string folderOverride;
    bool seedFixed = false;
    uint64_t fixedSeed = 0;
};

SystemState sys;

// splitmix64: small, fast and good enough for snow and sparkles.
uint64_t NextRandom() {
    uint64_t z = (sys.randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Where an installed game keeps its levels, relative to the executable's
// folder; set by the build from the install layout. The second is Debian's
// layout for games, which the .deb uses.
#ifndef YULEHOP_INSTALLED_DATA
#define YULEHOP_INSTALLED_DATA "../share/yulehop"
#endif
const char* const kInstalledDataFolders[] = {YULEHOP_INSTALLED_DATA, "../share/games/yulehop"};

}  // namespace

int Random(int n) {
    if (n <= 0) return 0;
    uint64_t range = uint64_t(n) + 1;
    // Reject the top sliver so every value is equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t value;
    do value = NextRandom();
    while (value >= limit);
    return int(value % range);
}

void SeedRandom(uint64_t seed) { sys.randomState = seed; }

void FixRandomSeed(uint64_t seed) {
    sys.seedFixed = true;
    sys.fixedSeed = seed;
}

int ClockSecond() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_sec % 60;
}

void ShowMessageBox(const char* caption, const char* text) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, GameWindow());
}

int SystemVersion() { return 100; }

const std::string& ProgramFolder() { return sys.programFolder; }

std::string FindDataFolder(const std::string& programFolder) {
    std::error_code ec;
    if (std::filesystem::is_directory(programFolder + "dat", ec)) return programFolder;
    for (const char* relative : kInstalledDataFolders) {
        std::filesystem::path folder = std::filesystem::path(programFolder + relative).lexically_normal();
        if (std::filesystem::is_directory(folder / "dat", ec)) return (folder / "").string();
    }
    // Nothing found: a missing level then names the place beside the executable.
    return programFolder;
}

const std::string& DataFolder() { return sys.dataFolder; }

void OverrideProgramFolder(const std::string& folder) { sys.folderOverride = folder; }

void PreparePlatform() {
    if (!sys.folderOverride.empty()) {
        sys.programFolder = sys.folderOverride;
    } else {
        char* base = SDL_GetBasePath();
        sys.programFolder = base ? base : "./";
        SDL_free(base);
    }
    sys.dataFolder = sys.folderOverride.empty() ? FindDataFolder(sys.programFolder) : sys.programFolder;
    if (sys.seedFixed)
        SeedRandom(sys.fixedSeed);
    else
        SeedRandom(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                   uint64_t(std::time(nullptr)));
}

void ShutdownPlatform() {
    ShutdownKeyboard();
    ShutdownMouse();
    CloseScreen();
    ShutdownText();
    SoundShutdown();
    SDL_Quit();
}
