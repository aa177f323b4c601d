/*
 * Checks how RGB565 pixels are dimmed, how the panel colours pack, and how filled and dimmed boxes
 * are cut to the 800x600 back buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/panel.h"
#include "platform/screen.h"

namespace {

TEST(PanelPixels, DimmingHalvesEachChannelAndColoursPackAsTheScreenDoes) {
    struct Case {
        uint16_t pixel, dimmed;
    };
    // Each channel halves with the remainder dropped: 0xFFFF gives 15,31,15, which is 0x7BEF, and
    // 0x0821 holds 1 in every channel, which halves to nothing.
    const Case cases[] = {{0xFFFF, 0x7BEF}, {0x0000, 0x0000}, {0xF800, 0x7800}, {0x07E0, 0x03E0},
                          {0x001F, 0x000F}, {0x0821, 0x0000}, {Rgb565(255, 200, 70), Rgb565(127, 100, 35)}};
    for (const Case& c : cases) {
        // The second copy shows that a count of 1 changes only the first pixel.
        uint16_t pixels[2] = {c.pixel, c.pixel};
        DimPixels(pixels, 1);
        EXPECT_EQ(pixels[0], c.dimmed) << std::hex << c.pixel;
        EXPECT_EQ(pixels[1], c.pixel) << "past the count";
        EXPECT_EQ(DimmedPixel(c.pixel), c.dimmed);
    }
    EXPECT_EQ(Rgb565(kPanelChosen), Rgb565(255, 200, 70));
    EXPECT_EQ(Rgb565(kPanelPlain), Rgb565(255, 245, 240));
}

// Boxes partly off the screen change only the pixels on it; one wholly off changes none.
TEST(PanelPixels, BoxesAreCutAtTheScreensEdges) {
    constexpr uint16_t kBackground = Rgb565(0, 0, 255), kBox = Rgb565(255, 255, 255);
    struct Case {
        int x, y, width, height;
        int left, top, right, bottom;  // the part on the screen; empty when right <= left
    };
    // A box starting at x 800, or ending above the top row (y -20 plus 5 rows), lies wholly off
    // the screen and expects no changed pixels.
    const Case cases[] = {{-5, -5, 10, 10, 0, 0, 5, 5},
                          {795, 595, 10, 10, 795, 595, 800, 600},
                          {-3, 100, 806, 2, 0, 100, 800, 102},
                          {300, 200, 4, 3, 300, 200, 304, 203},
                          {800, 0, 5, 5, 0, 0, 0, 0},
                          {10, -20, 5, 5, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        for (bool fill : {true, false}) {
            uint16_t* pixels = BackBuffer();
            // Dimming is tested on a screen filled with the box colour, so that dimmed pixels
            // differ from untouched ones.
            std::fill(pixels, pixels + kScreenWidth * kScreenHeight, fill ? kBackground : kBox);
            if (fill) FillBox(c.x, c.y, c.width, c.height, kBox);
            else DimBox(c.x, c.y, c.width, c.height);
            const uint16_t outside = fill ? kBackground : kBox, inside = fill ? kBox : DimmedPixel(kBox);
            int changed = 0;
            for (int y = 0; y < kScreenHeight; ++y)
                for (int x = 0; x < kScreenWidth; ++x) {
                    bool in = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                    uint16_t pixel = pixels[y * kScreenWidth + x];
                    if (pixel != outside) ++changed;
                    if (in) ASSERT_EQ(pixel, inside) << c.x << "," << c.y << " at " << x << "," << y;
                    else ASSERT_EQ(pixel, outside) << c.x << "," << c.y << " at " << x << "," << y;
                }
            // Clamping at zero turns the empty rectangles of the off-screen cases into an area of
            // 0.
            EXPECT_EQ(changed, std::max(0, c.right - c.left) * std::max(0, c.bottom - c.top));
        }
    }
}

}  // namespace
