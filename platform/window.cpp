// The one window: shows the back buffer scaled to the window (present_window.cpp),
// paces flips to exact frame deadlines and, when PollInput asks, turns SDL's
// events into key, button and mouse states.
#include <SDL.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "event_pump.h"
#include "flip.h"
#include "gamepad.h"
#include "key_bindings.h"
#include "pacing.h"
#include "back_buffer.h"
#include "present_window.h"
#include "screen.h"
#include "sound.h"
#include "window_setup.h"

namespace {

struct Window {
    SDL_Window* window = nullptr;
    bool presenting = false;
    int frameRateLimit = 0;
    bool pacing = true;
    bool quitRequested = false;
    bool everOpened = false;  // a window was opened in this run
    long flips = 0;
    FramePacer pacer;
    FlipObserver observer;
};

Window screen;

// The keys only the editor reads; the game's own keys go through the bindings.
int EditorCodeOf(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_TAB: return kKeyTab;
        case SDL_SCANCODE_BACKSPACE: return kKeyBackspace;
        case SDL_SCANCODE_DELETE: return kKeyDelete;
        case SDL_SCANCODE_LCTRL: return kKeyControl;
        case SDL_SCANCODE_RCTRL: return kKeyControl;
        case SDL_SCANCODE_LSHIFT: return kKeyShift;
        case SDL_SCANCODE_RSHIFT: return kKeyShift;
        case SDL_SCANCODE_F5: return kKeyF5;
        case SDL_SCANCODE_F6: return kKeyF6;
        case SDL_SCANCODE_F7: return kKeyF7;
        case SDL_SCANCODE_F1: return kKeyF1;
        case SDL_SCANCODE_F2: return kKeyF2;
        default:
            if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return kKeyA + (scancode - SDL_SCANCODE_A);
            return -1;
    }
}

// A bound key is the game's; any other the editor may want.
int CodeOf(SDL_Scancode scancode) {
    int code = GameCodeOfScancode(scancode);
    return code >= 0 ? code : EditorCodeOf(scancode);
}

// The key as itself, whatever the game's bindings make of it: the editor's
// shortcuts (Ctrl+O while O opens the game's options, Escape while another
// key leaves the game) stay the editor's.
int PlainCodeOf(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE: return kKeyEscape;
        case SDL_SCANCODE_RETURN: return kKeyReturn;
        case SDL_SCANCODE_KP_ENTER: return kKeyReturn;
        case SDL_SCANCODE_SPACE: return kKeySpace;
        case SDL_SCANCODE_UP: return kKeyUp;
        case SDL_SCANCODE_DOWN: return kKeyDown;
        case SDL_SCANCODE_LEFT: return kKeyLeft;
        case SDL_SCANCODE_RIGHT: return kKeyRight;
        case SDL_SCANCODE_PAGEUP: return kKeyPageUp;
        case SDL_SCANCODE_PAGEDOWN: return kKeyPageDown;
        case SDL_SCANCODE_PAUSE: return kKeyPause;
        default: return EditorCodeOf(scancode);
    }
}

// The keys that edit a line of typed text: each press and each repeat is
// kept in order among the text (TypingStep), so a field loses none of them
// however many come in one frame.
int TypingCodeOf(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_BACKSPACE: return kKeyBackspace;
        case SDL_SCANCODE_DELETE: return kKeyDelete;
        case SDL_SCANCODE_LEFT: return kKeyLeft;
        case SDL_SCANCODE_RIGHT: return kKeyRight;
        case SDL_SCANCODE_HOME: return kKeyHome;
        case SDL_SCANCODE_END: return kKeyEnd;
        case SDL_SCANCODE_UP: return kKeyUp;
        case SDL_SCANCODE_DOWN: return kKeyDown;
        case SDL_SCANCODE_TAB: return kKeyTab;
        case SDL_SCANCODE_RETURN: return kKeyReturn;
        case SDL_SCANCODE_KP_ENTER: return kKeyReturn;
        default: return -1;
    }
}

}  // namespace

bool ToggleFullScreen() {
#ifdef __EMSCRIPTEN__
    // The page owns full screen (F11 and its button) and scales the canvas.
    return false;
#endif
    if (!screen.window) return false;
    SetFullScreen(screen.window, !WindowIsFullScreen(screen.window));
    return true;
}

void PumpWindowEvents() {
    // Before the video starts (some tests poll without it) there are no events.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (TakeGamepadEvent(event)) continue;
        switch (event.type) {
            case SDL_QUIT: screen.quitRequested = true; break;
            case SDL_KEYDOWN: {
                SDL_Keycode key = event.key.keysym.sym;
                bool alt = event.key.keysym.mod & KMOD_ALT;
                if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                    if (!event.key.repeat) ToggleFullScreen();
                    break;
                }
                if (!event.key.repeat) NoteKeyName(SDL_GetScancodeName(event.key.keysym.scancode));
                NoteTypingKey(TypingCodeOf(event.key.keysym.scancode), event.key.repeat);
                NotePlainKeyDown(PlainCodeOf(event.key.keysym.scancode));
                int code = CodeOf(event.key.keysym.scancode);
                // The mute key is no key of play on any screen: the program is
                // told it was pressed, and mutes or not (the options menu may
                // be binding it to a game key).
                if (code == kKeyMute) {
                    if (!event.key.repeat) NoteMuteToggled();
                    break;
                }
                NoteKeyDown(code);
                break;
            }
            case SDL_KEYUP:
                NoteKeyUp(CodeOf(event.key.keysym.scancode));
                NotePlainKeyUp(PlainCodeOf(event.key.keysym.scancode));
                break;
            case SDL_MOUSEBUTTONDOWN: NoteMouseButton(event.button.button, true); break;
            case SDL_MOUSEBUTTONUP: NoteMouseButton(event.button.button, false); break;
            case SDL_MOUSEWHEEL: NoteMouseWheel(event.wheel.y); break;
            case SDL_TEXTINPUT: NoteTypedText(event.text.text); break;
            case SDL_WINDOWEVENT:
                // Keys let go while another window had the focus never send a key-up.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    for (int code = 0; code < kKeyCodeCount; ++code) {
                        NoteKeyUp(code);
                        NotePlainKeyUp(code);
                    }
                // Seen by the next snapshot alone: play pauses while the player is elsewhere.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    NoteKeyDown(kKeyFocusLost);
                    NoteKeyUp(kKeyFocusLost);
                }
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    RedrawWholeWindow();
                break;
            default: break;
        }
    }
}

namespace {

// Without a display SDL falls back to drivers that show nothing, and the
// game would run unseen until killed. Only a driver asked for by name (the
// tests and the headless tools ask for dummy) may be one of those.
bool VideoCanBeSeen() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0);
}

bool withoutTypedText = false;
std::string desktopClass, desktopAppId;

// What SDL and the window system read from the environment is set here:
// they read it when the video system starts, and no second thread runs yet
// (a getenv on another thread, as fontconfig's set-up on the decoding
// thread does, may read a block that setenv has just freed).
//
// X11 reads the locale's compose table (thousands of lines) when SDL opens
// its input method, and xkbcommon on Wayland does the same. Only typed text
// is ever composed, so a program without any is pointed at an empty table
// for the start of the video system, and the player's setting is put back.
int StartVideoSystem() {
    // SDL's hints are a list no lock guards, which the decoding thread reads
    // while it converts samples: they too are all set before it starts.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The window surface, where it is used, is our own pixels, never a texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifdef _WIN32
    // Neither X11's nor Wayland's settings mean anything on Windows.
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
#else
    if (!desktopClass.empty()) setenv("SDL_VIDEO_X11_WMCLASS", desktopClass.c_str(), 0);
    if (!desktopAppId.empty()) setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktopAppId.c_str(), 0);
    if (!withoutTypedText) return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    const char* own = std::getenv("XCOMPOSEFILE");
    const bool hadOwn = own != nullptr;
    const std::string playersTable = hadOwn ? own : "";
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    int result = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (hadOwn) setenv("XCOMPOSEFILE", playersTable.c_str(), 1);
    else unsetenv("XCOMPOSEFILE");
    return result;
#endif
}

}  // namespace

void DoWithoutTypedText() { withoutTypedText = true; }

void NameForDesktop(const char* windowClass, const char* appId) {
    desktopClass = windowClass ? windowClass : "";
    desktopAppId = appId ? appId : "";
}

int InitSpriteService() {
    if (StartVideoSystem() != 0) return 0;
    if (!VideoCanBeSeen()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_SetError("%s", NoDisplayReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")).c_str());
        return 0;
    }
    return 1;
}

void SetFrameRateLimit(int framesPerSecond) { screen.frameRateLimit = framesPerSecond; }

int OpenScreen(const char* title) {
    screen.window = CreateGameWindow(title);
    if (!screen.window) return 0;
    // What the window system said while the window opened (its size, that
    // it was exposed) is settled before the first picture: otherwise the
    // first frames make the window's pixels anew and draw it whole again.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    screen.presenting = OpenPresentation(screen.window);
    if (!screen.presenting) return 0;
    SDL_ShowCursor(SDL_DISABLE);
    ClearBackBuffer();
    FinishedPicture black = FinishBackBuffer();
    PreparePicture(black.pixels, black.changedSpans);
    ShowPicture();
    screen.pacer = FramePacer{};
    screen.pacer.rate = screen.frameRateLimit > 0 ? screen.frameRateLimit : 60;
    screen.everOpened = true;
    return 1;
}

void SetFramePacing(bool on) { screen.pacing = on; }
void SetFlipObserver(FlipObserver observer) { screen.observer = std::move(observer); }
bool ScreenWasOpened() { return screen.everOpened; }

long FlipCount() { return screen.flips; }

void FlipScreen() {
    screen.flips += 1;
    FinishedPicture picture = FinishBackBuffer();
    if (screen.observer) screen.observer(picture.pixels);
    if (!screen.presenting) return;
    PreparePicture(picture.pixels, picture.changedSpans);
    if (screen.pacing) SleepUntil(NextFrameDeadline(screen.pacer, MonotonicNs()));
    ShowPicture();
}

void CloseScreen() {
    ClosePresentation();
    screen.presenting = false;
    screen.quitRequested = false;
    if (screen.window) SDL_DestroyWindow(screen.window);
    screen.window = nullptr;
    ReleaseSprites();
}

SDL_Window* GameWindow() { return screen.window; }

bool TakeQuitRequest() {
    bool asked = screen.quitRequested;
    screen.quitRequested = false;
    return asked;
}
