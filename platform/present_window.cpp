#include "present_window.h"

#include <SDL.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

#include "present_accelerated.h"
#include "present_surface.h"
#include "present_x11.h"

namespace {

struct Presentation {
    PresentationPath asked = PresentationPath::kAuto;  // kept from window to window
    const Presenter* presenter = nullptr;              // while a window is open
};

Presentation presentation;

#ifdef _WIN32
// Windows always has a Direct3D device, a real GPU's or Microsoft's own
// (which SDL's renderer name tells apart). Under Wine, Direct3D is translated
// to the host's GL and takes seconds to show a first picture, where the
// software path shows it at once; Wine's ntdll gives itself away.
bool MachineHasGpuDevice() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return !(ntdll && GetProcAddress(ntdll, "wine_get_version"));
}
#else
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
#endif

const Presenter* ChoosePresenter(SDL_Window* window, PresentationPath path) {
    if (path == PresentationPath::kAuto && !MachineHasGpuDevice()) path = PresentationPath::kSoftware;
    if (path != PresentationPath::kSoftware) {
        if (const Presenter* gpu = OpenAcceleratedPresenter(window, SDL_RENDERER_ACCELERATED)) {
            // Asked for, or a real GPU: keep it. A GL on the CPU (llvmpipe and
            // the like) costs far more than filling the window's pixels.
            if (path == PresentationPath::kAccelerated || !AcceleratedRunsOnCpu()) return gpu;
            gpu->close();
        }
    }
    if (const Presenter* shared = OpenX11Presenter(window)) return shared;
    if (const Presenter* surface = OpenSurfacePresenter(window)) return surface;
    // A window surface of another depth: SDL's renderers convert it.
    if (const Presenter* any = OpenAcceleratedPresenter(window, 0)) return any;
    return OpenAcceleratedPresenter(window, SDL_RENDERER_SOFTWARE);
}

}  // namespace

void ChoosePresentationPath(PresentationPath path) { presentation.asked = path; }

const char* PresentationDescription() {
    return presentation.presenter ? presentation.presenter->description() : "none";
}

bool OpenPresentation(SDL_Window* window) {
    ClosePresentation();
    presentation.presenter = ChoosePresenter(window, presentation.asked);
    return presentation.presenter != nullptr;
}

void PreparePicture(const uint16_t* picture, const uint8_t* changedSpans) {
    if (presentation.presenter) presentation.presenter->prepare(picture, changedSpans);
}

void ShowPicture() {
    if (presentation.presenter) presentation.presenter->show();
}

void RedrawWholeWindow() {
    if (presentation.presenter) presentation.presenter->redrawWhole();
}

void ClosePresentation() {
    if (presentation.presenter) presentation.presenter->close();
    presentation.presenter = nullptr;
}
