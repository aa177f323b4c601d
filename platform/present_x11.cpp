#include "present_x11.h"

#if defined(__EMSCRIPTEN__) || defined(_WIN32)
// No X server: the window surface path does the software presentation.
const Presenter* OpenX11Presenter(SDL_Window*) { return nullptr; }
#else
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <string>
#include <vector>

#include "present_scaling.h"
#include "present_software.h"
#include "screen_format.h"

namespace {

// The window on the X server and the shared memory the rectangles go through.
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

struct X11Presenter {
    SDL_Window* window = nullptr;
    X11Output output;
    SoftwarePicture software;
    int windowWidth = 0, windowHeight = 0;
    bool redrawWhole = true;
    // What Prepare packed and Show sends.
    const uint16_t* preparedPicture = nullptr;
    std::vector<OutputRect> blackRects;
    std::vector<std::vector<OutputRect>> batches;  // the changed rectangles, packed in turn
    int framesTooLarge = 0;  // in a row, for the memory packed into
    std::string description;
};

X11Presenter x11;

constexpr size_t kFirstSegmentPixels = 256 * 1024;
constexpr int kFramesTooLargeBeforeGrowing = 3;

// Set by the error handler while the server attaches a segment; Xlib's
// handlers take no data of ours.
bool attachFailed = false;
int NoteAttachError(Display*, XErrorEvent*) {
    attachFailed = true;
    return 0;
}

void ReleaseSegment(X11Output& out) {
    if (out.attached) {
        XShmDetach(out.display, &out.segment);
        XSync(out.display, False);
    }
    if (out.segment.shmaddr && out.segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(out.segment.shmaddr);
    out.segment = XShmSegmentInfo{};
    out.attached = false;
    out.capacity = 0;
}

// A segment of shared memory the server has attached, or false (a display
// on another machine cannot attach ours: the server says so asynchronously,
// so its answer is waited for).
bool AttachSegment(X11Output& out, size_t pixels) {
    ReleaseSegment(out);
    int id = shmget(IPC_PRIVATE, pixels * 4, IPC_CREAT | 0600);
    if (id < 0) return false;
    out.segment.shmid = id;
    out.segment.shmaddr = static_cast<char*>(shmat(id, nullptr, 0));
    out.segment.readOnly = True;
    // Removed now, it goes away once both sides have let go, also if we crash.
    shmctl(id, IPC_RMID, nullptr);
    if (out.segment.shmaddr == reinterpret_cast<char*>(-1)) {
        out.segment.shmaddr = nullptr;
        return false;
    }
    XSync(out.display, False);
    attachFailed = false;
    auto previous = XSetErrorHandler(NoteAttachError);
    bool sent = XShmAttach(out.display, &out.segment);
    XSync(out.display, False);
    XSetErrorHandler(previous);
    out.attached = sent && !attachFailed;
    if (!out.attached) {
        ReleaseSegment(out);
        return false;
    }
    out.capacity = pixels;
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

void CloseOutput(X11Output& out) {
    if (!out.display) return;
    if (out.image) {
        out.image->data = nullptr;  // the segment is not the image's to free
        XDestroyImage(out.image);
    }
    if (out.gc) XFreeGC(out.display, out.gc);
    ReleaseSegment(out);
    out = X11Output{};
}

// The SDL pixel format of the window's pixels, or 0 when this way cannot open.
Uint32 OpenOutput(X11Output& out, SDL_Window* window) {
    CloseOutput(out);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    Display* display = info.info.x11.display;
    if (!XShmQueryExtension(display)) return 0;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return 0;
    Uint32 format = PixelFormatOf(display, attributes.visual, attributes.depth);
    if (format == SDL_PIXELFORMAT_UNKNOWN) return 0;
    out.display = display;
    out.window = info.info.x11.window;
    out.visual = attributes.visual;
    out.depth = attributes.depth;
    // Enough for the changes of a frame of play at 1920 x 1080; a picture
    // sent whole is sent in parts through it (BatchRects).
    if (!AttachSegment(out, kFirstSegmentPixels)) {
        out = X11Output{};
        return 0;
    }
    out.image = XShmCreateImage(display, out.visual, unsigned(out.depth), ZPixmap, out.segment.shmaddr,
                                &out.segment, 1, 1);
    if (!out.image) {
        CloseOutput(out);
        return 0;
    }
    out.gc = XCreateGC(display, out.window, 0, nullptr);
    out.black = 0;
    XSetForeground(display, out.gc, out.black);
    return format;
}

// Memory for at least `pixels` packed pixels, to be sent by SendRects;
// nullptr when it cannot be had.
uint32_t* PackedPixels(X11Output& out, size_t pixels) {
    if (!out.display) return nullptr;
    if (pixels > out.capacity) {
        if (!AttachSegment(out, pixels)) return nullptr;
        out.image->data = out.segment.shmaddr;
    }
    return reinterpret_cast<uint32_t*>(out.segment.shmaddr);
}

// Fills the rectangles with `blackPixel` (the window's pixel for the
// picture's black), then puts the packed rectangles, in order, and waits
// until the server has taken them (so the memory can be written again).
// Only fills, it does not wait.
void SendRects(X11Output& out, const std::vector<OutputRect>& black, uint32_t blackPixel,
               const std::vector<OutputRect>& packed) {
    if (!out.display || !out.attached) return;
    if (!black.empty() && blackPixel != out.black) {
        out.black = blackPixel;
        XSetForeground(out.display, out.gc, out.black);
    }
    for (const OutputRect& rect : black)
        XFillRectangle(out.display, out.window, out.gc, rect.x, rect.y, unsigned(rect.width), unsigned(rect.height));
    size_t offset = 0;
    XImage& image = *out.image;
    for (const OutputRect& rect : packed) {
        // The request names the rectangle by its place in the segment and its
        // row length; the header is only read while the request is made.
        image.data = out.segment.shmaddr + offset * 4;
        image.width = rect.width;
        image.height = rect.height;
        image.bytes_per_line = rect.width * 4;
        XShmPutImage(out.display, out.window, out.gc, &image, 0, 0, rect.x, rect.y, unsigned(rect.width),
                     unsigned(rect.height), False);
        offset += size_t(rect.width) * size_t(rect.height);
    }
    image.data = out.segment.shmaddr;
    // Waited for only when the server reads our memory: a fill alone (the
    // black window at the start, which a fresh server may take long to
    // paint) goes on while the game does its next work.
    if (packed.empty()) XFlush(out.display);
    else XSync(out.display, False);
}

size_t PixelsIn(const std::vector<OutputRect>& rects) {
    size_t pixels = 0;
    for (const OutputRect& rect : rects) pixels += size_t(rect.width) * size_t(rect.height);
    return pixels;
}

// Packs batch `index` of the changed rectangles into the shared memory; false
// when no memory can be had.
bool PackBatch(size_t index, const uint16_t* picture) {
    const std::vector<OutputRect>& batch = x11.batches[index];
    uint32_t* packed = PackedPixels(x11.output, PixelsIn(batch));
    if (!packed) return false;
    PackRects(x11.software.scaled, picture, kScreenWidth, batch, packed);
    return true;
}

// The changed rectangles packed one after another.
void PackChanges(const uint16_t* picture) {
    int width = 0, height = 0;
    SDL_GetWindowSize(x11.window, &width, &height);
    x11.batches.clear();
    x11.blackRects.clear();
    if (width <= 0 || height <= 0) return;
    ScaledPicture& scaled = x11.software.scaled;
    bool whole = x11.redrawWhole || width != x11.windowWidth || height != x11.windowHeight;
    if (whole) {
        PictureArea area = FitPicture(width, height, kScreenWidth, kScreenHeight);
        PlacePicture(scaled, area, kScreenWidth, kScreenHeight);
        x11.blackRects = FrameAround(area, width, height);
        x11.windowWidth = width;
        x11.windowHeight = height;
        x11.redrawWhole = false;
        // A black picture (the one the window opens with) is filled by the
        // server: no pixels to write into fresh shared memory, nor for the
        // server to copy out of it.
        if (PictureIsBlack(picture)) {
            x11.blackRects = {OutputRect{0, 0, width, height}};
            scaled.shownValid = false;
            NoteChangesDrawn(x11.software);
            return;
        }
    }
    std::vector<OutputRect> changed =
        FindChangedRects(scaled, picture, kScreenWidth, kScreenHeight, whole, KnownChanges(x11.software));
    // The changes of a frame go in one batch when the memory holds them. A
    // larger frame (the title's first, a level's first) goes in parts through
    // the memory there is; only when frame after frame is larger, as in play
    // on a very large screen, does the memory grow to hold them in one.
    const size_t pixels = PixelsIn(changed);
    size_t room = x11.output.capacity;
    if (pixels <= room) {
        x11.framesTooLarge = 0;
    } else if (++x11.framesTooLarge >= kFramesTooLargeBeforeGrowing) {
        x11.framesTooLarge = 0;
        room = pixels;
    }
    x11.batches = BatchRects(changed, room);
    if (!x11.batches.empty() && !PackBatch(0, picture)) {
        // Nothing can be sent: the next frame tries again, whole.
        x11.batches.clear();
        x11.blackRects.clear();
        x11.redrawWhole = true;
        return;
    }
    NoteChangesDrawn(x11.software);
}

// The first batch was packed before the frame's time; any others are packed
// here, each once the server has taken the one before.
void Send() {
    if (!x11.preparedPicture) return;
    if (x11.redrawWhole) PackChanges(x11.preparedPicture);
    static const std::vector<OutputRect> kNone;
    const uint32_t black = x11.software.scaled.expand[0];
    SendRects(x11.output, x11.blackRects, black, x11.batches.empty() ? kNone : x11.batches[0]);
    for (size_t i = 1; i < x11.batches.size(); ++i) {
        if (!PackBatch(i, x11.preparedPicture)) {
            x11.redrawWhole = true;
            break;
        }
        SendRects(x11.output, kNone, black, x11.batches[i]);
    }
    x11.batches.clear();
    x11.blackRects.clear();
}

void Prepare(const uint16_t* picture, const uint8_t* changedSpans) {
    x11.preparedPicture = picture;
    BeginFrameChanges(x11.software, changedSpans);
    PackChanges(picture);
    EndFrameChanges(x11.software);
}

void Show() {
    Send();
    x11.preparedPicture = nullptr;
}

void RedrawWhole() { x11.redrawWhole = true; }

void Close() {
    CloseOutput(x11.output);
    x11 = X11Presenter{};
}

const char* Description() { return x11.description.c_str(); }

const Presenter kX11 = {Prepare, Show, RedrawWhole, Close, Description};

}  // namespace

const Presenter* OpenX11Presenter(SDL_Window* window) {
    Close();
    x11.window = window;
    Uint32 format = OpenOutput(x11.output, window);
    if (format == 0 || !MakeExpandTable(x11.software, format)) {
        Close();
        return nullptr;
    }
    x11.description = std::string("software (X11 shared memory ") + SDL_GetPixelFormatName(format) + ")";
    return &kX11;
}
#endif
