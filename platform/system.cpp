#include "system.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "gamepad.h"
#include "keyboard.h"
#include "screen.h"
#include "sound.h"
#include "text.h"

SDL_Window* GameWindow();

namespace {

struct SystemState {
    std::string programFolder;
    std::string dataFolder;
    std::string folderOverride;
    bool playerFiles = false;
};

SystemState sys;

}  // namespace

uint64_t ClockSeed() {
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ uint64_t(std::time(nullptr));
}

// Where an installed game keeps its levels, relative to the executable's
// folder; set by the build from the install layout. The second is Debian's
// layout for games, which the .deb uses.
#ifndef YULEHOP_INSTALLED_DATA
#define YULEHOP_INSTALLED_DATA "../share/yulehop"
#endif
namespace {

const char* const kInstalledDataFolders[] = {YULEHOP_INSTALLED_DATA, "../share/games/yulehop"};

struct FlipClock {
    bool on = false;
    long flips = 0;
};

FlipClock flipClock;

}  // namespace

void UseFlipClock() { flipClock = FlipClock{true, 0}; }

void CountFlipForClock() { ++flipClock.flips; }

int ClockSecond() {
    if (flipClock.on) return int(flipClock.flips / 60 % 60);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_sec % 60;
}

void ShowMessageBox(const char* caption, const char* text) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
#ifdef __EMSCRIPTEN__
    // The page shows the box over the canvas; the game waits, as for a desktop
    // box, until the player closes it.
    EM_ASM({ Module.showMessageBox(UTF8ToString($0), UTF8ToString($1)); }, caption, text);
    while (EM_ASM_INT({ return Module.messageBoxOpen() ? 1 : 0; })) emscripten_sleep(50);
#else
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, GameWindow());
#endif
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

std::string PlayerDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative path there is to be ignored.
    if (data && data[0] == '/') return std::string(data) + "/yulehop/";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return "";
    return std::string(home) + "/.local/share/yulehop/";
}

void UsePlayerFiles(bool on) { sys.playerFiles = on; }

std::string PlayerFileFor(const std::string& relative) {
    if (!sys.playerFiles) return "";
    std::string folder = PlayerDataFolder();
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_regular_file(folder + relative, ec)) return "";
    return folder + relative;
}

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
}

void ShutdownPlatform() {
    ShutdownKeyboard();
    ShutdownMouse();
    ShutdownGamepads();
    CloseScreen();
    ShutdownText();
    SoundShutdown();
    SDL_Quit();
}
