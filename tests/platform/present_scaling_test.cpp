/*
 * Tests how a picture is placed and scaled into a window's pixels. FitPicture chooses the
 * picture's area, FrameAround covers the rest of the output, and NearestSource maps each output
 * pixel to a source pixel. A ScaledPicture carries what was shown from one DrawChangedParts call
 * to the next, so only changed spans of rows are converted and only changed bands are reported;
 * PlacePicture comes before drawing and forgets what was shown. FindChangedRects, PackRects and
 * BatchRects prepare changed rectangles for sending. SplitColourTable and IsSoftwareRasteriser are
 * checked on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/present_scaling.h"

namespace {

// Every output pixel starts as this value, so any pixel still holding it was never written.
constexpr uint32_t kUntouched = 0xDEADBEEF;

TEST(PictureFit, WholeMultiplesFitsAndFillsAreCentred) {
    struct Case {
        int outW, outH;
        PictureArea expected;
    };
    // 1920x1080: twice would need 1200 rows, so the picture is filled to 1080 rows and 1440
    // columns and centred at x (1920 - 1440) / 2 = 240. 2560x1440: twice fits, centred at (480,
    // 120). 1000x400: the area is 533 by 399 at x 233.
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},         // one to one
        {1600, 1200, {0, 0, 1600, 1200}},     // exactly twice
        {1920, 1080, {240, 0, 1440, 1080}},   // filled, with bars left and right
        {2560, 1440, {480, 120, 1600, 1200}}, // twice fits: kept crisp, not filled
        {3840, 2160, {720, 180, 2400, 1800}}, // three times fits
        {900, 640, {50, 20, 800, 600}},       // a little bigger: shown unscaled
        {640, 480, {0, 0, 640, 480}},         // smaller: shrunk to fit
        {1000, 400, {233, 0, 533, 399}},      // wide and short
        {0, 600, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The source is always 800 x 600.
        PictureArea area = FitPicture(c.outW, c.outH, 800, 600);
        EXPECT_EQ(area.x, c.expected.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(area.y, c.expected.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(area.width, c.expected.width) << c.outW << "x" << c.outH;
        EXPECT_EQ(area.height, c.expected.height) << c.outW << "x" << c.outH;
    }
}

// The picture's area and the frame rectangles together must cover each output pixel exactly once.
// 801x601 leaves a rest of one pixel to frame.
TEST(PictureFit, FrameAndPictureCoverTheOutputOnce) {
    const int sizes[][2] = {{800, 600}, {1920, 1080}, {2560, 1440}, {1000, 400}, {900, 640}, {801, 601}};
    for (const auto& size : sizes) {
        const int outW = size[0], outH = size[1];
        PictureArea area = FitPicture(outW, outH, 800, 600);
        std::vector<int> covered(size_t(outW) * size_t(outH), 0);
        auto cover = [&](int x, int y, int w, int h) {
            for (int row = y; row < y + h; ++row)
                for (int column = x; column < x + w; ++column) covered[size_t(row) * size_t(outW) + size_t(column)]++;
        };
        cover(area.x, area.y, area.width, area.height);
        std::vector<OutputRect> frame = FrameAround(area, outW, outH);
        for (const OutputRect& rect : frame) {
            ASSERT_TRUE(rect.width > 0 && rect.height > 0);
            ASSERT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= outW && rect.y + rect.height <= outH);
            cover(rect.x, rect.y, rect.width, rect.height);
        }
        // Every count being 1 means there are no gaps and no overlaps.
        EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), int64_t(covered.size())) << outW << "x" << outH;
        // Only 800x600 is 800 wide, and there the picture fills the output, so there is nothing to
        // frame.
        if (outW == 800) {
            EXPECT_TRUE(frame.empty());
        }
    }
}

TEST(PictureFit, NearestSampleTakesThePixelUnderEachOutputCentre) {
    // 800 shown on 1440: 1.8 output pixels a source pixel, runs of 2 and 1... never 0 or 3.
    std::vector<int> runs(800, 0);
    // Counts how many output columns map to each source column.
    for (int x = 0; x < 1440; ++x) runs[size_t(NearestSource(x, 1440, 800))]++;
    for (int run : runs) EXPECT_TRUE(run == 1 || run == 2);
    EXPECT_EQ(std::accumulate(runs.begin(), runs.end(), 0), 1440);
    // The first and last output columns map to the first and last source columns.
    EXPECT_EQ(NearestSource(0, 1440, 800), 0);
    EXPECT_EQ(NearestSource(1439, 1440, 800), 799);
    // Whole multiples repeat every pixel exactly; one to one is the identity.
    for (int x = 0; x < 1600; ++x) ASSERT_EQ(NearestSource(x, 1600, 800), x / 2);
    for (int x = 0; x < 800; ++x) ASSERT_EQ(NearestSource(x, 800, 800), x);
}

// A small picture shown in an output with a border of untouched pixels.
struct Scaled : testing::Test {
    // The fixture's 4 x 3 picture.
    static constexpr int kPicW = 4, kPicH = 3;
    ScaledPicture scaled;
    std::vector<uint16_t> picture;
    std::vector<uint32_t> pixels;
    OutputPixels output;

    void SetUp() override {
        // Each 16-bit value v expands to 0xFF000000 | v, so every output pixel shows which source
        // value it came from.
        scaled.expand.resize(65536);
        for (size_t i = 0; i < scaled.expand.size(); ++i) scaled.expand[i] = 0xFF000000u | uint32_t(i);
        picture.resize(kPicW * kPicH);
        // Values 100 to 111 are distinct, so each output pixel identifies its source pixel.
        for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint16_t(100 + i);
    }
    void MakeOutput(int width, int height, int pitch) {
        // A pitch larger than the width leaves padding columns, which must stay untouched.
        pixels.assign(size_t(pitch) * height, kUntouched);
        output = OutputPixels{pixels.data(), width, height, pitch};
    }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * output.pitch + x]; }
    std::vector<OutputRect> Draw(bool whole) {
        // With whole false, the picture is compared with what was shown before; with true, all of
        // it is redrawn.
        return DrawChangedParts(scaled, picture.data(), kPicW, kPicH, output, whole);
    }
};

TEST_F(Scaled, TheWholePictureIsExpandedScaledAndPlacedInsideItsArea) {
    // Pitch 13 makes column 12 a padding column that must never be written.
    MakeOutput(12, 9, 13);
    PlacePicture(scaled, PictureArea{2, 1, 8, 6}, kPicW, kPicH);  // twice, offset
    std::vector<OutputRect> bands = Draw(false);
    // Nothing has been shown before, so the first draw reports one band covering the area's 6
    // rows.
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].y, 1);
    EXPECT_EQ(bands[0].height, 6);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            bool inside = x >= 2 && x < 10 && y >= 1 && y < 7;
            // Each source pixel covers 2 x 2 output pixels from (2, 1). For example, (9, 6) takes
            // source row 2, column 3, whose value is 111.
            uint32_t expected = inside ? 0xFF000000u | picture[size_t((y - 1) / 2) * kPicW + (x - 2) / 2] : kUntouched;
            ASSERT_EQ(At(x, y), expected) << x << "," << y;
        }
}

TEST_F(Scaled, OnlyChangedRowsAreRedrawnAndReported) {
    // The output is 4 x 6 and the area is the same width, so each source row fills two output
    // rows.
    MakeOutput(4, 6, 4);
    PlacePicture(scaled, PictureArea{0, 0, 4, 6}, kPicW, kPicH);
    Draw(false);
    // The same picture again converts and reports nothing.
    EXPECT_TRUE(Draw(false).empty());  // nothing changed

    // The pixels are reset so that only what the next draw writes can be seen.
    pixels.assign(pixels.size(), kUntouched);
    picture[size_t(1) * kPicW + 3] = 7;  // middle row: output rows 2 and 3
    std::vector<OutputRect> bands = Draw(false);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].y, 2);
    EXPECT_EQ(bands[0].height, 2);
    EXPECT_EQ(At(3, 2), 0xFF000007u);
    EXPECT_EQ(At(3, 3), 0xFF000007u);
    // Rows 0 and 5 keep the sentinel: unchanged source rows are not converted again.
    EXPECT_EQ(At(0, 0), kUntouched);
    EXPECT_EQ(At(0, 5), kUntouched);

    // Top and bottom rows change, in one band of rows: one rectangle over
    // both. A whole frame redraws all.
    picture[0] = 1;
    // This is source row 2, column 0.
    picture[size_t(2) * kPicW] = 2;
    bands = Draw(false);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].y, 0);
    EXPECT_EQ(bands[0].height, 6);
    // A whole draw reports the full height even though nothing changed.
    bands = Draw(true);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].height, 6);
}

// A picture wide and tall enough for several spans and bands: only the spans
// that changed are converted, and each band sends the columns that changed.
TEST(ScaledSpans, OnlyChangedSpansAreConvertedAndSentPerBand) {
    // 2.5 spans wide and 2 bands plus 4 rows tall, so the last span is half width and the last
    // band is short.
    constexpr int kW = 2 * kChangeSpanWidth + kChangeSpanWidth / 2, kH = 2 * kChangeBandHeight + 4;
    ScaledPicture scaled;
    scaled.expand.resize(65536);
    for (size_t i = 0; i < scaled.expand.size(); ++i) scaled.expand[i] = 0xFF000000u | uint32_t(i);
    std::vector<uint16_t> picture(size_t(kW) * kH, 5);
    struct Case {
        int scale;
        std::vector<std::pair<int, int>> changes;  // picture pixels
        std::vector<OutputRect> expected;          // in source pixels, scaled below
    };
    const int s = kChangeSpanWidth, b = kChangeBandHeight;
    // For example, a change at (s + 4, 3) lies in span 1, so it reports span 1's columns on row 3
    // only. The last span is kW - 2s wide.
    const Case cases[] = {
        {1, {{s + 4, 3}}, {{s, 3, s, 1}}},
        {1, {{s + 4, 3}, {kW - 1, kH - 1}}, {{s, 3, s, 1}, {2 * s, kH - 1, kW - 2 * s, 1}}},
        // Two rows of one band: one rectangle from the first to the last, over
        // the spans of both; neighbouring spans join.
        {1, {{1, b + 1}, {s, b + 4}}, {{0, b + 1, 2 * s, 4}}},
        // Apart in a band: one rectangle each, each over its own rows only.
        {1, {{1, b}, {2 * s + 1, b}}, {{0, b, s, 1}, {2 * s, b, kW - 2 * s, 1}}},
        {1, {{1, b + 1}, {2 * s + 1, b + 5}, {2 * s + 2, b + 6}}, {{0, b + 1, s, 1}, {2 * s, b + 5, kW - 2 * s, 2}}},
        {2, {{1, b + 6}, {2 * s + 1, b + 2}}, {{0, b + 6, s, 1}, {2 * s, b + 2, kW - 2 * s, 1}}},
        {2, {{s + 4, 3}}, {{s, 3, s, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", first change " << c.changes[0].first);
        std::vector<uint32_t> pixels(size_t(kW) * kH * c.scale * c.scale, kUntouched);
        // The output is exactly scale times the picture, with no padding.
        OutputPixels output{pixels.data(), kW * c.scale, kH * c.scale, kW * c.scale};
        PlacePicture(scaled, PictureArea{0, 0, kW * c.scale, kH * c.scale}, kW, kH);
        std::fill(picture.begin(), picture.end(), 5);
        // A whole draw records the all-5 picture as shown; the pixels are then reset so the next
        // draw's writes can be seen.
        DrawChangedParts(scaled, picture.data(), kW, kH, output, true);
        std::fill(pixels.begin(), pixels.end(), kUntouched);
        for (auto [x, y] : c.changes) picture[size_t(y) * kW + x] = 9;
        std::vector<OutputRect> rects = DrawChangedParts(scaled, picture.data(), kW, kH, output, false);
        ASSERT_EQ(rects.size(), c.expected.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            // Reported rectangles are in output pixels, which are the source rectangle times the
            // scale.
            EXPECT_EQ(rects[i].x, c.expected[i].x * c.scale);
            EXPECT_EQ(rects[i].y, c.expected[i].y * c.scale);
            EXPECT_EQ(rects[i].width, c.expected[i].width * c.scale);
            EXPECT_EQ(rects[i].height, c.expected[i].height * c.scale);
        }
        // Converted: exactly the spans of the changed rows, nothing else.
        for (int y = 0; y < output.height; ++y)
            for (int x = 0; x < output.width; ++x) {
                int px = x / c.scale, py = y / c.scale;
                bool converted = false;
                // An output pixel is converted exactly when its source row has a change in the
                // same span; other spans of that row, and other rows of the band, keep the
                // sentinel.
                for (auto [cx, cy] : c.changes) converted |= cy == py && cx / s == px / s;
                uint32_t expected = converted ? 0xFF000000u | picture[size_t(py) * kW + px] : kUntouched;
                ASSERT_EQ(pixels[size_t(y) * output.pitch + x], expected) << x << "," << y;
            }
        // A third draw with nothing new reports nothing.
        EXPECT_TRUE(DrawChangedParts(scaled, picture.data(), kW, kH, output, false).empty());
    }
}

TEST_F(Scaled, PlacingThePictureAgainForgetsWhatWasShown) {
    MakeOutput(8, 6, 8);
    PlacePicture(scaled, PictureArea{0, 0, 4, 3}, kPicW, kPicH);
    Draw(false);
    // The picture is unchanged, but placing again means the next draw reports all 6 rows and fills
    // the larger area.
    PlacePicture(scaled, PictureArea{0, 0, 8, 6}, kPicW, kPicH);
    std::vector<OutputRect> bands = Draw(false);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].height, 6);
    // The bottom-right output pixel takes the last source pixel, value 111.
    EXPECT_EQ(At(7, 5), 0xFF000000u | picture.back());
}

TEST_F(Scaled, AShrunkPictureSkipsSourceRowsAndNothingIsWrittenOutsideTheOutput) {
    MakeOutput(2, 2, 2);
    PlacePicture(scaled, PictureArea{0, 0, 2, 2}, kPicW, kPicH);
    std::vector<OutputRect> bands = Draw(false);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].height, 2);
    // Taking the pixel under each output centre when 4 x 3 shrinks to 2 x 2: column centres 0.5
    // and 1.5 land on source columns 1 and 3, and row centres on source rows 0 and 2.
    EXPECT_EQ(At(0, 0), 0xFF000000u | picture[size_t(0) * kPicW + 1]);
    EXPECT_EQ(At(1, 1), 0xFF000000u | picture[size_t(2) * kPicW + 3]);
    // An area that does not fit the output, or no expansion table: nothing drawn.
    PlacePicture(scaled, PictureArea{1, 0, 2, 2}, kPicW, kPicH);
    pixels.assign(pixels.size(), kUntouched);
    EXPECT_TRUE(Draw(true).empty());
    // With an empty expansion table, nothing is drawn either; the final loop checks that no pixel
    // was written.
    scaled.expand.clear();
    PlacePicture(scaled, PictureArea{0, 0, 2, 2}, kPicW, kPicH);
    EXPECT_TRUE(Draw(true).empty());
    for (uint32_t pixel : pixels) EXPECT_EQ(pixel, kUntouched);
}

TEST(PresentationChoice, GlRenderersThatRunOnTheCpuAreRecognised) {
    // The AMD name mentions LLVM but is hardware, so LLVM alone must not mark a renderer as
    // software. virgl and an empty name count as hardware too.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Intel(R) UHD Graphics)", false},
        {"", false},
    };
    for (const auto& [name, software] : cases) EXPECT_EQ(IsSoftwareRasteriser(name), software) << name;
}

}  // namespace

namespace {

// The flag layout DrawChangedParts and FindChangedRects are given: one byte per span per row, rows
// one after another, with ceil(w / kChangeSpanWidth) spans a row. A width of 2.5 spans gives 3
// flags a row. A flag is set where any pixel of its span differs.
std::vector<uint8_t> SpansThatDiffer(const std::vector<uint16_t>& before, const std::vector<uint16_t>& now, int w,
                                     int h) {
    const int spans = (w + kChangeSpanWidth - 1) / kChangeSpanWidth;
    std::vector<uint8_t> flags(size_t(spans) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (before[size_t(y) * w + x] != now[size_t(y) * w + x]) flags[size_t(y) * spans + x / kChangeSpanWidth] = 1;
    return flags;
}

}  // namespace

// Told which spans changed, the window gets exactly what comparing finds:
// the same pixels and the same rectangles, scaled by whole and by uneven
// steps. Flags over unchanged spans only cost work, never a wrong pixel.
TEST(ScaledSpans, ToldChangesDrawAndSendWhatComparingWould) {
    constexpr int kW = 2 * kChangeSpanWidth + kChangeSpanWidth / 2, kH = 2 * kChangeBandHeight + 4;
    // The areas are one to one, twice at offset (3, 1), and 1.8 times.
    const PictureArea areas[] = {{0, 0, kW, kH}, {3, 1, kW * 2, kH * 2}, {0, 0, kW * 9 / 5, kH * 9 / 5}};
    for (const PictureArea& area : areas) {
        SCOPED_TRACE(testing::Message() << "area " << area.width << "x" << area.height);
        const int outW = area.x + area.width, outH = area.y + area.height;
        // Both states get the same pictures: one finds changes by comparing, the other is told
        // them by flags.
        ScaledPicture comparing, told;
        comparing.expand.resize(65536);
        for (size_t i = 0; i < comparing.expand.size(); ++i) comparing.expand[i] = 0xFF000000u | uint32_t(i);
        told.expand = comparing.expand;
        PlacePicture(comparing, area, kW, kH);
        PlacePicture(told, area, kW, kH);
        std::vector<uint32_t> comparedPixels(size_t(outW) * outH, kUntouched), toldPixels = comparedPixels;
        OutputPixels comparedOut{comparedPixels.data(), outW, outH, outW}, toldOut{toldPixels.data(), outW, outH, outW};
        std::vector<uint16_t> picture(size_t(kW) * kH, 5), before;
        DrawChangedParts(comparing, picture.data(), kW, kH, comparedOut, true);
        // A whole first draw gives both states the same starting picture.
        DrawChangedParts(told, picture.data(), kW, kH, toldOut, true);
        uint32_t seed = 12345;
        // A linear congruential generator with a fixed seed, so every run makes the same changes.
        auto next = [&seed](uint32_t below) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % below;
        };
        for (int frame = 0; frame < 40; ++frame) {
            before = picture;
            // Up to 5 random pixels get values 0 to 6. A pixel may get its old value back, which
            // is why the flags come from the actual difference.
            for (uint32_t n = next(6); n > 0; --n) picture[next(uint32_t(picture.size()))] = uint16_t(next(7));
            std::vector<uint8_t> flags = SpansThatDiffer(before, picture, kW, kH);
            // An extra flag may fall on an unchanged span. Pixels must still match, but rectangles
            // may grow, so they are compared with the comparing state's only on the other frames.
            if (frame % 3 == 0) flags[next(uint32_t(flags.size()))] = 1;  // more than changed
            std::vector<OutputRect> compared = DrawChangedParts(comparing, picture.data(), kW, kH, comparedOut, false);
            // FindChangedRects runs before the draw with the same flags, and the draw must still
            // report the same rectangles.
            std::vector<OutputRect> found = FindChangedRects(told, picture.data(), kW, kH, false, flags.data());
            std::vector<OutputRect> sent = DrawChangedParts(told, picture.data(), kW, kH, toldOut, false, flags.data());
            ASSERT_EQ(toldPixels, comparedPixels) << "frame " << frame;
            ASSERT_EQ(found.size(), sent.size());
            for (size_t i = 0; i < sent.size(); ++i)
                EXPECT_TRUE(found[i].x == sent[i].x && found[i].y == sent[i].y && found[i].width == sent[i].width &&
                            found[i].height == sent[i].height);
            if (frame % 3 != 0) {
                ASSERT_EQ(sent.size(), compared.size()) << "frame " << frame;
                for (size_t i = 0; i < sent.size(); ++i)
                    EXPECT_TRUE(sent[i].x == compared[i].x && sent[i].y == compared[i].y &&
                                sent[i].width == compared[i].width && sent[i].height == compared[i].height);
            }
        }
        // Once the flags stop, comparing starts again from a whole picture.
        picture[0] = 99;
        std::vector<OutputRect> again = DrawChangedParts(told, picture.data(), kW, kH, toldOut, false);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].width, area.width);
        // One changed pixel still brings the whole area.
        EXPECT_EQ(again[0].height, area.height);
    }
}

// 8-bit channels in 0xAARRGGBB, each widened by repeating its top bits, as
// SDL widens RGB565.
std::vector<uint32_t> WideningTable() {
    std::vector<uint32_t> expand(65536);
    for (uint32_t v = 0; v < 65536; ++v) {
        // Widens each 5- or 6-bit field by repeating its top bits, for example red 31 becomes 248
        // | 7 = 255 and red 16 becomes 128 | 4 = 132.
        uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
        expand[v] = 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
    }
    return expand;
}

// The colours come from two small tables when the large one splits by byte,
// as 8-bit channels do; a table that does not split keeps being used whole.
TEST(ScaledColours, ByteTablesGiveTheWholeTablesColours) {
    ScaledPicture scaled;
    scaled.expand = WideningTable();
    // For this table SplitColourTable must succeed. Every drawn pixel is checked against the whole
    // table, so the byte tables must reproduce it exactly.
    ASSERT_TRUE(SplitColourTable(scaled));
    // 300 * 219 = 65700 pixels, so all 65536 values appear, the first 164 of them twice.
    constexpr int kW = 300, kH = 219;  // every 16-bit value once
    std::vector<uint16_t> picture(size_t(kW) * kH);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint16_t(i);
    std::vector<uint32_t> pixels(picture.size());
    OutputPixels output{pixels.data(), kW, kH, kW};
    PlacePicture(scaled, PictureArea{0, 0, kW, kH}, kW, kH);
    DrawChangedParts(scaled, picture.data(), kW, kH, output, true);
    for (size_t i = 0; i < picture.size(); ++i) ASSERT_EQ(pixels[i], scaled.expand[picture[i]]) << i;

    ScaledPicture mixed;
    mixed.expand.resize(65536);
    // Multiplicative hash values are not built from separate byte parts, so the split fails and
    // leaves both byte tables empty.
    for (uint32_t v = 0; v < 65536; ++v) mixed.expand[v] = v * 2654435761u;
    EXPECT_FALSE(SplitColourTable(mixed));
    EXPECT_TRUE(mixed.expandHighByte.empty() && mixed.expandLowByte.empty());
}

// Widened colours scaled by uneven and whole steps, drawn into a window's
// pixels and packed for sending, are the table's colours of the source pixel
// under each output pixel.
TEST(ScaledColours, WidenedColoursScaleAndPackLikeTheTable) {
    constexpr int kW = 3 * kChangeSpanWidth + 5, kH = 2 * kChangeBandHeight + 3;
    std::vector<uint16_t> picture(size_t(kW) * kH);
    // The values are scrambled, so neighbouring pixels differ.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint16_t(i * 2654435761u >> 7);
    for (const PictureArea area : {PictureArea{0, 0, kW, kH}, PictureArea{2, 1, kW * 9 / 5, kH * 9 / 5},
                                   PictureArea{0, 3, kW * 2, kH * 2}}) {
        SCOPED_TRACE(testing::Message() << "area " << area.width << "x" << area.height);
        ScaledPicture scaled;
        scaled.expand = WideningTable();
        ASSERT_TRUE(SplitColourTable(scaled));
        // SplitColourTable sets this flag for the widening table.
        ASSERT_TRUE(scaled.expandIsWidening);
        PlacePicture(scaled, area, kW, kH);
        const int outW = area.x + area.width, outH = area.y + area.height;
        std::vector<uint32_t> pixels(size_t(outW) * outH, kUntouched);
        DrawChangedParts(scaled, picture.data(), kW, kH, OutputPixels{pixels.data(), outW, outH, outW}, true);
        // The table colour of the source pixel NearestSource picks for this output position inside
        // the area.
        auto expected = [&](int x, int y) {
            return scaled.expand[picture[size_t(NearestSource(y - area.y, area.height, kH)) * kW +
                                         size_t(NearestSource(x - area.x, area.width, kW))]];
        };
        for (int y = area.y; y < outH; ++y)
            for (int x = area.x; x < outW; ++x) ASSERT_EQ(pixels[size_t(y) * outW + x], expected(x, y)) << x << "," << y;

        // Packed: the rectangles a change brings, one after another.
        std::vector<uint16_t> before = picture;
        // XOR with nonzero constants is sure to change these pixels: one in band 1, span 1, and
        // the last pixel of the picture, so two rectangles are expected.
        picture[size_t(kChangeBandHeight + 2) * kW + kChangeSpanWidth + 1] ^= 0x1234;
        picture[size_t(kH - 1) * kW + kW - 1] ^= 0x4321;
        std::vector<uint8_t> flags = SpansThatDiffer(before, picture, kW, kH);
        std::vector<OutputRect> rects = FindChangedRects(scaled, picture.data(), kW, kH, false, flags.data());
        ASSERT_EQ(rects.size(), 2u);
        std::vector<uint32_t> packed(pixels.size());
        // PackRects writes each rectangle's pixels row by row, one rectangle after another, and
        // returns how many it wrote.
        size_t written = PackRects(scaled, picture.data(), kW, rects, packed.data());
        size_t at = 0;
        for (const OutputRect& rect : rects)
            for (int y = rect.y; y < rect.y + rect.height; ++y)
                for (int x = rect.x; x < rect.x + rect.width; ++x) ASSERT_EQ(packed[at++], expected(x, y)) << x << "," << y;
        EXPECT_EQ(written, at);
        // Puts the picture back, so the next area starts from the same picture.
        picture = before;
    }
}

// A frame too large for the memory it is packed into goes in batches: every
// pixel once, in the same order, the same packed pixels, each batch within
// the memory unless a single row is wider than all of it.
TEST(ScaledSpans, BatchesHoldEveryRectangleOnceInOrderAndPackTheSamePixels) {
    constexpr int kW = 3 * kChangeSpanWidth + 5, kH = 2 * kChangeBandHeight + 3;
    std::vector<uint16_t> picture(size_t(kW) * kH);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint16_t(i * 2654435761u >> 7);
    // Shown at 1.8 times: rows repeat unevenly, so strips begin on repeated rows too.
    const PictureArea area{4, 2, kW * 9 / 5, kH * 9 / 5};
    ScaledPicture scaled;
    scaled.expand = WideningTable();
    ASSERT_TRUE(SplitColourTable(scaled));
    PlacePicture(scaled, area, kW, kH);
    const OutputRect whole{area.x, area.y, area.width, area.height};
    // Rectangles of different sizes inside the area, the last one a single pixel.
    const std::vector<OutputRect> several = {{area.x, area.y, 10, 3}, {area.x + 20, area.y + 1, 30, 9},
                                             {area.x + 5, area.y + 12, area.width - 5, 7}, {area.x, area.y + 30, 1, 1}};
    struct Case {
        const char* name;
        std::vector<OutputRect> rects;
        size_t capacity;
    };
    // Capacity is in pixels. width * 7 + 3 allows 7 rows a strip; width / 2 is less than one row,
    // so each batch must hold a single row wider than the capacity; no rectangles gives no
    // batches.
    const Case cases[] = {
        {"whole, in many strips", {whole}, size_t(area.width) * 7 + 3},
        {"whole, one row wider than the memory", {whole}, size_t(area.width) / 2},
        {"whole, fits", {whole}, size_t(area.width) * area.height},
        {"several, split across batches", several, 200},
        {"several, all in one", several, 100000},
        {"nothing", {}, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<OutputRect>> batches = BatchRects(c.rects, c.capacity);
        size_t all = 0;
        for (const OutputRect& rect : c.rects) all += size_t(rect.width) * size_t(rect.height);
        // One spare element past the packed pixels, where both buffers must still agree.
        std::vector<uint32_t> together(all + 1, kUntouched), inBatches(all + 1, kUntouched);
        PackRects(scaled, picture.data(), kW, c.rects, together.data());
        size_t at = 0;
        std::vector<OutputRect> strips;
        for (const std::vector<OutputRect>& batch : batches) {
            ASSERT_FALSE(batch.empty());
            size_t pixels = 0;
            int widest = 0;
            for (const OutputRect& strip : batch) {
                pixels += size_t(strip.width) * size_t(strip.height);
                widest = std::max(widest, strip.width);
                strips.push_back(strip);
            }
            // Each batch stays within the capacity, or within its widest strip when a single row
            // is wider than the capacity.
            EXPECT_LE(pixels, std::max(c.capacity, size_t(widest)));
            // Each batch is packed at the running offset, and the joined result must equal packing
            // all rectangles at once.
            at += PackRects(scaled, picture.data(), kW, batch, inBatches.data() + at);
        }
        EXPECT_EQ(at, all);
        EXPECT_EQ(inBatches, together);
        // The strips, joined again, are the rectangles.
        size_t next = 0;
        // Each rectangle must be covered by consecutive strips with its x and width, starting on
        // successive rows, whose heights add up to its height.
        for (const OutputRect& rect : c.rects) {
            int row = rect.y;
            while (row < rect.y + rect.height) {
                ASSERT_LT(next, strips.size());
                const OutputRect& strip = strips[next++];
                EXPECT_TRUE(strip.x == rect.x && strip.width == rect.width && strip.y == row && strip.height > 0);
                row += strip.height;
            }
            EXPECT_EQ(row, rect.y + rect.height);
        }
        // No strips are left over beyond the rectangles.
        EXPECT_EQ(next, strips.size());
    }
}
