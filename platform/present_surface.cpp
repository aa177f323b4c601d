#include "present_surface.h"

#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "present_scaling.h"
#include "present_software.h"
#include "screen_format.h"

namespace {

struct SurfacePresenter {
    SDL_Window* window = nullptr;
    SoftwarePicture software;
    int surfaceWidth = 0, surfaceHeight = 0;
    bool redrawWhole = true;
    void* mappedPixels = nullptr;  // the window surface's pixels last mapped in
    // What Prepare drew and Show sends.
    const uint16_t* preparedPicture = nullptr;
    SDL_Surface* preparedSurface = nullptr;
    bool preparedWhole = false;
    std::vector<SDL_Rect> rects;  // kept between frames, only to spare the allocation
    std::string description;
};

SurfacePresenter surface;

// A new window surface is memory no one has touched yet: the first frame
// would fault it in page by page (8 MB at 1920 x 1080), where the kernel maps
// it in one call. A kernel without the call only loses the gain.
void MapInNewPixels(SDL_Surface* target) {
#if defined(MADV_POPULATE_WRITE) && !defined(__EMSCRIPTEN__)
    if (target->pixels == surface.mappedPixels) return;
    surface.mappedPixels = target->pixels;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    uintptr_t begin = reinterpret_cast<uintptr_t>(target->pixels) & ~(page - 1);
    uintptr_t end = reinterpret_cast<uintptr_t>(target->pixels) + size_t(target->pitch) * size_t(target->h);
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)target;
#endif
}

// Draws into the window's pixels what changed, while the picture just painted
// is still in the cache; Send shows it at the frame's time.
void DrawIntoSurface(const uint16_t* picture) {
    surface.preparedSurface = nullptr;
    SDL_Surface* target = SDL_GetWindowSurface(surface.window);
    if (!target || target->format->BytesPerPixel != 4) return;
    if (target->format->format != surface.software.expandFormat &&
        !MakeExpandTable(surface.software, target->format->format))
        return;
    bool whole = surface.redrawWhole || target->w != surface.surfaceWidth || target->h != surface.surfaceHeight;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    ScaledPicture& scaled = surface.software.scaled;
    if (whole) {
        MapInNewPixels(target);
        // Black around the picture; drawn once, as the frame never changes.
        // Only the frame: the picture covers the rest, and on a fresh window
        // surface every page written is a page the kernel has to hand out.
        PictureArea area = FitPicture(target->w, target->h, kScreenWidth, kScreenHeight);
        const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
        for (const OutputRect& rect : FrameAround(area, target->w, target->h)) {
            SDL_Rect part{rect.x, rect.y, rect.width, rect.height};
            SDL_FillRect(target, &part, black);
        }
        PlacePicture(scaled, area, kScreenWidth, kScreenHeight);
        surface.surfaceWidth = target->w;
        surface.surfaceHeight = target->h;
        surface.redrawWhole = false;
    }
    OutputPixels output{static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4};
    std::vector<OutputRect> changed = DrawChangedParts(scaled, picture, kScreenWidth, kScreenHeight, output, whole,
                                                       KnownChanges(surface.software));
    NoteChangesDrawn(surface.software);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    surface.preparedSurface = target;
    surface.preparedWhole = whole;
    surface.rects.clear();
    for (const OutputRect& rect : changed) surface.rects.push_back(SDL_Rect{rect.x, rect.y, rect.width, rect.height});
}

void Send() {
    if (!surface.preparedPicture) return;
    // The window changed size or lost its contents since: its pixels are
    // drawn again, whole.
    if (surface.redrawWhole || SDL_GetWindowSurface(surface.window) != surface.preparedSurface) {
        surface.redrawWhole = true;
        DrawIntoSurface(surface.preparedPicture);
    }
    if (!surface.preparedSurface) return;
    if (surface.preparedWhole) {
        SDL_UpdateWindowSurface(surface.window);
    } else if (!surface.rects.empty()) {
        SDL_UpdateWindowSurfaceRects(surface.window, surface.rects.data(), int(surface.rects.size()));
    }
    surface.preparedSurface = nullptr;
    surface.rects.clear();
}

void Prepare(const uint16_t* picture, const uint8_t* changedSpans) {
    surface.preparedPicture = picture;
    BeginFrameChanges(surface.software, changedSpans);
    DrawIntoSurface(picture);
    EndFrameChanges(surface.software);
}

void Show() {
    Send();
    surface.preparedPicture = nullptr;
}

void RedrawWhole() { surface.redrawWhole = true; }

// The surface is the window's, and goes with it.
void Close() { surface = SurfacePresenter{}; }

const char* Description() { return surface.description.c_str(); }

const Presenter kSurface = {Prepare, Show, RedrawWhole, Close, Description};

}  // namespace

const Presenter* OpenSurfacePresenter(SDL_Window* window) {
    Close();
    surface.window = window;
    // A window surface of our own pixels, never a texture of some renderer
    // (SDL_HINT_FRAMEBUFFER_ACCELERATION is set so as the video starts).
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target || target->format->BytesPerPixel != 4 || !MakeExpandTable(surface.software, target->format->format)) {
        Close();
        return nullptr;
    }
    surface.description = std::string("software (window surface ") + SDL_GetPixelFormatName(target->format->format) + ")";
    return &kSurface;
}
