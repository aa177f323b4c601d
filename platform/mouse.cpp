#include "mouse.h"

#include <SDL.h>

#include "event_pump.h"
#include "present_scaling.h"
#include "screen.h"
#include "window.h"

namespace {

// Fed by the window's event pump between polls.
struct Mouse {
    unsigned down = 0;
    unsigned pressedSincePoll = 0;
    int wheel = 0;
    std::string typed;
    bool placeKnown = false;  // the pointer's place on the screen at the last poll
    int screenX = 0, screenY = 0;
};

Mouse mouse;

}  // namespace

bool PicturePointOf(int windowX, int windowY, int windowWidth, int windowHeight, int& x, int& y) {
    PictureArea area = FitPicture(windowWidth, windowHeight, kScreenWidth, kScreenHeight);
    if (area.width <= 0 || area.height <= 0) return false;
    if (windowX < area.x || windowY < area.y || windowX >= area.x + area.width || windowY >= area.y + area.height)
        return false;
    x = int(int64_t(windowX - area.x) * kScreenWidth / area.width);
    y = int(int64_t(windowY - area.y) * kScreenHeight / area.height);
    return true;
}

void ShutdownMouse() { mouse = Mouse{}; }

MouseSnapshot TakeMouseSnapshot() {
    MouseSnapshot next;
    SDL_Window* window = GameWindow();
    if (window) {
        int windowX = 0, windowY = 0, width = 0, height = 0;
        SDL_GetMouseState(&windowX, &windowY);
        SDL_GetWindowSize(window, &width, &height);
        bool focused = SDL_GetMouseFocus() == window;
        if (focused && PicturePointOf(windowX, windowY, width, height, next.x, next.y)) next.inside = true;
        else next.x = next.y = -1;
    }
    // Where the system cannot tell the place on the screen, SDL gives the
    // place in the window; the browser's page never switches the window.
    int screenX = 0, screenY = 0;
    SDL_GetGlobalMouseState(&screenX, &screenY);
    next.moved = mouse.placeKnown && (screenX != mouse.screenX || screenY != mouse.screenY);
    mouse.placeKnown = true;
    mouse.screenX = screenX;
    mouse.screenY = screenY;
    next.buttons = mouse.down | mouse.pressedSincePoll;
    next.wheel = mouse.wheel;
    mouse.pressedSincePoll = 0;
    mouse.wheel = 0;
    return next;
}

std::string TakeTypedText() {
    std::string text;
    text.swap(mouse.typed);
    return text;
}

void ShowPointer(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

void NoteMouseButton(int button, bool down) {
    unsigned bit = button == SDL_BUTTON_LEFT ? kMouseLeft : button == SDL_BUTTON_MIDDLE ? kMouseMiddle
                 : button == SDL_BUTTON_RIGHT ? kMouseRight : 0;
    if (down) {
        mouse.down |= bit;
        mouse.pressedSincePoll |= bit;
    } else {
        mouse.down &= ~bit;
    }
}

void NoteMouseWheel(int notches) { mouse.wheel += notches; }

void NoteTypedText(const char* utf8) {
    // UTF-8 to ISO 8859-1: one- and two-byte sequences up to U+00FF.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        if (*p < 0x80) {
            mouse.typed += char(*p++);
        } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            unsigned code = unsigned(*p & 0x1F) << 6 | unsigned(p[1] & 0x3F);
            if (code <= 0xFF) mouse.typed += char(code);
            p += 2;
        } else {
            ++p;
            while ((*p & 0xC0) == 0x80) ++p;
        }
    }
}
