// The back buffer and the paints asked of it. Pure memory work: nothing here
// needs a window, so the tools that run the game headless draw through the
// same code.
#include "back_buffer.h"

#include "frame_drawing.h"
#include "screen_format.h"

namespace {

struct BackBufferStore {
    uint16_t pixels[kScreenWidth * kScreenHeight] = {};
    FrameDrawing drawing;
};

BackBufferStore store;

FrameDrawing& Drawing() {
    store.drawing.picture = store.pixels;
    return store.drawing;
}

}  // namespace

uint16_t* BackBuffer() {
    PaintAskedNow(Drawing());
    return store.pixels;
}

void ClearBackBuffer() {
    Paint black;
    black.kind = PaintKind::kFill;
    black.source = 0;
    black.width = kScreenWidth;
    black.height = kScreenHeight;
    AskPaint(Drawing(), black);
}

uint16_t* BackBufferMemory() { return store.pixels; }

void AskBackBufferPaint(const Paint& paint) { AskPaint(Drawing(), paint); }

void PaintAskedBeforeChange() {
    if (!store.drawing.asked.empty()) PaintAskedNow(Drawing());
}

FinishedPicture FinishBackBuffer() { return FinishedPicture{store.pixels, FinishFrame(Drawing())}; }
