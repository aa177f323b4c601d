/*
 * Implements the software path from the RGB565 picture to a 32-bit output. FitPicture chooses the
 * area. PlacePicture precomputes nearest-sample maps between output and source rows and columns.
 * SplitColourTable picks the fastest way to apply the 65536-entry expand table. DrawChangedParts
 * and FindChangedRects both run WalkChanges, which finds changed spans of each row (by comparing
 * with the copy kept in shown, or from given flags) and joins them into one rectangle per run of
 * spans in each band of rows. The first writes pixels in place; PackRects later converts found
 * rectangles into a packed buffer, and BatchRects cuts that work into batches. The expand table
 * and PlacePicture must be set up first, or Placed makes every draw return nothing.
 */
#include "present_scaling.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

PictureArea FitPicture(int outW, int outH, int picW, int picH) {
    // Any empty size gives an empty area, which Placed later rejects, so nothing is drawn.
    if (outW <= 0 || outH <= 0 || picW <= 0 || picH <= 0) return PictureArea{};
    // Example: a 1920 x 1200 output with an 800 x 600 picture gives min(2, 2) = 2, so the picture
    // is 1600 x 1200 at (160, 0).
    int whole = std::min(outW / picW, outH / picH);
    int w, h;
    if (whole >= 1) {
        w = picW * whole;
        h = picH * whole;
        // Example: 1920 x 1080 gives whole = min(2, 1) = 1. Since 1920 > 1000 and 1080 > 750, w =
        // min(1920, 1080 * 800 / 600 = 1440) = 1440 and h = 1080, placed at (240, 0).
        if (whole == 1 && (outW > picW * 5 / 4 && outH > picH * 5 / 4)) {
            // A desktop well above the picture but below twice it: fill it
            // instead of showing a small picture in a large black frame.
            w = std::min(outW, int(int64_t(outH) * picW / picH));
            h = int(int64_t(w) * picH / picW);
        }
    } else {
        // The output is smaller than the picture in some direction. The 64-bit product avoids
        // overflow, and the height is derived from the chosen width to keep the aspect. Example:
        // 640 x 480 gives w = 640, h = 480.
        w = std::min(outW, int(int64_t(outH) * picW / picH));
        h = int(int64_t(w) * picH / picW);
    }
    // Integer halving centres the area; an odd leftover pixel goes to the right or bottom.
    return PictureArea{(outW - w) / 2, (outH - h) / 2, w, h};
}

// The top and bottom bands span the full width, while the sides cover only the area's rows, so no
// pixel is listed twice. add drops empty pieces, such as when the area touches an edge.
std::vector<OutputRect> FrameAround(PictureArea area, int outW, int outH) {
    std::vector<OutputRect> frame;
    auto add = [&frame](int x, int y, int w, int h) {
        if (w > 0 && h > 0) frame.push_back(OutputRect{x, y, w, h});
    };
    const int bottom = area.y + area.height, right = area.x + area.width;
    add(0, 0, outW, area.y);
    add(0, bottom, outW, outH - bottom);
    add(0, area.y, area.x, area.height);
    add(right, area.y, outW - right, area.height);
    return frame;
}

int NearestSource(int i, int outputSize, int sourceSize) {
    // The centre of output pixel i is at (i + 0.5) / outputSize of the span. Doubling keeps this
    // in integers. Example with output 1440 and source 800: i = 1 gives 3 * 800 / 2880 = 0, and i
    // = 2 gives 5 * 800 / 2880 = 1.
    int64_t source = (int64_t(2 * i + 1) * sourceSize) / (int64_t(2) * outputSize);
    return int(std::min<int64_t>(source, sourceSize - 1));
}

namespace {

// For each source position, the first output position showing it, and one
// past the end; a source position shown nowhere (a picture shrunk below its
// size) gets an empty run.
std::vector<int> FirstOutputOf(int outputSize, int sourceSize) {
    // Every entry starts at outputSize, meaning no output position shows it. The extra last entry
    // stays outputSize.
    std::vector<int> first(size_t(sourceSize) + 1, outputSize);
    // Walking downward leaves the smallest output position for each source position.
    for (int i = outputSize - 1; i >= 0; --i) first[size_t(NearestSource(i, outputSize, sourceSize))] = i;
    // A source position shown nowhere takes the next one's start, so its run is empty and the
    // whole list never decreases.
    for (int s = sourceSize - 1; s >= 0; --s) first[size_t(s)] = std::min(first[size_t(s)], first[size_t(s) + 1]);
    return first;
}

}  // namespace

namespace {

uint32_t Widened(uint32_t value) {
    // Splits the value into 5-, 6- and 5-bit channels. Repeating each channel's top bits below
    // stretches it to 8 bits: red 31 gives 248 | 7 = 255.
    const uint32_t r = value >> 11, g = (value >> 5) & 63, b = value & 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

}  // namespace

bool SplitColourTable(ScaledPicture& scaled) {
    scaled.expandHighByte.clear();
    scaled.expandLowByte.clear();
    scaled.expandIsWidening = false;
    // Without a full-size table, both byte tables stay empty and expandIsWidening stays false.
    if (scaled.expand.size() != 65536) return false;
    // Widening maps 0 to 0, so in a widening table expand[0] holds only the added bits, and these
    // must lie above the 24 colour bits.
    const uint32_t extra = scaled.expand[0];
    bool widening = (extra & 0x00FFFFFFu) == 0;
    for (uint32_t value = 0; value < 65536 && widening; ++value)
        widening = scaled.expand[value] == (Widened(value) | extra);
    scaled.expandIsWidening = widening;
    scaled.wideningExtraBits = extra;
    // high comes from values whose low byte is zero, and low from values whose high byte is zero.
    std::vector<uint32_t> high(256), low(256);
    for (uint32_t byte = 0; byte < 256; ++byte) {
        high[byte] = scaled.expand[byte << 8];
        low[byte] = scaled.expand[byte];
    }
    // The split is kept only if every one of the 65536 values equals the OR of its two bytes'
    // entries; otherwise both tables stay cleared.
    for (uint32_t value = 0; value < 65536; ++value)
        if ((high[value >> 8] | low[value & 255]) != scaled.expand[value]) return false;
    scaled.expandHighByte = std::move(high);
    scaled.expandLowByte = std::move(low);
    return true;
}

void PlacePicture(ScaledPicture& scaled, PictureArea area, int picW, int picH) {
    scaled.area = area;
    // A negative width or height counts as zero, giving empty maps.
    scaled.sourceColumn.resize(size_t(std::max(area.width, 0)));
    for (int x = 0; x < area.width; ++x) scaled.sourceColumn[size_t(x)] = NearestSource(x, area.width, picW);
    scaled.sourceRow.resize(size_t(std::max(area.height, 0)));
    for (int y = 0; y < area.height; ++y) scaled.sourceRow[size_t(y)] = NearestSource(y, area.height, picH);
    scaled.firstOutputColumn = FirstOutputOf(std::max(area.width, 0), picW);
    scaled.firstOutputRow = FirstOutputOf(std::max(area.height, 0), picH);
    // The next walk without knownChanges is then drawn whole.
    scaled.shownValid = false;
}

namespace {

struct WholeTable {
    const uint32_t* expand;
    uint32_t operator()(uint16_t value) const { return expand[value]; }
};

struct ByteTables {
    const uint32_t* high;
    const uint32_t* low;
    uint32_t operator()(uint16_t value) const { return high[value >> 8] | low[value & 255]; }
};

template <typename Colour>
void ExpandWith(Colour colour, const ScaledPicture& scaled, const uint16_t* source, int picW, uint32_t* to,
                int begin, int end) {
    // With equal widths, NearestSource(x, w, w) = x, so the source index is the output column
    // itself.
    if (scaled.area.width == picW) {
        for (int x = begin; x < end; ++x) *to++ = colour(source[x]);
        return;
    }
    const int* column = scaled.sourceColumn.data();
    for (int x = begin; x < end; ++x) *to++ = colour(source[column[x]]);
}

using FourPixels = uint32_t __attribute__((vector_size(16)));

// The widening of contiguous source pixels, four at a time.
void WidenRun(const uint16_t* source, int count, uint32_t extra, uint32_t* to) {
    int i = 0;
    // Four pixels go through one GCC vector using the same arithmetic as Widened; the pixels left
    // over are done one at a time below.
    for (; i + 4 <= count; i += 4) {
        FourPixels v = {source[i], source[i + 1], source[i + 2], source[i + 3]};
        FourPixels r = v >> 11, g = (v >> 5) & 63, b = v & 31;
        FourPixels wide = (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2)) | extra;
        std::memcpy(to + i, &wide, sizeof wide);
    }
    for (; i < count; ++i) to[i] = Widened(source[i]) | extra;
}

// Scaled: the source pixels under the run widened once, then picked per
// output column.
void WidenScaled(const ScaledPicture& scaled, const uint16_t* source, uint32_t* to, int begin, int end) {
    const int* column = scaled.sourceColumn.data();
    // Columns never decrease, so source pixels column[begin] through column[end - 1] cover the
    // run. They are widened in chunks of 256 into the stack buffer, and each output column picks
    // its pixel from the chunk that holds it.
    const int first = column[begin], count = column[end - 1] - first + 1;
    uint32_t widened[256];
    for (int done = 0, x = begin; done < count; done += 256) {
        const int part = std::min(256, count - done);
        WidenRun(source + first + done, part, scaled.wideningExtraBits, widened);
        // x carries over between chunks, continuing where the previous chunk stopped.
        for (; x < end && column[x] < first + done + part; ++x) *to++ = widened[column[x] - first - done];
    }
}

// Output columns [begin, end) of one output row from its source row, written
// from `to` on.
void ExpandColumnsTo(const ScaledPicture& scaled, const uint16_t* source, int picW, uint32_t* to, int begin, int end) {
    if (end <= begin) return;
    // The order of preference is computed widening (direct when unscaled), then the byte tables,
    // then the whole table.
    if (scaled.expandIsWidening && scaled.area.width == picW)
        WidenRun(source + begin, end - begin, scaled.wideningExtraBits, to);
    else if (scaled.expandIsWidening)
        WidenScaled(scaled, source, to, begin, end);
    else if (scaled.expandHighByte.size() == 256 && scaled.expandLowByte.size() == 256)
        ExpandWith(ByteTables{scaled.expandHighByte.data(), scaled.expandLowByte.data()}, scaled, source, picW, to,
                   begin, end);
    else
        ExpandWith(WholeTable{scaled.expand.data()}, scaled, source, picW, to, begin, end);
}

// Calls run(first, end) for each run of set flags, left to right.
template <typename Run>
void ForEachRun(const std::vector<uint8_t>& flags, Run run) {
    // Example: flags 0,1,1,0,1 give run(1, 3) and then run(4, 5).
    const int count = int(flags.size());
    for (int first = 0; first < count;) {
        if (!flags[size_t(first)]) {
            ++first;
            continue;
        }
        int end = first;
        while (end < count && flags[size_t(end)]) ++end;
        run(first, end);
        first = end;
    }
}


}  // namespace

namespace {

// Finds what changed, band by band, calls drawRun(row, source row, first
// output column, end column) for each run of changed spans of a row, and
// returns the rectangles of the bands.
struct NoDrawing {
    void operator()(int, const uint16_t*, int, int) const {}
};

template <typename DrawRun>
std::vector<OutputRect> WalkChanges(ScaledPicture& scaled, const uint16_t* picture, int picW, int picH,
                                    bool wholeFrame, const uint8_t* knownChanges, DrawRun drawRun) {
    // With NoDrawing (FindChangedRects), row flags are neither copied nor drawn, but the
    // rectangles are found the same way.
    constexpr bool kDraws = !std::is_same_v<DrawRun, NoDrawing>;
    std::vector<OutputRect> rects;
    const PictureArea& area = scaled.area;
    size_t pixels = size_t(picW) * size_t(picH);
    // A kept copy of another size cannot be compared, so the picture counts as unknown.
    if (scaled.shown.size() != pixels) scaled.shownValid = false;
    // The walk is whole when asked for, or when there are no flags and no valid copy.
    bool whole = wholeFrame || (!knownChanges && !scaled.shownValid);
    // A whole walk refreshes the kept copy so later comparisons start from this picture.
    if (whole) scaled.shown.assign(picture, picture + pixels);
    // The span count is rounded up, and the last span may be shorter: 801 pixels give 51 spans.
    const int spans = (picW + kChangeSpanWidth - 1) / kChangeSpanWidth;
    std::vector<uint8_t> rowChanged(static_cast<size_t>(spans)), bandChanged(static_cast<size_t>(spans));
    // The changed spans of each row of the band (nullptr: none), so each run
    // of spans is sent over its own rows only, not over the whole band's.
    std::vector<uint8_t> comparedRows(static_cast<size_t>(spans) * kChangeBandHeight);
    const uint8_t* bandRows[kChangeBandHeight];
    const int* firstColumn = scaled.firstOutputColumn.data();
    // Maps a span boundary to its first output column. Span positions past the picture clamp to
    // picW, whose entry is the area's width.
    auto columnOfSpan = [&](int span) { return firstColumn[std::min(span * kChangeSpanWidth, picW)]; };
    for (int bandTop = 0; bandTop < picH; bandTop += kChangeBandHeight) {
        int bandEnd = std::min(bandTop + kChangeBandHeight, picH);
        std::fill(bandChanged.begin(), bandChanged.end(), uint8_t(whole));
        std::fill(std::begin(bandRows), std::end(bandRows), nullptr);
        // Outside a whole walk, the row range starts empty and grows with each changed row.
        int firstRow = whole ? bandTop : picH, lastRow = whole ? bandEnd - 1 : -1;
        for (int row = bandTop; row < bandEnd; ++row) {
            const uint16_t* source = picture + size_t(row) * picW;
            // These are the output rows showing this source row; first equals end when none shows
            // it.
            int first = scaled.firstOutputRow[size_t(row)], end = scaled.firstOutputRow[size_t(row) + 1];
            if (whole) {
                std::fill(rowChanged.begin(), rowChanged.end(), uint8_t(1));
            } else if (knownChanges) {
                const uint8_t* flags = knownChanges + size_t(row) * spans;
                // memchr looks for a byte equal to 1, so a row's flags count only when they are
                // exactly 1.
                if (!std::memchr(flags, 1, size_t(spans))) continue;
                if constexpr (kDraws) std::memcpy(rowChanged.data(), flags, size_t(spans));
                uint8_t* band = bandChanged.data();
                for (int span = 0; span < spans; ++span) band[span] |= flags[span];
                bandRows[row - bandTop] = flags;
                firstRow = std::min(firstRow, row);
                lastRow = row;
            } else {
                // Spans are compared with the kept copy, and the copy is updated where they differ
                // so it matches what is drawn.
                uint16_t* before = &scaled.shown[size_t(row) * picW];
                bool any = false;
                for (int span = 0; span < spans; ++span) {
                    int x = span * kChangeSpanWidth, length = std::min(kChangeSpanWidth, picW - x);
                    bool differs = SpanDiffers(before + x, source + x, length);
                    rowChanged[size_t(span)] = differs;
                    if (differs) {
                        std::memcpy(before + x, source + x, size_t(length) * 2);
                        bandChanged[size_t(span)] = 1;
                        any = true;
                    }
                }
                if (!any) continue;
                // rowChanged is reused for every row, so this row's flags are kept in comparedRows
                // for the band pass below.
                uint8_t* kept = &comparedRows[size_t(row - bandTop) * spans];
                std::memcpy(kept, rowChanged.data(), size_t(spans));
                bandRows[row - bandTop] = kept;
                firstRow = std::min(firstRow, row);
                lastRow = row;
            }
            // A row shown on no output row still marks its band but draws nothing.
            if (!kDraws || first == end) continue;
            ForEachRun(rowChanged, [&](int span, int runEnd) { drawRun(row, source, columnOfSpan(span), columnOfSpan(runEnd)); });
        }
        if (lastRow < firstRow) continue;
        auto runChangedIn = [&](int row, int span, int runEnd) {
            const uint8_t* flags = bandRows[row - bandTop];
            return whole || (flags && std::memchr(flags + span, 1, size_t(runEnd - span)));
        };
        ForEachRun(bandChanged, [&](int span, int runEnd) {
            // Each run of spans changed in any row of the band becomes one rectangle, shrunk to
            // the first and last rows where that run changed. Rows between them are included even
            // when unchanged, e.g. changes in rows 3 and 5 give rows 3 to 5.
            int runFirst = firstRow, runLast = lastRow;
            while (runFirst < runLast && !runChangedIn(runFirst, span, runEnd)) ++runFirst;
            while (runLast > runFirst && !runChangedIn(runLast, span, runEnd)) --runLast;
            // Source rows are converted to output rows. Rectangles left empty, because no output
            // row or column shows them, are dropped.
            int top = scaled.firstOutputRow[size_t(runFirst)], bottom = scaled.firstOutputRow[size_t(runLast) + 1];
            int left = columnOfSpan(span), right = columnOfSpan(runEnd);
            if (right > left && bottom > top)
                rects.push_back(OutputRect{area.x + left, area.y + top, right - left, bottom - top});
        });
    }
    if (whole) {
        // One rectangle for a whole picture rather than one per band.
        rects.clear();
        rects.push_back(OutputRect{area.x, area.y, area.width, area.height});
    }
    // Told what changed, the copy of the picture was not kept up.
    scaled.shownValid = whole || !knownChanges;
    return rects;
}

// Every map must match the sizes of the picture and area, or indexing would leave the maps;
// callers then return no rectangles.
bool Placed(const ScaledPicture& scaled, int picW, int picH) {
    const PictureArea& area = scaled.area;
    return scaled.expand.size() == 65536 && area.width > 0 && area.height > 0 && area.x >= 0 && area.y >= 0 &&
           scaled.firstOutputRow.size() == size_t(picH) + 1 && scaled.firstOutputColumn.size() == size_t(picW) + 1 &&
           scaled.sourceRow.size() == size_t(area.height);
}

}  // namespace

bool SpanDiffers(const uint16_t* a, const uint16_t* b, int length) {
    // A short span at a row's end goes through memcmp. A full span is read as four 64-bit words
    // through memcpy, which avoids any alignment need, and the XORs are ORed together.
    if (length != kChangeSpanWidth) return std::memcmp(a, b, size_t(length) * 2) != 0;
    uint64_t difference = 0;
    for (int i = 0; i < kChangeSpanWidth; i += 4) {
        uint64_t wordA, wordB;
        std::memcpy(&wordA, a + i, 8);
        std::memcpy(&wordB, b + i, 8);
        difference |= wordA ^ wordB;
    }
    return difference != 0;
}

std::vector<OutputRect> DrawChangedParts(ScaledPicture& scaled, const uint16_t* picture, int picW, int picH,
                                         OutputPixels output, bool wholeFrame, const uint8_t* knownChanges) {
    const PictureArea& area = scaled.area;
    // When the output cannot contain the area, nothing is drawn and the kept copy is left
    // untouched.
    if (!Placed(scaled, picW, picH) || area.x + area.width > output.width || area.y + area.height > output.height)
        return {};
    return WalkChanges(scaled, picture, picW, picH, wholeFrame, knownChanges,
                       [&](int row, const uint16_t* source, int begin, int stop) {
                           // Expands the changed columns into the first output row that shows the
                           // source row, then copies that piece down to the other output rows that
                           // show the same source row.
                           int first = scaled.firstOutputRow[size_t(row)], end = scaled.firstOutputRow[size_t(row) + 1];
                           uint32_t* out = output.pixels + size_t(area.y + first) * output.pitch + area.x;
                           ExpandColumnsTo(scaled, source, picW, out + begin, begin, stop);
                           for (int y = first + 1; y < end; ++y)
                               std::memcpy(out + size_t(y - first) * output.pitch + begin, out + begin,
                                           size_t(stop - begin) * 4);
                       });
}

std::vector<OutputRect> FindChangedRects(ScaledPicture& scaled, const uint16_t* picture, int picW, int picH,
                                         bool wholeFrame, const uint8_t* knownChanges) {
    if (!Placed(scaled, picW, picH)) return {};
    return WalkChanges(scaled, picture, picW, picH, wholeFrame, knownChanges, NoDrawing{});
}

size_t PackRects(const ScaledPicture& scaled, const uint16_t* picture, int picW, const std::vector<OutputRect>& rects,
                 uint32_t* packed) {
    const PictureArea& area = scaled.area;
    size_t written = 0;
    for (const OutputRect& rect : rects) {
        // Rectangle columns are made relative to the area, so the rectangles must lie inside it.
        const int begin = rect.x - area.x, stop = begin + rect.width;
        uint32_t* out = packed + written;
        for (int y = 0; y < rect.height; ++y, out += rect.width) {
            const int row = rect.y - area.y + y, sourceRow = scaled.sourceRow[size_t(row)];
            // Output rows showing the same source row are copies of the one above.
            if (y > 0 && scaled.sourceRow[size_t(row) - 1] == sourceRow) {
                std::memcpy(out, out - rect.width, size_t(rect.width) * 4);
                continue;
            }
            ExpandColumnsTo(scaled, picture + size_t(sourceRow) * picW, picW, out, begin, stop);
        }
        // Each rectangle takes width * height pixels in packed, in order; the caller's buffer must
        // hold their total.
        written += size_t(rect.width) * size_t(rect.height);
    }
    return written;
}

std::vector<std::vector<OutputRect>> BatchRects(const std::vector<OutputRect>& rects, size_t capacity) {
    std::vector<std::vector<OutputRect>> batches;
    size_t room = 0;  // pixels left in the last batch
    for (const OutputRect& rect : rects) {
        // Empty rectangles are dropped and take no room.
        if (rect.width <= 0 || rect.height <= 0) continue;
        const size_t width = size_t(rect.width);
        for (int row = 0; row < rect.height;) {
            // A new batch starts when there is none yet, or when the last one cannot fit even one
            // row of this rectangle.
            if (batches.empty() || room < width) {
                batches.emplace_back();
                // Room is at least one row, so a row wider than capacity still fits alone in its
                // batch.
                room = std::max(capacity, width);
            }
            // Example: capacity 1000 and a rectangle 300 wide by 5 tall. The first batch takes 3
            // rows (900 pixels), 100 pixels is less than one row, so a new batch takes the last 2.
            const int rows = int(std::min(size_t(rect.height - row), room / width));
            batches.back().push_back(OutputRect{rect.x, rect.y + row, rect.width, rows});
            room -= size_t(rows) * width;
            row += rows;
        }
    }
    return batches;
}

bool IsSoftwareRasteriser(const std::string& glRenderer) {
    static const char* const kSoftware[] = {"llvmpipe", "softpipe", "Software Rasterizer", "swrast",
                                            "SWR",      "lavapipe", "Basic Render Driver"};
    // Substring matches against the GL renderer string, case-sensitive.
    for (const char* name : kSoftware)
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}
