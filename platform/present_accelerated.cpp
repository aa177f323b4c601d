/*
 * Presents the RGB565 screen picture through an SDL renderer. OpenAcceleratedPresenter creates the
 * renderer and one streaming texture the size of the screen, clears the window to black, and
 * returns the Presenter table of these functions. Prepare only keeps the picture pointer. Show
 * uploads that picture whole, fits it to the current output size with FitPicture and draws it with
 * black bars around it. All state sits in one file-level instance, so only one such presenter is
 * open at a time, and each open first closes the previous one.
 */
#include "present_accelerated.h"

#include <cstring>
#include <string>

#include "present_scaling.h"
#include "screen_format.h"

namespace {

struct AcceleratedPresenter {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    const uint16_t* preparedPicture = nullptr;
    std::string description;
};

// The one presenter's state. Close resets it to defaults, so a later open starts from nothing.
AcceleratedPresenter accelerated;

// Looks glGetString up at run time in the current GL context and returns an empty string when the
// function or its result is missing, so callers can append or search the result without checks.
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// The renderer takes the picture whole at the frame's time.
void Prepare(const uint16_t* picture, const uint8_t*) { accelerated.preparedPicture = picture; }

void Show() {
    if (accelerated.preparedPicture) {
        // The pitch is kScreenWidth * 2 because each RGB565 pixel takes two bytes.
        SDL_UpdateTexture(accelerated.texture, nullptr, accelerated.preparedPicture, kScreenWidth * 2);
        int outW = 0, outH = 0;
        // The output size is read every frame, so a resized window gets a new fit on its next
        // frame.
        SDL_GetRendererOutputSize(accelerated.renderer, &outW, &outH);
        PictureArea area = FitPicture(outW, outH, kScreenWidth, kScreenHeight);
        SDL_Rect target{area.x, area.y, area.width, area.height};
        // Clearing first paints the bars outside the target in the black draw colour that was set
        // at open.
        SDL_RenderClear(accelerated.renderer);
        SDL_RenderCopy(accelerated.renderer, accelerated.texture, nullptr, &target);
        SDL_RenderPresent(accelerated.renderer);
    }
    // After this, a Show with no Prepare before it presents nothing.
    accelerated.preparedPicture = nullptr;
}

// The renderer draws the whole picture every frame anyway.
void RedrawWhole() {}

void Close() {
    if (accelerated.texture) SDL_DestroyTexture(accelerated.texture);
    if (accelerated.renderer) SDL_DestroyRenderer(accelerated.renderer);
    // Close also runs at open with nothing open, and after a failed open that made the renderer
    // but not the texture, hence the checks above.
    accelerated = AcceleratedPresenter{};
}

const char* Description() { return accelerated.description.c_str(); }

const Presenter kAccelerated = {Prepare, Show, RedrawWhole, Close, Description};

}  // namespace

const Presenter* OpenAcceleratedPresenter(SDL_Window* window, Uint32 rendererFlags) {
    Close();
    accelerated.renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    if (accelerated.renderer)
        accelerated.texture = SDL_CreateTexture(accelerated.renderer, SDL_PIXELFORMAT_RGB565,
                                                SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    // This covers both failures: no renderer, or a renderer without a texture. Either way nothing
    // is left open.
    if (!accelerated.texture) {
        Close();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(accelerated.renderer, &info);
    accelerated.description = std::string("renderer ") + (info.name ? info.name : "?");
    // For GL renderers, the GL driver's own renderer name is appended so the description shows
    // which driver draws.
    if (info.name && std::strncmp(info.name, "opengl", 6) == 0)
        accelerated.description += " (" + GlRendererName() + ")";
    // Show's SDL_RenderClear relies on this black draw colour.
    SDL_SetRenderDrawColor(accelerated.renderer, 0, 0, 0, 255);
    SDL_RenderClear(accelerated.renderer);
    SDL_RenderPresent(accelerated.renderer);
    return &kAccelerated;
}

bool AcceleratedRunsOnCpu() {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(accelerated.renderer, &info);
    // True when SDL reports a software renderer, or when the GL driver names a rasteriser that
    // runs on the CPU.
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    return info.name && std::strncmp(info.name, "opengl", 6) == 0 && IsSoftwareRasteriser(GlRendererName());
}
