// Drawing on the back buffer is asked for during a frame and done when the
// frame is finished. Most of a frame repeats the one before: the backdrop,
// the tiles, the status line. Where a block of the picture is painted by the
// very same paints as in the frame before, its pixels are already right and
// are left alone, and the window is told only of the blocks painted anew.
// No SDL here, so the tests check it on plain memory.
#pragma once
#include <cstdint>
#include <vector>

#include "present_scaling.h"
#include "screen_format.h"

// The blocks are the pieces the window compares and sends.
constexpr int kBlockWidth = kChangeSpanWidth;
constexpr int kBlockHeight = kChangeBandHeight;
constexpr int kBlockColumns = (kScreenWidth + kBlockWidth - 1) / kBlockWidth;
constexpr int kBlockRows = (kScreenHeight + kBlockHeight - 1) / kBlockHeight;
constexpr int kBlocks = kBlockColumns * kBlockRows;

// kOpaque, kKeyed and kFill set their pixels to values of their own, so doing
// them twice gives what doing them once gives. kOverlay mixes with what lies
// under it (text drawn smooth at its edges).
enum class PaintKind : uint8_t { kOpaque, kKeyed, kFill, kOverlay };

// Paints the part [x, x + width) x [y, y + height) of an overlay, taken from
// its own pixels at (sourceX, sourceY).
using OverlayPainter = void (*)(const void* overlay, int sourceX, int sourceY, int x, int y, int width,
                                int height);

struct Paint {
    PaintKind kind = PaintKind::kOpaque;
    // Which picture: a number never given to another picture (see
    // NewPaintSource), or the RGB565 colour of a fill.
    uint64_t source = 0;
    int sourceX = 0, sourceY = 0;
    // On the screen: the caller cuts it to the screen first.
    int x = 0, y = 0, width = 0, height = 0;
    // What kOpaque and kKeyed copy from, pitch in pixels.
    const uint16_t* pixels = nullptr;
    int pitch = 0;
    // What kOverlay calls.
    OverlayPainter painter = nullptr;
    const void* overlay = nullptr;
};

struct FrameDrawing {
    uint16_t* picture = nullptr;  // kScreenWidth x kScreenHeight
    std::vector<Paint> asked;     // this frame's paints not yet done
    std::vector<Paint> before;    // the last finished frame's
    // The picture is exactly the last finished frame's paints done over the
    // picture before it (nothing wrote into it another way since).
    bool beforeIsBase = false;
    bool paintedAhead = false;  // this frame was partly done early or written into directly
    std::vector<uint8_t> changed;       // per block: painted otherwise than in the last frame
    std::vector<uint8_t> changedSpans;  // per picture row and block column: pixels differ
    // Scratch, kept to spare allocations.
    std::vector<int32_t> firstWithHash, nextWithHash;
    std::vector<uint8_t> paired, covered;
    std::vector<uint32_t> rowFirst, rowEntries;
    std::vector<uint16_t> oldBand;
};

// A number for a picture that paints can name; never the same twice.
uint64_t NewPaintSource();
// Places the paint's width x height at (x, y), cut at the screen's edges:
// what is cut off on the left or top moves the source (set beforehand) on.
// False when nothing of it is on the screen.
bool CutToScreen(Paint& paint, int x, int y, int width, int height);
void AskPaint(FrameDrawing& drawing, const Paint& paint);
// Does everything asked so far, everywhere, so the picture can be read or
// written directly; the frame is then no base for the next one.
void PaintAskedNow(FrameDrawing& drawing);
// Finishes the frame and returns, for each row of the picture and each block
// column, 1 where its pixels differ from the last finished frame's (rows of
// kBlockColumns flags); nullptr when that is not known.
const uint8_t* FinishFrame(FrameDrawing& drawing);
