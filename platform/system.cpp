#include "system.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "keyboard.h"
#include "screen.h"
#include "sound.h"
#include "text.h"

SDL_Window* GameWindow();

namespace {

struct SystemState {
    std::string programFolder;
    std::string folderOverride;
};

SystemState sys;

}  // namespace

uint64_t ClockSeed() {
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ uint64_t(std::time(nullptr));
}

namespace {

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
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, GameWindow());
}

int SystemVersion() { return 100; }

const std::string& ProgramFolder() { return sys.programFolder; }

void OverrideProgramFolder(const std::string& folder) { sys.folderOverride = folder; }

void PreparePlatform() {
    if (!sys.folderOverride.empty()) {
        sys.programFolder = sys.folderOverride;
    } else {
        char* base = SDL_GetBasePath();
        sys.programFolder = base ? base : "./";
        SDL_free(base);
    }
}

void ShutdownPlatform() {
    ShutdownKeyboard();
    ShutdownMouse();
    CloseScreen();
    ShutdownText();
    SoundShutdown();
    SDL_Quit();
}
