// Full screen on an X server without a window manager. SDL asks the window
// manager to make the window full screen and from then on takes the window
// for the desktop's size; with no window manager nobody does it, the X window
// keeps its first size and the scaled picture loses its top and right. There
// the window is moved and sized to cover the display itself, so it really has
// the size the picture is scaled to.
#include <SDL.h>

#include "window_setup.h"

#ifdef __EMSCRIPTEN__
// The page owns the canvas and full screen; there is no X server.
void CoverDisplayWhenNoWindowManager(SDL_Window*) {}
#else
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A window manager of today announces itself on the root window.
bool HasWindowManager(Display* display) {
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int result = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data);
    if (data) XFree(data);
    return result == Success && count > 0;
}

}  // namespace

void CoverDisplayWhenNoWindowManager(SDL_Window* window) {
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    if (HasWindowManager(display)) return;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
    XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, unsigned(bounds.w), unsigned(bounds.h));
    XRaiseWindow(display, info.info.x11.window);
    XSync(display, False);
}
#endif
