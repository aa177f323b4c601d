// Whether anybody will act on a full-screen request. SDL asks the window
// manager to make the window full screen and from then on takes the window for
// the desktop's size; with no window manager nobody does it, the X window keeps
// its first size and the scaled picture loses its top and right. There the
// game covers the display with the window itself (window_setup.cpp).
#include <SDL.h>

#include "cover_screen.h"

#if defined(__EMSCRIPTEN__) || defined(_WIN32)
// The page owns the canvas and full screen, and Windows always has its
// window manager; there is no X server.
bool LacksWindowManager(SDL_Window*) { return false; }
#else
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// A window manager of today announces itself on the root window.
bool LacksWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return true;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int result = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data);
    if (data) XFree(data);
    return !(result == Success && count > 0);
}
#endif
