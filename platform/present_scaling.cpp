#include "present_scaling.h"

#include <algorithm>
#include <cstring>

PictureArea FitPicture(int outW, int outH, int picW, int picH) {
    if (outW <= 0 || outH <= 0 || picW <= 0 || picH <= 0) return PictureArea{};
    int whole = std::min(outW / picW, outH / picH);
    int w, h;
    if (whole >= 1) {
        w = picW * whole;
        h = picH * whole;
        if (whole == 1 && (outW > picW * 5 / 4 && outH > picH * 5 / 4)) {
            // A desktop well above the picture but below twice it: fill it
            // instead of showing a small picture in a large black frame.
            w = std::min(outW, int(int64_t(outH) * picW / picH));
            h = int(int64_t(w) * picH / picW);
        }
    } else {
        w = std::min(outW, int(int64_t(outH) * picW / picH));
        h = int(int64_t(w) * picH / picW);
    }
    return PictureArea{(outW - w) / 2, (outH - h) / 2, w, h};
}

int NearestSource(int i, int outputSize, int sourceSize) {
    int64_t source = (int64_t(2 * i + 1) * sourceSize) / (int64_t(2) * outputSize);
    return int(std::min<int64_t>(source, sourceSize - 1));
}

void PlacePicture(ScaledPicture& scaled, PictureArea area, int picW, int picH) {
    scaled.area = area;
    scaled.sourceColumn.resize(size_t(std::max(area.width, 0)));
    for (int x = 0; x < area.width; ++x) scaled.sourceColumn[size_t(x)] = NearestSource(x, area.width, picW);
    // Output rows come in runs per source row; a source row shown nowhere
    // (a picture shrunk below its size) gets an empty run.
    scaled.firstOutputRow.assign(size_t(picH) + 1, area.height);
    for (int y = area.height - 1; y >= 0; --y) scaled.firstOutputRow[size_t(NearestSource(y, area.height, picH))] = y;
    for (int row = picH - 1; row >= 0; --row)
        scaled.firstOutputRow[size_t(row)] =
            std::min(scaled.firstOutputRow[size_t(row)], scaled.firstOutputRow[size_t(row) + 1]);
    scaled.shownValid = false;
}

namespace {

void ExpandRow(const ScaledPicture& scaled, const uint16_t* source, int picW, uint32_t* out) {
    const uint32_t* expand = scaled.expand.data();
    if (scaled.area.width == picW) {
        for (int x = 0; x < picW; ++x) out[x] = expand[source[x]];
        return;
    }
    const int* column = scaled.sourceColumn.data();
    for (int x = 0; x < scaled.area.width; ++x) out[x] = expand[source[column[x]]];
}

}  // namespace

std::vector<RowBand> DrawChangedRows(ScaledPicture& scaled, const uint16_t* picture, int picW, int picH,
                                     OutputPixels output, bool wholeFrame) {
    std::vector<RowBand> bands;
    const PictureArea& area = scaled.area;
    size_t pixels = size_t(picW) * size_t(picH);
    if (scaled.expand.size() != 65536 || area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 ||
        area.x + area.width > output.width || area.y + area.height > output.height ||
        scaled.firstOutputRow.size() != size_t(picH) + 1)
        return bands;
    if (scaled.shown.size() != pixels) scaled.shownValid = false;
    bool whole = wholeFrame || !scaled.shownValid;
    if (whole) scaled.shown.assign(picture, picture + pixels);
    for (int row = 0; row < picH; ++row) {
        const uint16_t* source = picture + size_t(row) * picW;
        uint16_t* before = whole ? nullptr : &scaled.shown[size_t(row) * picW];
        if (before) {
            if (std::memcmp(before, source, size_t(picW) * 2) == 0) continue;
            std::memcpy(before, source, size_t(picW) * 2);
        }
        int first = scaled.firstOutputRow[size_t(row)], end = scaled.firstOutputRow[size_t(row) + 1];
        if (first == end) continue;
        uint32_t* out = output.pixels + size_t(area.y + first) * output.pitch + area.x;
        ExpandRow(scaled, source, picW, out);
        for (int y = first + 1; y < end; ++y)
            std::memcpy(out + size_t(y - first) * output.pitch, out, size_t(area.width) * 4);
        if (!bands.empty() && bands.back().y + bands.back().height == area.y + first)
            bands.back().height += end - first;
        else
            bands.push_back(RowBand{area.y + first, end - first});
    }
    scaled.shownValid = true;
    return bands;
}

bool IsSoftwareRasteriser(const std::string& glRenderer) {
    static const char* const kSoftware[] = {"llvmpipe", "softpipe", "Software Rasterizer", "swrast",
                                            "SWR",      "lavapipe", "Basic Render Driver"};
    for (const char* name : kSoftware)
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}
