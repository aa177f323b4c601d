#include "present_x11.h"

#ifdef __EMSCRIPTEN__
Uint32 OpenX11Output(SDL_Window*) { return 0; }
uint32_t* X11PackedPixels(size_t) { return nullptr; }
size_t X11PackedCapacity() { return 0; }
void SendX11Rects(const std::vector<OutputRect>&, uint32_t, const std::vector<OutputRect>&) {}
void CloseX11Output() {}
#else
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

struct X11Output {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    unsigned long black = 0;
    XShmSegmentInfo segment{};
    bool attached = false;
    size_t capacity = 0;  // in pixels
    XImage* image = nullptr;  // a header, pointed at each packed rectangle in turn
};

X11Output x11;

constexpr size_t kFirstSegmentPixels = 256 * 1024;

bool attachFailed = false;
int NoteAttachError(Display*, XErrorEvent*) {
    attachFailed = true;
    return 0;
}

void ReleaseSegment() {
    if (x11.attached) {
        XShmDetach(x11.display, &x11.segment);
        XSync(x11.display, False);
    }
    if (x11.segment.shmaddr && x11.segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(x11.segment.shmaddr);
    x11.segment = XShmSegmentInfo{};
    x11.attached = false;
    x11.capacity = 0;
}

// A segment of shared memory the server has attached, or false (a display
// on another machine cannot attach ours: the server says so asynchronously,
// so its answer is waited for).
bool AttachSegment(size_t pixels) {
    ReleaseSegment();
    int id = shmget(IPC_PRIVATE, pixels * 4, IPC_CREAT | 0600);
    if (id < 0) return false;
    x11.segment.shmid = id;
    x11.segment.shmaddr = static_cast<char*>(shmat(id, nullptr, 0));
    x11.segment.readOnly = True;
    // Removed now, it goes away once both sides have let go, also if we crash.
    shmctl(id, IPC_RMID, nullptr);
    if (x11.segment.shmaddr == reinterpret_cast<char*>(-1)) {
        x11.segment.shmaddr = nullptr;
        return false;
    }
    XSync(x11.display, False);
    attachFailed = false;
    auto previous = XSetErrorHandler(NoteAttachError);
    bool sent = XShmAttach(x11.display, &x11.segment);
    XSync(x11.display, False);
    XSetErrorHandler(previous);
    x11.attached = sent && !attachFailed;
    if (!x11.attached) {
        ReleaseSegment();
        return false;
    }
    x11.capacity = pixels;
    return true;
}

// The SDL format of a 32-bit pixel of the window's visual, or 0.
Uint32 PixelFormatOf(Display* display, Visual* visual, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    int bitsPerPixel = 0;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) bitsPerPixel = formats[i].bits_per_pixel;
    if (formats) XFree(formats);
    // Direct colour (what some servers give SDL's windows) reads its pixels as
    // true colour does, through the colour map SDL leaves as it is.
    if (bitsPerPixel != 32 || (visual->c_class != TrueColor && visual->c_class != DirectColor)) return 0;
    return SDL_MasksToPixelFormatEnum(32, Uint32(visual->red_mask), Uint32(visual->green_mask),
                                      Uint32(visual->blue_mask), 0);
}

}  // namespace

Uint32 OpenX11Output(SDL_Window* window) {
    CloseX11Output();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    Display* display = info.info.x11.display;
    if (!XShmQueryExtension(display)) return 0;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return 0;
    Uint32 format = PixelFormatOf(display, attributes.visual, attributes.depth);
    if (format == SDL_PIXELFORMAT_UNKNOWN) return 0;
    x11.display = display;
    x11.window = info.info.x11.window;
    x11.visual = attributes.visual;
    x11.depth = attributes.depth;
    // Enough for the changes of a frame of play at 1920 x 1080; a picture
    // sent whole is sent in parts through it (BatchRects).
    if (!AttachSegment(kFirstSegmentPixels)) {
        x11 = X11Output{};
        return 0;
    }
    x11.image = XShmCreateImage(display, x11.visual, unsigned(x11.depth), ZPixmap, x11.segment.shmaddr,
                                &x11.segment, 1, 1);
    if (!x11.image) {
        CloseX11Output();
        return 0;
    }
    x11.gc = XCreateGC(display, x11.window, 0, nullptr);
    x11.black = 0;
    XSetForeground(display, x11.gc, x11.black);
    return format;
}

uint32_t* X11PackedPixels(size_t pixels) {
    if (!x11.display) return nullptr;
    if (pixels > x11.capacity) {
        if (!AttachSegment(pixels)) return nullptr;
        x11.image->data = x11.segment.shmaddr;
    }
    return reinterpret_cast<uint32_t*>(x11.segment.shmaddr);
}

size_t X11PackedCapacity() { return x11.capacity; }

void SendX11Rects(const std::vector<OutputRect>& black, uint32_t blackPixel, const std::vector<OutputRect>& packed) {
    if (!x11.display || !x11.attached) return;
    if (!black.empty() && blackPixel != x11.black) {
        x11.black = blackPixel;
        XSetForeground(x11.display, x11.gc, x11.black);
    }
    for (const OutputRect& rect : black)
        XFillRectangle(x11.display, x11.window, x11.gc, rect.x, rect.y, unsigned(rect.width), unsigned(rect.height));
    size_t offset = 0;
    XImage& image = *x11.image;
    for (const OutputRect& rect : packed) {
        // The request names the rectangle by its place in the segment and its
        // row length; the header is only read while the request is made.
        image.data = x11.segment.shmaddr + offset * 4;
        image.width = rect.width;
        image.height = rect.height;
        image.bytes_per_line = rect.width * 4;
        XShmPutImage(x11.display, x11.window, x11.gc, &image, 0, 0, rect.x, rect.y, unsigned(rect.width),
                     unsigned(rect.height), False);
        offset += size_t(rect.width) * size_t(rect.height);
    }
    image.data = x11.segment.shmaddr;
    // Waited for only when the server reads our memory: a fill alone (the
    // black window at the start, which a fresh server may take long to
    // paint) goes on while the game does its next work.
    if (packed.empty()) XFlush(x11.display);
    else XSync(x11.display, False);
}

void CloseX11Output() {
    if (!x11.display) return;
    if (x11.image) {
        x11.image->data = nullptr;  // the segment is not the image's to free
        XDestroyImage(x11.image);
    }
    if (x11.gc) XFreeGC(x11.display, x11.gc);
    ReleaseSegment();
    x11 = X11Output{};
}
#endif
