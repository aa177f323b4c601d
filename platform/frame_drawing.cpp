#include "frame_drawing.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

static_assert(kScreenWidth % kBlockWidth == 0 && kScreenHeight % kBlockHeight == 0,
              "every block lies wholly on the screen");

// Eight pixels at a time: where the sprite is 0 the key keeps what is there,
// elsewhere the sprite's pixel wins, written back without a branch per pixel.
using EightPixels = uint16_t __attribute__((vector_size(16)));

void KeyedRow(const uint16_t* src, uint16_t* dst, int w) {
    int i = 0;
    for (; i + 8 <= w; i += 8) {
        EightPixels sprite, under;
        std::memcpy(&sprite, src + i, sizeof sprite);
        std::memcpy(&under, dst + i, sizeof under);
        EightPixels keyed = reinterpret_cast<EightPixels>(sprite == 0);
        EightPixels shown = sprite | (under & keyed);
        std::memcpy(dst + i, &shown, sizeof shown);
    }
    for (; i < w; ++i)
        if (src[i] != 0) dst[i] = src[i];
}

// The part of the paint inside [left, right) x [top, bottom).
void DoPaint(uint16_t* picture, const Paint& paint, int left, int top, int right, int bottom) {
    left = std::max(left, paint.x);
    top = std::max(top, paint.y);
    right = std::min(right, paint.x + paint.width);
    bottom = std::min(bottom, paint.y + paint.height);
    if (right <= left || bottom <= top) return;
    const int width = right - left;
    const int sourceX = paint.sourceX + (left - paint.x), sourceY = paint.sourceY + (top - paint.y);
    if (paint.kind == PaintKind::kOverlay) {
        paint.painter(paint.overlay, sourceX, sourceY, left, top, width, bottom - top);
        return;
    }
    for (int y = top; y < bottom; ++y) {
        uint16_t* row = picture + size_t(y) * kScreenWidth + left;
        const uint16_t* from = paint.pixels + size_t(sourceY + (y - top)) * size_t(paint.pitch) + sourceX;
        switch (paint.kind) {
            case PaintKind::kOpaque: std::memcpy(row, from, size_t(width) * 2); break;
            case PaintKind::kKeyed: KeyedRow(from, row, width); break;
            case PaintKind::kFill: std::fill(row, row + width, uint16_t(paint.source)); break;
            case PaintKind::kOverlay: break;
        }
    }
}

struct BlockSpan {
    int firstColumn, lastColumn, firstRow, lastRow;
};

BlockSpan BlocksOf(const Paint& paint) {
    return BlockSpan{paint.x / kBlockWidth, (paint.x + paint.width - 1) / kBlockWidth, paint.y / kBlockHeight,
                     (paint.y + paint.height - 1) / kBlockHeight};
}

bool SamePaint(const Paint& a, const Paint& b) {
    return a.kind == b.kind && a.source == b.source && a.sourceX == b.sourceX && a.sourceY == b.sourceY &&
           a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

uint32_t HashOf(const Paint& paint) {
    uint64_t h = paint.source * 0x9E3779B97F4A7C15ull;
    for (int value : {int(paint.kind), paint.sourceX, paint.sourceY, paint.x, paint.y, paint.width, paint.height})
        h = (h ^ uint32_t(value)) * 0xFF51AFD7ED558CCDull;
    return uint32_t(h >> 32);
}

void MarkBlocks(std::vector<uint8_t>& flags, const Paint& paint) {
    BlockSpan span = BlocksOf(paint);
    for (int row = span.firstRow; row <= span.lastRow; ++row)
        std::fill_n(&flags[size_t(row * kBlockColumns + span.firstColumn)], span.lastColumn - span.firstColumn + 1, 1);
}

// Pairs each of this frame's paints with an equal paint of the last frame,
// keeping their order, and marks the blocks of every paint left without a
// partner, in either frame: everywhere else both frames paint exactly the
// same paints in the same order.
void MarkUnpairedPaints(FrameDrawing& drawing, const std::vector<Paint>& now) {
    const std::vector<Paint>& before = drawing.before;
    size_t buckets = 64;
    while (buckets < before.size() * 2) buckets *= 2;
    drawing.firstWithHash.assign(buckets, -1);
    drawing.nextWithHash.resize(before.size());
    drawing.paired.assign(before.size(), 0);
    // Chains in ascending paint order.
    for (size_t i = before.size(); i-- > 0;) {
        int32_t& head = drawing.firstWithHash[HashOf(before[i]) & (buckets - 1)];
        drawing.nextWithHash[i] = head;
        head = int32_t(i);
    }
    int32_t lastPaired = -1;
    for (const Paint& paint : now) {
        int32_t partner = drawing.firstWithHash[HashOf(paint) & (buckets - 1)];
        while (partner >= 0 && (partner <= lastPaired || drawing.paired[size_t(partner)] ||
                                !SamePaint(paint, before[size_t(partner)])))
            partner = drawing.nextWithHash[size_t(partner)];
        if (partner < 0) {
            MarkBlocks(drawing.changed, paint);
            continue;
        }
        drawing.paired[size_t(partner)] = 1;
        lastPaired = partner;
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!drawing.paired[i]) MarkBlocks(drawing.changed, before[i]);
}

// A block painted as in the last frame keeps its pixels when painting it
// again could not change them: a paint covers it whole with pixels of its
// own (so it comes out the same whatever lay under it), or every paint sets
// its pixels to fixed values (so doing them again over their own result
// changes nothing). Blocks where a mixing paint lies on no such cover are
// painted again every frame.
void MarkMixedBlocks(FrameDrawing& drawing, const std::vector<Paint>& now) {
    bool anyMixing = false;
    for (const Paint& paint : now) anyMixing = anyMixing || paint.kind == PaintKind::kOverlay;
    if (!anyMixing) return;
    std::vector<uint8_t>& covered = drawing.covered;
    covered.assign(kBlocks, 0);
    for (const Paint& paint : now) {
        if (paint.kind != PaintKind::kOpaque && paint.kind != PaintKind::kFill) continue;
        // Only blocks wholly inside the paint.
        const int firstColumn = (paint.x + kBlockWidth - 1) / kBlockWidth, end = (paint.x + paint.width) / kBlockWidth;
        const int firstRow = (paint.y + kBlockHeight - 1) / kBlockHeight, endRow = (paint.y + paint.height) / kBlockHeight;
        for (int row = firstRow; row < endRow; ++row)
            for (int column = firstColumn; column < end; ++column) covered[size_t(row * kBlockColumns + column)] = 1;
    }
    for (const Paint& paint : now) {
        if (paint.kind != PaintKind::kOverlay) continue;
        BlockSpan span = BlocksOf(paint);
        for (int row = span.firstRow; row <= span.lastRow; ++row)
            for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
                const size_t block = size_t(row * kBlockColumns + column);
                if (!covered[block]) drawing.changed[block] = 1;
            }
    }
}

void PaintEverywhere(uint16_t* picture, const std::vector<Paint>& paints) {
    for (const Paint& paint : paints) DoPaint(picture, paint, 0, 0, kScreenWidth, kScreenHeight);
}

// The paints that touch each row of blocks, in paint order.
void IndexByBlockRow(const std::vector<Paint>& paints, std::vector<uint32_t>& first, std::vector<uint32_t>& entries) {
    first.assign(kBlockRows + 1, 0);
    for (const Paint& paint : paints) {
        BlockSpan span = BlocksOf(paint);
        for (int row = span.firstRow; row <= span.lastRow; ++row) ++first[size_t(row) + 1];
    }
    for (size_t row = 0; row < kBlockRows; ++row) first[row + 1] += first[row];
    entries.resize(first[kBlockRows]);
    uint32_t cursor[kBlockRows];
    std::copy(first.begin(), first.end() - 1, cursor);
    for (size_t i = 0; i < paints.size(); ++i) {
        BlockSpan span = BlocksOf(paints[i]);
        for (int row = span.firstRow; row <= span.lastRow; ++row) entries[cursor[row]++] = uint32_t(i);
    }
}

struct ColumnRun {
    int first, end;  // block columns [first, end)
};

// The runs of set flags in a row of blocks; none when no flag is set.
int ChangedRuns(const uint8_t* flags, ColumnRun* runs) {
    int count = 0;
    for (int column = 0; column < kBlockColumns;) {
        if (!flags[column]) {
            ++column;
            continue;
        }
        int end = column;
        while (end < kBlockColumns && flags[end]) ++end;
        runs[count++] = ColumnRun{column, end};
        column = end;
    }
    return count;
}

// Paints the changed blocks one row of blocks at a time, so that their old
// pixels, the paints and the comparison of old and new all stay in the
// cache, and marks each span of a picture row whose pixels came out
// different.
void PaintChangedBlocks(FrameDrawing& drawing, const std::vector<Paint>& paints) {
    IndexByBlockRow(paints, drawing.rowFirst, drawing.rowEntries);
    drawing.changedSpans.assign(size_t(kScreenHeight) * kBlockColumns, 0);
    drawing.oldBand.resize(size_t(kScreenWidth) * kBlockHeight);
    uint16_t* picture = drawing.picture;
    ColumnRun runs[kBlockColumns];
    for (int row = 0; row < kBlockRows; ++row) {
        const int runCount = ChangedRuns(&drawing.changed[size_t(row * kBlockColumns)], runs);
        if (runCount == 0) continue;
        const int top = row * kBlockHeight, bottom = top + kBlockHeight;
        uint16_t* band = picture + size_t(top) * kScreenWidth;
        for (int r = 0; r < runCount; ++r) {
            const size_t x = size_t(runs[r].first) * kBlockWidth;
            const size_t length = size_t(runs[r].end - runs[r].first) * kBlockWidth * 2;
            for (int line = 0; line < kBlockHeight; ++line)
                std::memcpy(&drawing.oldBand[size_t(line) * kScreenWidth + x], band + size_t(line) * kScreenWidth + x,
                            length);
        }
        for (uint32_t k = drawing.rowFirst[size_t(row)]; k < drawing.rowFirst[size_t(row) + 1]; ++k) {
            const Paint& paint = paints[drawing.rowEntries[k]];
            const int left = paint.x, right = paint.x + paint.width;
            for (int r = 0; r < runCount; ++r) {
                const int runLeft = runs[r].first * kBlockWidth, runRight = runs[r].end * kBlockWidth;
                if (runRight <= left) continue;
                if (runLeft >= right) break;
                DoPaint(picture, paint, runLeft, top, runRight, bottom);
            }
        }
        for (int r = 0; r < runCount; ++r)
            for (int line = 0; line < kBlockHeight; ++line) {
                const uint16_t* now = band + size_t(line) * kScreenWidth;
                const uint16_t* old = &drawing.oldBand[size_t(line) * kScreenWidth];
                uint8_t* lineChanged = &drawing.changedSpans[size_t(top + line) * kBlockColumns];
                for (int span = runs[r].first; span < runs[r].end; ++span)
                    lineChanged[span] = SpanDiffers(now + span * kBlockWidth, old + span * kBlockWidth, kBlockWidth);
            }
    }
}

}  // namespace

uint64_t NewPaintSource() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

bool CutToScreen(Paint& paint, int x, int y, int width, int height) {
    if (x < 0) {
        paint.sourceX -= x;
        width += x;
        x = 0;
    }
    if (y < 0) {
        paint.sourceY -= y;
        height += y;
        y = 0;
    }
    paint.x = x;
    paint.y = y;
    paint.width = std::min(width, kScreenWidth - x);
    paint.height = std::min(height, kScreenHeight - y);
    return paint.width > 0 && paint.height > 0;
}

void AskPaint(FrameDrawing& drawing, const Paint& paint) {
    if (paint.width <= 0 || paint.height <= 0) return;
    // A caller that draws and never flips or looks (a tool) must not make
    // the list grow without end.
    constexpr size_t kMostAsked = 1 << 16;
    if (drawing.asked.size() >= kMostAsked) PaintAskedNow(drawing);
    drawing.asked.push_back(paint);
}

void PaintAskedNow(FrameDrawing& drawing) {
    PaintEverywhere(drawing.picture, drawing.asked);
    drawing.asked.clear();
    drawing.paintedAhead = true;
}

const uint8_t* FinishFrame(FrameDrawing& drawing) {
    std::vector<Paint> now = std::move(drawing.asked);
    drawing.asked.clear();
    if (drawing.paintedAhead || !drawing.beforeIsBase) {
        PaintEverywhere(drawing.picture, now);
        drawing.beforeIsBase = !drawing.paintedAhead;
        drawing.paintedAhead = false;
        drawing.asked = std::move(drawing.before);
        drawing.asked.clear();
        drawing.before = std::move(now);
        if (!drawing.beforeIsBase) drawing.before.clear();
        return nullptr;
    }
    drawing.changed.assign(kBlocks, 0);
    MarkUnpairedPaints(drawing, now);
    MarkMixedBlocks(drawing, now);
    PaintChangedBlocks(drawing, now);
    // The old frame's paint list keeps its memory for the next frame's asks.
    drawing.asked = std::move(drawing.before);
    drawing.asked.clear();
    drawing.before = std::move(now);
    return drawing.changedSpans.data();
}
