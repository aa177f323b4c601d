#include <gtest/gtest.h>

#include "picture_files.h"
#include "platform/screen.h"

namespace {

constexpr int kId = 4242;
constexpr uint16_t kBackground = Rgb565(0, 0, 255);

// 4 x 4: a red border around a 2 x 2 centre of black (top-left), a colour too
// dark for the 16-bit screen (top-right), white and green (bottom row).
std::vector<uint8_t> Picture4x4() {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            bool border = x == 0 || y == 0 || x == 3 || y == 3;
            if (border) rgb.insert(rgb.end(), {255, 0, 0});
            else if (x == 1 && y == 1) rgb.insert(rgb.end(), {0, 0, 0});
            else if (x == 2 && y == 1) rgb.insert(rgb.end(), {7, 3, 7});
            else if (x == 1) rgb.insert(rgb.end(), {255, 255, 255});
            else rgb.insert(rgb.end(), {0, 255, 0});
        }
    return rgb;
}

struct Sprites : testing::Test {
    void SetUp() override {
        RegisterPngDecoder();
        std::vector<uint8_t> png = MakePng(4, 4, Picture4x4(), 2, 8);
        ASSERT_EQ(RegisterSprite(kId, png.data(), png.size()), 1);
        std::fill(BackBuffer(), BackBuffer() + kScreenWidth * kScreenHeight, kBackground);
    }
    uint16_t At(int x, int y) { return BackBuffer()[y * kScreenWidth + x]; }
};

TEST_F(Sprites, KeyedDrawingSkipsBlackAndColoursThatTurnBlackInSixteenBits) {
    DrawSpriteKeyed(kId, 10, 20);
    EXPECT_EQ(At(10, 20), Rgb565(255, 0, 0));
    EXPECT_EQ(At(11, 21), kBackground);  // black
    EXPECT_EQ(At(12, 21), kBackground);  // (7, 3, 7) is 0 on the screen
    EXPECT_EQ(At(11, 22), Rgb565(255, 255, 255));
    DrawSprite(kId, 10, 20);
    EXPECT_EQ(At(11, 21), 0);
    EXPECT_EQ(At(12, 21), 0);
}

TEST_F(Sprites, DrawingIsCutAtAllFourScreenEdges) {
    struct Case {
        int x, y;        // where the sprite goes
        int seenX, seenY;  // a screen pixel that must show sprite pixel (1, 2): white
    };
    const Case cases[] = {
        {-1, 100, 0, 102},                                      // left
        {798, 100, 799, 102},                                   // right
        {200, -2, 201, 0},                                      // top
        {200, 597, 201, 599},                                   // bottom
        {-1, -2, 0, 0},                                         // corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        std::fill(BackBuffer(), BackBuffer() + kScreenWidth * kScreenHeight, kBackground);
        DrawSpriteKeyed(kId, c.x, c.y);
        EXPECT_EQ(At(c.seenX, c.seenY), Rgb565(255, 255, 255));
    }
    // Entirely outside: nothing drawn, nothing touched beyond the buffer.
    std::fill(BackBuffer(), BackBuffer() + kScreenWidth * kScreenHeight, kBackground);
    for (auto [x, y] : {std::pair{-4, 0}, {800, 0}, {0, -4}, {0, 600}, {-100000, -100000}, {100000, 5}})
        DrawSprite(kId, x, y);
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) ASSERT_EQ(BackBuffer()[i], kBackground);
}

TEST_F(Sprites, ClipIsKeptUntilTheNextClipAndCutToThePicture) {
    ClipSprite(kId, 1, 2, 2, 2);  // white, green / red, red
    EXPECT_EQ(SpriteWidth(kId), 2);
    EXPECT_EQ(SpriteHeight(kId), 2);
    DrawSprite(kId, 0, 0);
    DrawSprite(kId, 50, 0);
    EXPECT_EQ(At(0, 0), Rgb565(255, 255, 255));
    EXPECT_EQ(At(51, 0), Rgb565(0, 255, 0));
    EXPECT_EQ(At(2, 0), kBackground);
    ClipSprite(kId, 3, 3, 10, 10);
    EXPECT_EQ(SpriteWidth(kId), 1);
    ClipSprite(kId, -5, -5, 7, 100000000);
    EXPECT_EQ(SpriteWidth(kId), 2);
    EXPECT_EQ(SpriteHeight(kId), 4);
}

TEST_F(Sprites, RegisteringAgainReplacesAndBadDataLeavesNoSprite) {
    std::vector<uint8_t> wide = MakePng(8, 2, std::vector<uint8_t>(48, 90), 2, 8);
    ASSERT_EQ(RegisterSprite(kId, wide.data(), wide.size()), 1);
    EXPECT_EQ(SpriteWidth(kId), 8);
    const uint8_t junk[] = {1, 2, 3};
    EXPECT_EQ(RegisterSprite(kId, junk, sizeof junk), 0);
    EXPECT_EQ(SpriteWidth(kId), 0);
    DrawSprite(kId, 0, 0);  // an unknown sprite draws nothing
    EXPECT_EQ(At(0, 0), kBackground);
}

// Wide rows go through the blit several pixels at a time: every pixel must
// still be the sprite's, or the background where the sprite is black, also at
// the ends of rows of every length and from every starting column.
TEST_F(Sprites, KeyedDrawingOfWideRowsMatchesPixelByPixel) {
    constexpr int kW = 37, kH = 3, kWideId = kId + 1;
    std::vector<uint8_t> rgb;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool black = (x * 7 + y * 3) % 5 == 0 || x == kW - 1;
            rgb.insert(rgb.end(), {uint8_t(black ? 0 : 8 * x), uint8_t(black ? 0 : 60 + y), 200});
        }
    std::vector<uint8_t> png = MakePng(kW, kH, rgb, 2, 8);
    ASSERT_EQ(RegisterSprite(kWideId, png.data(), png.size()), 1);
    auto background = [](int x, int y) { return uint16_t(1 + x + y * kScreenWidth); };
    for (int clipW : {kW, 16, 9, 8, 7, 1})
        for (int clipX : {0, 1, 5}) {
            SCOPED_TRACE(testing::Message() << "clip " << clipX << " width " << clipW);
            for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) BackBuffer()[i] = uint16_t(1 + i);
            ClipSprite(kWideId, clipX, 0, clipW, kH);
            DrawSpriteKeyed(kWideId, 100, 50);
            for (int y = 49; y < 50 + kH + 1; ++y)
                for (int x = 99; x < 100 + kW + 1; ++x) {
                    int sx = x - 100 + clipX, sy = y - 50;
                    bool inside = x >= 100 && x < 100 + std::min(clipW, kW - clipX) && sy >= 0 && sy < kH;
                    const uint8_t* p = inside ? &rgb[size_t(sy * kW + sx) * 3] : nullptr;
                    uint16_t sprite = p ? Rgb565(p[0], p[1], p[2]) : 0;
                    ASSERT_EQ(At(x, y), sprite != 0 ? sprite : background(x, y)) << x << "," << y;
                }
        }
}

}  // namespace
