#include "window_setup.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "cover_screen.h"
#include "picture.h"

namespace {

struct WindowSetup {
    WindowChoice start;
    const uint8_t* iconData = nullptr;
    size_t iconLength = 0;
    Uint32 windowId = 0;  // 0 before the window opens; ids outlive a closed window safely
    WindowChoice windowed;  // the size it last had as a window
    bool watching = false;
    // On X11 without a window manager nobody acts on a full-screen request:
    // the window covers the display by its own size and place instead, and
    // this says whether it does.
    bool coverWithoutManager = false;
    bool covering = false;
};

WindowSetup setup;

bool IsFullScreen(SDL_Window* window) {
    if (setup.coverWithoutManager) return setup.covering;
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// A resize while full screen is the desktop's size, not the player's choice.
int NoteWindowSize(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT || event->window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return 0;
    SDL_Window* window = SDL_GetWindowFromID(event->window.windowID);
    if (!window || event->window.windowID != setup.windowId || IsFullScreen(window)) return 0;
    setup.windowed.width = event->window.data1;
    setup.windowed.height = event->window.data2;
    return 0;
}

// A size remembered on a larger display still fits this one.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    width = std::clamp(width, kSmallestWindowWidth, std::max(kSmallestWindowWidth, usable.w));
    height = std::clamp(height, kSmallestWindowHeight, std::max(kSmallestWindowHeight, usable.h));
}

void SetIcon(SDL_Window* window) {
    if (!setup.iconData) return;
    AlphaPicture icon;
    std::string error;
    if (!DecodePngWithAlpha(setup.iconData, setup.iconLength, icon, error)) {
        std::fprintf(stderr, "window icon: %s\n", error.c_str());
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

void SetWindowStart(const WindowChoice& choice) { setup.start = choice; }
WindowChoice WindowStart() { return setup.start; }

void SetWindowIconPng(const uint8_t* data, size_t length) {
    setup.iconData = data;
    setup.iconLength = length;
}

SDL_Window* CreateGameWindow(const char* title) {
#ifdef __EMSCRIPTEN__
    // An 800 x 600 canvas that the page scales; its size never follows the browser window.
    return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight, 0);
#endif
    int width = std::max(setup.start.width, kSmallestWindowWidth);
    int height = std::max(setup.start.height, kSmallestWindowHeight);
    FitToDisplay(width, height);
    // Made hidden and shown once it has its mode: a window shown first and
    // then made full screen is drawn twice at two sizes, and SDL waits for a
    // window manager's answer that may never come.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    SDL_Window* window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) return nullptr;
    SDL_SetWindowMinimumSize(window, kSmallestWindowWidth, kSmallestWindowHeight);
    SetIcon(window);
    setup.windowId = SDL_GetWindowID(window);
    setup.windowed = WindowChoice{false, width, height};
    setup.coverWithoutManager = LacksWindowManager(window);
    setup.covering = false;
    if (setup.start.fullScreen) SetFullScreen(window, true);
    SDL_ShowWindow(window);
    if (!setup.watching) {
        SDL_AddEventWatch(NoteWindowSize, nullptr);
        setup.watching = true;
    }
    return window;
}

void SetFullScreen(SDL_Window* window, bool full) {
    if (!window || IsFullScreen(window) == full) return;
    if (!setup.coverWithoutManager) {
        SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    setup.covering = full;
    if (full) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        SDL_RaiseWindow(window);
        return;
    }
    SDL_SetWindowSize(window, setup.windowed.width, setup.windowed.height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool WindowIsFullScreen(SDL_Window* window) { return window && IsFullScreen(window); }

WindowChoice CurrentWindowChoice() {
    WindowChoice choice = setup.windowed;
    choice.fullScreen = setup.start.fullScreen;
    SDL_Window* window = setup.windowId ? SDL_GetWindowFromID(setup.windowId) : nullptr;
    if (!window) return choice;
    choice.fullScreen = IsFullScreen(window);
    if (!choice.fullScreen) SDL_GetWindowSize(window, &choice.width, &choice.height);
    return choice;
}

std::string NoDisplayReason(const char* display, const char* waylandDisplay) {
    std::string named;
    if (display && *display) named = std::string("DISPLAY=") + display;
    if (waylandDisplay && *waylandDisplay)
        named += (named.empty() ? "" : " and ") + std::string("WAYLAND_DISPLAY=") + waylandDisplay;
    if (named.empty()) return "no display: neither DISPLAY nor WAYLAND_DISPLAY names one";
    return "no display: " + named + " cannot be reached (is the display server running?)";
}
