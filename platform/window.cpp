// The one window: shows the back buffer scaled to the window, paces flips to
// exact frame deadlines and turns SDL's events into key states.
#include <SDL.h>

#include <algorithm>

#include "keyboard.h"
#include "pacing.h"
#include "screen.h"

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int frameRateLimit = 0;
    bool pacing = true;
    bool quitRequested = false;
    FramePacer pacer;
    FlipObserver observer = nullptr;
};

Window screen;

int GameCodeOf(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE: return kKeyEscape;
        case SDL_SCANCODE_RETURN: return kKeyReturn;
        case SDL_SCANCODE_KP_ENTER: return kKeyReturn;
        case SDL_SCANCODE_SPACE: return kKeySpace;
        case SDL_SCANCODE_UP: return kKeyUp;
        case SDL_SCANCODE_PAGEUP: return kKeyPageUp;
        case SDL_SCANCODE_LEFT: return kKeyLeft;
        case SDL_SCANCODE_RIGHT: return kKeyRight;
        case SDL_SCANCODE_DOWN: return kKeyDown;
        case SDL_SCANCODE_PAGEDOWN: return kKeyPageDown;
        default: return -1;
    }
}

void ToggleFullScreen() {
#ifdef __EMSCRIPTEN__
    // The page owns full screen (F11 and its button) and scales the canvas.
    return;
#endif
    if (!screen.window) return;
    bool full = SDL_GetWindowFlags(screen.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(screen.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: screen.quitRequested = true; break;
            case SDL_KEYDOWN: {
                SDL_Keycode key = event.key.keysym.sym;
                bool alt = event.key.keysym.mod & KMOD_ALT;
                if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                    if (!event.key.repeat) ToggleFullScreen();
                    break;
                }
                NoteKeyDown(GameCodeOf(event.key.keysym.scancode));
                break;
            }
            case SDL_KEYUP: NoteKeyUp(GameCodeOf(event.key.keysym.scancode)); break;
            case SDL_WINDOWEVENT:
                // Keys let go while another window had the focus never send a key-up.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    for (int code = 0; code < 256; ++code) NoteKeyUp(code);
                break;
            default: break;
        }
    }
}

int64_t NowNs() {
    static const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t ticks = SDL_GetPerformanceCounter();
    return int64_t(ticks / frequency * 1000000000ull + (ticks % frequency) * 1000000000ull / frequency);
}

void WaitUntil(int64_t deadlineNs) {
    for (;;) {
        int64_t left = deadlineNs - NowNs();
        if (left <= 0) return;
        // Sleep coarsely, then spin the last stretch for an exact deadline.
        if (left > 2000000) SDL_Delay(Uint32((left - 1500000) / 1000000));
        else if (left > 200000) SDL_Delay(0);
    }
}

// The largest picture of the game's aspect that fits the output: a whole
// multiple of 800 x 600 when one fits, else the aspect-kept fit, centred.
SDL_Rect PictureRect(int outW, int outH) {
    int whole = std::min(outW / kScreenWidth, outH / kScreenHeight);
    int w, h;
    if (whole >= 1) {
        w = kScreenWidth * whole;
        h = kScreenHeight * whole;
        if (whole == 1 && (outW > kScreenWidth * 5 / 4 && outH > kScreenHeight * 5 / 4)) {
            // A desktop well above 800 x 600 but below twice it: fill it instead
            // of showing a small picture in a large black frame.
            w = std::min(outW, outH * kScreenWidth / kScreenHeight);
            h = w * kScreenHeight / kScreenWidth;
        }
    } else {
        w = std::min(outW, outH * kScreenWidth / kScreenHeight);
        h = w * kScreenHeight / kScreenWidth;
    }
    return SDL_Rect{(outW - w) / 2, (outH - h) / 2, w, h};
}

}  // namespace

int InitSpriteService() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 0;
    SetEventPump(PumpEvents);
    return 1;
}

void SetFrameRateLimit(int framesPerSecond) { screen.frameRateLimit = framesPerSecond; }

int OpenScreen(int width, int height, int /*depth*/, const char* title) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
#ifdef __EMSCRIPTEN__
    // An 800 x 600 canvas that the page scales; its size never follows the browser window.
    const Uint32 windowFlags = 0;
#else
    const Uint32 windowFlags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    screen.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     windowFlags);
    if (!screen.window) return 0;
    screen.renderer = SDL_CreateRenderer(screen.window, -1, 0);
    if (!screen.renderer) screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_SOFTWARE);
    if (!screen.renderer) return 0;
    screen.texture = SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                       kScreenWidth, kScreenHeight);
    if (!screen.texture) return 0;
    SDL_ShowCursor(SDL_DISABLE);
    ClearBackBuffer();
    SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 255);
    SDL_RenderClear(screen.renderer);
    SDL_RenderPresent(screen.renderer);
    screen.pacer = FramePacer{};
    screen.pacer.rate = screen.frameRateLimit > 0 ? screen.frameRateLimit : 60;
    return 1;
}

void SetFramePacing(bool on) { screen.pacing = on; }
void SetFlipObserver(FlipObserver observer) { screen.observer = observer; }
bool QuitRequested() { return screen.quitRequested; }

void FlipScreen() {
    if (screen.observer) screen.observer(BackBuffer());
    if (!screen.renderer) return;
    PumpEvents();
    if (screen.pacing) WaitUntil(NextFrameDeadline(screen.pacer, NowNs()));
    SDL_UpdateTexture(screen.texture, nullptr, BackBuffer(), kScreenWidth * 2);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(screen.renderer, &outW, &outH);
    SDL_Rect target = PictureRect(outW, outH);
    SDL_RenderClear(screen.renderer);
    SDL_RenderCopy(screen.renderer, screen.texture, nullptr, &target);
    SDL_RenderPresent(screen.renderer);
}

void CloseScreen() {
    if (screen.texture) SDL_DestroyTexture(screen.texture);
    if (screen.renderer) SDL_DestroyRenderer(screen.renderer);
    if (screen.window) SDL_DestroyWindow(screen.window);
    screen.texture = nullptr;
    screen.renderer = nullptr;
    screen.window = nullptr;
    ReleaseSprites();
}

SDL_Window* GameWindow() { return screen.window; }
