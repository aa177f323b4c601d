#include "system.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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
    uint64_t randomState = 0x9E3779B97F4A7C15ull;
    std::string programFolder;
    std::string folderOverride;
};

SystemState sys;

// splitmix64: small, fast and good enough for snow and sparkles.
uint64_t NextRandom() {
    uint64_t z = (sys.randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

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

int ClockSecond() {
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

void OverrideProgramFolder(const std::string& folder) { sys.folderOverride = folder; }

void PreparePlatform() {
    if (!sys.folderOverride.empty()) {
        sys.programFolder = sys.folderOverride;
    } else {
        char* base = SDL_GetBasePath();
        sys.programFolder = base ? base : "./";
        SDL_free(base);
    }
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
