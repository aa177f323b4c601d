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
    // The pointer's place on the picture at the last poll, and on the screen
    // when that place last changed: a small move may change the one first.
    bool placeKnown = false;
    int x = -1, y = -1;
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
    // The pointer's place on the screen: the window's place and the pointer's
    // in it, both as the events told them. A window switched to full screen
    // under a resting pointer moves and grows around it; the sum stays.
    int screenX = 0, screenY = 0;
    if (window) {
        int windowX = 0, windowY = 0, width = 0, height = 0, left = 0, top = 0;
        SDL_GetMouseState(&windowX, &windowY);
        SDL_GetWindowSize(window, &width, &height);
        SDL_GetWindowPosition(window, &left, &top);
        screenX = left + windowX;
        screenY = top + windowY;
        bool focused = SDL_GetMouseFocus() == window;
        if (focused && PicturePointOf(windowX, windowY, width, height, next.x, next.y)) next.inside = true;
        else next.x = next.y = -1;
    }
    if (!mouse.placeKnown || next.x != mouse.x || next.y != mouse.y) {
        next.moved = mouse.placeKnown && (screenX != mouse.screenX || screenY != mouse.screenY);
        mouse.placeKnown = true;
        mouse.x = next.x;
        mouse.y = next.y;
        mouse.screenX = screenX;
        mouse.screenY = screenY;
    }
    next.buttons = mouse.down | mouse.pressedSincePoll;
    next.wheel = mouse.wheel;
    mouse.pressedSincePoll = 0;
    mouse.wheel = 0;
    return next;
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
