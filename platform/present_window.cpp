#include "present_window.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame_drawing.h"
#include "present_scaling.h"
#include "present_x11.h"
#include "screen.h"

namespace {

struct Presentation {
    PresentationPath asked = PresentationPath::kAuto;
    SDL_Window* window = nullptr;
    // The accelerated path.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // The software path.
    bool software = false;
    ScaledPicture scaled;
    Uint32 expandFormat = 0;
    int surfaceWidth = 0, surfaceHeight = 0;
    bool redrawWhole = true;
    void* mappedPixels = nullptr;  // the window surface's pixels last mapped in
    // Spans of picture rows that may differ from what the window's pixels
    // hold: the frame's own, or, when earlier frames never reached the window
    // (a minimised one has no pixels), theirs gathered too. Unknown means
    // compare all.
    const uint8_t* knownChanges = nullptr;
    std::vector<uint8_t> undrawnChanges;
    bool changesUndrawn = false;
    bool changesKnown = false;
    bool changesDrawn = false;  // by this frame's PreparePicture
    // What PreparePicture drew and ShowPicture sends.
    const uint16_t* preparedPicture = nullptr;
    SDL_Surface* preparedSurface = nullptr;
    bool preparedWhole = false;
    std::vector<SDL_Rect> rects;  // kept between frames, only to spare the allocation
    // The X11 way (present_x11.h) instead of SDL's window surface.
    bool x11 = false;
    std::vector<OutputRect> blackRects;
    std::vector<std::vector<OutputRect>> batches;  // the changed rectangles, packed in turn
    int framesTooLarge = 0;  // in a row, for the memory packed into
    std::string description = "none";
};

Presentation present;

constexpr int kFramesTooLargeBeforeGrowing = 3;

// Mesa finds a GPU through these device nodes (NVIDIA's driver and WSL's
// through their own); without any, every GL it can offer runs on the CPU.
bool MachineHasGpuDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return access("/dev/nvidiactl", F_OK) == 0 || access("/dev/dxg", F_OK) == 0;
}

std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

void CloseAccelerated() {
    if (present.texture) SDL_DestroyTexture(present.texture);
    if (present.renderer) SDL_DestroyRenderer(present.renderer);
    present.texture = nullptr;
    present.renderer = nullptr;
}

bool OpenAccelerated(Uint32 flags) {
    present.renderer = SDL_CreateRenderer(present.window, -1, flags);
    if (present.renderer)
        present.texture = SDL_CreateTexture(present.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                            kScreenWidth, kScreenHeight);
    if (!present.texture) {
        CloseAccelerated();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(present.renderer, &info);
    present.description = std::string("renderer ") + (info.name ? info.name : "?");
    if (info.name && std::strncmp(info.name, "opengl", 6) == 0) present.description += " (" + GlRendererName() + ")";
    SDL_SetRenderDrawColor(present.renderer, 0, 0, 0, 255);
    SDL_RenderClear(present.renderer);
    SDL_RenderPresent(present.renderer);
    return true;
}

// True when the renderer just opened draws through a GL that runs on the CPU.
bool AcceleratedRunsOnCpu() {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(present.renderer, &info);
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    return info.name && std::strncmp(info.name, "opengl", 6) == 0 && IsSoftwareRasteriser(GlRendererName());
}

void PresentAccelerated(const uint16_t* picture) {
    SDL_UpdateTexture(present.texture, nullptr, picture, kScreenWidth * 2);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(present.renderer, &outW, &outH);
    PictureArea area = FitPicture(outW, outH, kScreenWidth, kScreenHeight);
    SDL_Rect target{area.x, area.y, area.width, area.height};
    SDL_RenderClear(present.renderer);
    SDL_RenderCopy(present.renderer, present.texture, nullptr, &target);
    SDL_RenderPresent(present.renderer);
}

// The window surface's pixel for every RGB565 value, from SDL's own
// conversion, so both paths show the same colours.
bool MakeExpandTable(Uint32 format) {
    std::vector<uint16_t> values(65536);
    for (size_t i = 0; i < values.size(); ++i) values[i] = uint16_t(i);
    present.scaled.expand.resize(65536);
    if (SDL_ConvertPixels(256, 256, SDL_PIXELFORMAT_RGB565, values.data(), 512, format,
                          present.scaled.expand.data(), 1024) != 0)
        return false;
    SplitColourTable(present.scaled);
    present.expandFormat = format;
    return true;
}

bool OpenSoftware() {
    Uint32 x11Format = OpenX11Output(present.window);
    if (x11Format != 0 && MakeExpandTable(x11Format)) {
        present.software = present.x11 = true;
        present.redrawWhole = true;
        present.description = std::string("software (X11 shared memory ") + SDL_GetPixelFormatName(x11Format) + ")";
        return true;
    }
    CloseX11Output();
    // A window surface of our own pixels, never a texture of some renderer
    // (SDL_HINT_FRAMEBUFFER_ACCELERATION is set so as the video starts).
    SDL_Surface* surface = SDL_GetWindowSurface(present.window);
    if (!surface || surface->format->BytesPerPixel != 4 || !MakeExpandTable(surface->format->format)) return false;
    present.software = true;
    present.redrawWhole = true;
    present.description = std::string("software (window surface ") + SDL_GetPixelFormatName(surface->format->format) + ")";
    return true;
}

// A new window surface is memory no one has touched yet: the first frame
// would fault it in page by page (8 MB at 1920 x 1080), where the kernel maps
// it in one call. A kernel without the call only loses the gain.
void MapInNewPixels(SDL_Surface* surface) {
#if defined(MADV_POPULATE_WRITE) && !defined(__EMSCRIPTEN__)
    if (surface->pixels == present.mappedPixels) return;
    present.mappedPixels = surface->pixels;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    uintptr_t begin = reinterpret_cast<uintptr_t>(surface->pixels) & ~(page - 1);
    uintptr_t end = reinterpret_cast<uintptr_t>(surface->pixels) + size_t(surface->pitch) * size_t(surface->h);
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)surface;
#endif
}

constexpr size_t kSpanFlags = size_t(kScreenHeight) * kBlockColumns;

void GatherChanges(const uint8_t* changedSpans) {
    if (!changedSpans) {
        present.changesKnown = false;
        present.knownChanges = nullptr;
        return;
    }
    if (!present.changesUndrawn) {
        present.knownChanges = changedSpans;
        return;
    }
    for (size_t span = 0; span < kSpanFlags; ++span) present.undrawnChanges[span] |= changedSpans[span];
    present.knownChanges = present.undrawnChanges.data();
}

// The window's pixels now hold the picture: changes count from here.
void NoteChangesDrawn() {
    present.changesKnown = true;
    present.changesUndrawn = false;
    present.knownChanges = nullptr;
    present.changesDrawn = true;
}

// The frame's changes did not reach the window: kept for the next frame.
void KeepChangesUndrawn() {
    if (!present.changesKnown || !present.knownChanges) return;  // compared whole anyway
    if (present.knownChanges != present.undrawnChanges.data())
        present.undrawnChanges.assign(present.knownChanges, present.knownChanges + kSpanFlags);
    present.knownChanges = present.undrawnChanges.data();
    present.changesUndrawn = true;
}

const uint8_t* KnownChanges() { return present.changesKnown ? present.knownChanges : nullptr; }

// Draws into the window's pixels what changed, while the picture just painted
// is still in the cache; SendSoftware shows it at the frame's time.
void PrepareSoftware(const uint16_t* picture) {
    present.preparedSurface = nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(present.window);
    if (!surface || surface->format->BytesPerPixel != 4) return;
    if (surface->format->format != present.expandFormat && !MakeExpandTable(surface->format->format)) return;
    bool whole = present.redrawWhole || surface->w != present.surfaceWidth || surface->h != present.surfaceHeight;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (whole) {
        MapInNewPixels(surface);
        // Black around the picture; drawn once, as the frame never changes.
        // Only the frame: the picture covers the rest, and on a fresh window
        // surface every page written is a page the kernel has to hand out.
        PictureArea area = FitPicture(surface->w, surface->h, kScreenWidth, kScreenHeight);
        const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
        for (const OutputRect& rect : FrameAround(area, surface->w, surface->h)) {
            SDL_Rect part{rect.x, rect.y, rect.width, rect.height};
            SDL_FillRect(surface, &part, black);
        }
        PlacePicture(present.scaled, area, kScreenWidth, kScreenHeight);
        present.surfaceWidth = surface->w;
        present.surfaceHeight = surface->h;
        present.redrawWhole = false;
    }
    OutputPixels output{static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
    std::vector<OutputRect> changed =
        DrawChangedParts(present.scaled, picture, kScreenWidth, kScreenHeight, output, whole, KnownChanges());
    NoteChangesDrawn();
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    present.preparedSurface = surface;
    present.preparedWhole = whole;
    present.rects.clear();
    for (const OutputRect& rect : changed) present.rects.push_back(SDL_Rect{rect.x, rect.y, rect.width, rect.height});
}

bool PictureIsBlack(const uint16_t* picture) {
    const uint16_t* end = picture + size_t(kScreenWidth) * kScreenHeight;
    for (const uint16_t* pixel = picture; pixel != end; ++pixel)
        if (*pixel != 0) return false;
    return true;
}

size_t PixelsIn(const std::vector<OutputRect>& rects) {
    size_t pixels = 0;
    for (const OutputRect& rect : rects) pixels += size_t(rect.width) * size_t(rect.height);
    return pixels;
}

// Packs batch `index` of the changed rectangles into the shared memory; false
// when no memory can be had.
bool PackBatch(size_t index, const uint16_t* picture) {
    const std::vector<OutputRect>& batch = present.batches[index];
    uint32_t* packed = X11PackedPixels(PixelsIn(batch));
    if (!packed) return false;
    PackRects(present.scaled, picture, kScreenWidth, batch, packed);
    return true;
}

// The X11 way: the changed rectangles packed one after another.
void PrepareX11(const uint16_t* picture) {
    int width = 0, height = 0;
    SDL_GetWindowSize(present.window, &width, &height);
    present.preparedSurface = nullptr;
    present.batches.clear();
    present.blackRects.clear();
    if (width <= 0 || height <= 0) return;
    bool whole = present.redrawWhole || width != present.surfaceWidth || height != present.surfaceHeight;
    if (whole) {
        PictureArea area = FitPicture(width, height, kScreenWidth, kScreenHeight);
        PlacePicture(present.scaled, area, kScreenWidth, kScreenHeight);
        present.blackRects = FrameAround(area, width, height);
        present.surfaceWidth = width;
        present.surfaceHeight = height;
        present.redrawWhole = false;
        // A black picture (the one the window opens with) is filled by the
        // server: no pixels to write into fresh shared memory, nor for the
        // server to copy out of it.
        if (PictureIsBlack(picture)) {
            present.blackRects = {OutputRect{0, 0, width, height}};
            present.scaled.shownValid = false;
            NoteChangesDrawn();
            return;
        }
    }
    std::vector<OutputRect> changed =
        FindChangedRects(present.scaled, picture, kScreenWidth, kScreenHeight, whole, KnownChanges());
    // The changes of a frame go in one batch when the memory holds them. A
    // larger frame (the title's first, a level's first) goes in parts through
    // the memory there is; only when frame after frame is larger, as in play
    // on a very large screen, does the memory grow to hold them in one.
    const size_t pixels = PixelsIn(changed);
    size_t room = X11PackedCapacity();
    if (pixels <= room) {
        present.framesTooLarge = 0;
    } else if (++present.framesTooLarge >= kFramesTooLargeBeforeGrowing) {
        present.framesTooLarge = 0;
        room = pixels;
    }
    present.batches = BatchRects(changed, room);
    if (!present.batches.empty() && !PackBatch(0, picture)) {
        // Nothing can be sent: the next frame tries again, whole.
        present.batches.clear();
        present.blackRects.clear();
        present.redrawWhole = true;
        return;
    }
    NoteChangesDrawn();
}

// The first batch was packed before the frame's time; any others are packed
// here, each once the server has taken the one before.
void SendX11() {
    if (!present.preparedPicture) return;
    if (present.redrawWhole) PrepareX11(present.preparedPicture);
    static const std::vector<OutputRect> kNone;
    const uint32_t black = present.scaled.expand[0];
    SendX11Rects(present.blackRects, black, present.batches.empty() ? kNone : present.batches[0]);
    for (size_t i = 1; i < present.batches.size(); ++i) {
        if (!PackBatch(i, present.preparedPicture)) {
            present.redrawWhole = true;
            break;
        }
        SendX11Rects(kNone, black, present.batches[i]);
    }
    present.batches.clear();
    present.blackRects.clear();
}

void SendSoftware() {
    if (!present.preparedPicture) return;
    // The window changed size or lost its contents since: its pixels are
    // drawn again, whole.
    if (present.redrawWhole || SDL_GetWindowSurface(present.window) != present.preparedSurface) {
        present.redrawWhole = true;
        PrepareSoftware(present.preparedPicture);
    }
    if (!present.preparedSurface) return;
    if (present.preparedWhole) {
        SDL_UpdateWindowSurface(present.window);
    } else if (!present.rects.empty()) {
        SDL_UpdateWindowSurfaceRects(present.window, present.rects.data(), int(present.rects.size()));
    }
    present.preparedSurface = nullptr;
    present.rects.clear();
}

}  // namespace

void ChoosePresentationPath(PresentationPath path) { present.asked = path; }

const char* PresentationDescription() { return present.description.c_str(); }

bool OpenPresentation(SDL_Window* window) {
    present.window = window;
    PresentationPath path = present.asked;
    if (path == PresentationPath::kAuto && !MachineHasGpuDevice()) path = PresentationPath::kSoftware;
    if (path != PresentationPath::kSoftware && OpenAccelerated(SDL_RENDERER_ACCELERATED)) {
        // Asked for, or a real GPU: keep it. A GL on the CPU (llvmpipe and
        // the like) costs far more than filling the window surface.
        if (path == PresentationPath::kAccelerated || !AcceleratedRunsOnCpu()) return true;
        CloseAccelerated();
    }
    if (OpenSoftware()) return true;
    // A window surface of another depth: SDL's renderers convert it.
    return OpenAccelerated(0) || OpenAccelerated(SDL_RENDERER_SOFTWARE);
}

void PreparePicture(const uint16_t* picture, const uint8_t* changedSpans) {
    present.preparedPicture = picture;
    if (!present.x11 && !present.software) return;  // a renderer takes the picture whole
    GatherChanges(changedSpans);
    present.changesDrawn = false;
    if (present.x11) PrepareX11(picture);
    else PrepareSoftware(picture);
    if (!present.changesDrawn) KeepChangesUndrawn();
}

void ShowPicture() {
    if (present.renderer && present.preparedPicture) PresentAccelerated(present.preparedPicture);
    else if (present.x11) SendX11();
    else if (present.software) SendSoftware();
    present.preparedPicture = nullptr;
}

void RedrawWholeWindow() { present.redrawWhole = true; }

void ClosePresentation() {
    CloseAccelerated();
    CloseX11Output();
    present.x11 = false;
    present.batches.clear();
    present.blackRects.clear();
    present.framesTooLarge = 0;
    present.software = false;
    present.scaled = ScaledPicture{};
    present.surfaceWidth = present.surfaceHeight = 0;
    present.expandFormat = 0;
    present.mappedPixels = nullptr;
    present.knownChanges = nullptr;
    present.undrawnChanges.clear();
    present.changesUndrawn = false;
    present.changesKnown = false;
    present.preparedPicture = nullptr;
    present.preparedSurface = nullptr;
    present.rects.clear();
    present.window = nullptr;
    present.description = "none";
}
