/*
 * Tests text drawing on the back buffer: the screen is filled with a known colour, strings are
 * drawn between BeginText and EndText, and pixels of the text colour or the background are counted
 * in the box the pen moved across. One test checks transparent and opaque modes; the other
 * compares font widths and a Latin-1 letter.
 */
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "platform/text.h"

namespace {

// No text here uses this colour, so counting it separates untouched pixels from painted ones.
constexpr uint16_t kBackground = Rgb565(10, 100, 10);

void FillScreen() { std::fill(BackBuffer(), BackBuffer() + kScreenWidth * kScreenHeight, kBackground); }

// The box must lie within the screen.
int CountPixels(int x0, int y0, int w, int h, uint16_t colour) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) count += BackBuffer()[y * kScreenWidth + x] == colour;
    return count;
}

TEST(Text, TransparentModeLeavesTheBackgroundAndOpaqueModeFillsIt) {
    ASSERT_EQ(LoadFont(0, "Arial", 14, kFontBold), 1);
    FillScreen();
    BeginText();
    SetTextMode(1);
    SelectFont(0);
    SetTextColour(255, 255, 255);
    SetTextPosition(100, 100);
    DrawText("Punkte: 10");
    int moved = TextPositionX();
    EndText();
    EXPECT_GT(moved, 150);  // the position moves to the end of the text
    // The box runs from 100 to where the pen stopped, 22 rows tall; e.g. a pen at 260 gives 3520
    // pixels, so over 1760 must keep the background.
    int white = CountPixels(100, 100, moved - 100, 22, Rgb565(255, 255, 255));
    int kept = CountPixels(100, 100, moved - 100, 22, kBackground);
    EXPECT_GT(white, 20);
    EXPECT_GT(kept, (moved - 100) * 22 / 2);

    // Each start resets to opaque: the box behind the text is painted.
    FillScreen();
    BeginText();
    SetTextPosition(100, 200);
    DrawText("Leben: 3");
    EndText();
    // This block never calls SetTextMode, so the test relies on BeginText's reset to opaque, which
    // should leave no background pixels here.
    EXPECT_EQ(CountPixels(100, 200, 30, 10, kBackground), 0);
}

TEST(Text, LatinOneLettersAndTheSystemFontDraw) {
    ASSERT_EQ(LoadFont(0, "Arial", 14, kFontBold), 1);
    FillScreen();
    BeginText();
    SetTextMode(1);
    SetTextColour(255, 255, 255);
    SetTextPosition(10, 300);
    DrawText("FPS> 59");
    // No font is selected in this block yet, so this is the system font's width.
    int systemWidth = TextPositionX() - 10;
    SelectFont(0);
    SetTextPosition(10, 400);
    DrawText("FPS> 59");
    int arialWidth = TextPositionX() - 10;
    SetTextPosition(10, 500);
    // A single Latin-1 byte, not UTF-8.
    DrawText("\xFC");  // ü
    int umlautWidth = TextPositionX() - 10;
    EndText();
    EXPECT_GT(systemWidth, 20);
    EXPECT_NE(systemWidth, arialWidth);  // the system font is a face of its own
    EXPECT_GT(umlautWidth, 4);
    EXPECT_GT(CountPixels(10, 500, umlautWidth, 22, Rgb565(255, 255, 255)), 3);
}

}  // namespace
