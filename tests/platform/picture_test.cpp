/*
 * Checks that DecodePicture turns every PNG colour type and depth, a grey JPEG and a 24-bit BMP
 * into 8-bit RGB of the right size and values. Empty, unknown or cut-short data must fail with a
 * non-empty reason. The files come from the picture_files helpers.
 */
#include <gtest/gtest.h>

#include "picture_files.h"
#include "platform/picture.h"

namespace {

// A 4 x 4 picture with black, white, a pure colour and a grey step.
std::vector<uint8_t> FourByFour() {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 16; ++i) {
        // The grey step is i * 17: 0, 17, ... 255, so pixel 0 is black and pixel 15 is white.
        // Pixel 5 would be grey 85 but is red instead.
        uint8_t v = uint8_t(i * 17);
        if (i == 5) rgb.insert(rgb.end(), {200, 30, 40});
        else rgb.insert(rgb.end(), {v, v, v});
    }
    return rgb;
}

struct PngCase {
    const char* name;
    int colourType;
    int bitDepth;
    bool colourKept;  // grey variants lose the red pixel's hue
};

TEST(PictureDecoding, EveryPngVariantComesOutAsEightBitRgb) {
    const PngCase cases[] = {
        {"rgb 8-bit", 2, 8, true},     {"rgb 16-bit", 2, 16, true}, {"palette", 3, 8, true},
        {"grey 8-bit", 0, 8, false},   {"grey 16-bit", 0, 16, false}, {"grey+alpha", 4, 8, false},
        {"rgba", 6, 8, true},
    };
    std::vector<uint8_t> rgb = FourByFour();
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = MakePng(4, 4, rgb, c.colourType, c.bitDepth);
        ASSERT_FALSE(file.empty());
        Picture picture;
        std::string error;
        ASSERT_TRUE(DecodePicture(file.data(), file.size(), picture, error)) << error;
        ASSERT_EQ(picture.width, 4);
        ASSERT_EQ(picture.height, 4);
        ASSERT_EQ(picture.rgb.size(), 48u);
        EXPECT_EQ(picture.rgb[0], 0);
        // This is the green channel of pixel 15, which is white.
        EXPECT_EQ(picture.rgb[15 * 3 + 1], 255);
        if (c.colourKept) {
            EXPECT_EQ(picture.rgb[5 * 3 + 0], 200);
            EXPECT_EQ(picture.rgb[5 * 3 + 1], 30);
            EXPECT_EQ(picture.rgb[5 * 3 + 2], 40);
        } else {
            // Grey variants keep only the red channel (200), so only equal channels can be
            // checked.
            EXPECT_EQ(picture.rgb[5 * 3 + 1], picture.rgb[5 * 3 + 0]);
        }
    }
}

TEST(PictureDecoding, GreyJpegIsDecodedToRgbAndBmpIsRead) {
    std::vector<uint8_t> grey(64 * 8, 0);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 8; ++y) grey[size_t(y) * 64 + x] = x < 32 ? 40 : 220;
    std::vector<uint8_t> jpeg = MakeJpeg(64, 8, grey, true);
    Picture picture;
    std::string error;
    ASSERT_TRUE(DecodePicture(jpeg.data(), jpeg.size(), picture, error)) << error;
    ASSERT_EQ(picture.rgb.size(), size_t(64 * 8 * 3));
    EXPECT_NEAR(picture.rgb[0], 40, 3);
    // Red equal to blue shows the grey value was copied into every channel.
    EXPECT_EQ(picture.rgb[0], picture.rgb[2]);
    EXPECT_NEAR(picture.rgb[(63) * 3 + 1], 220, 3);

    std::vector<uint8_t> rgb = FourByFour();
    std::vector<uint8_t> bmp = MakeBmp24(4, 4, rgb);
    ASSERT_TRUE(DecodePicture(bmp.data(), bmp.size(), picture, error)) << error;
    // BMP is lossless, so an exact match shows that the bottom-up rows and BGR order were undone.
    EXPECT_EQ(picture.rgb, rgb);
}

TEST(PictureDecoding, DamagedOrUnknownDataIsRefusedWithAReason) {
    std::vector<uint8_t> png = MakePng(4, 4, FourByFour(), 2, 8);
    std::vector<uint8_t> jpeg = MakeJpeg(4, 4, FourByFour(), false);
    std::vector<uint8_t> bmp = MakeBmp24(4, 4, FourByFour());
    // The cases are empty data, a GIF signature (a format not decoded), a PNG cut at 40 bytes, a
    // JPEG cut at 30, and a BMP cut at 60 bytes, which is its 54-byte header plus 6 of its 48
    // pixel bytes.
    const std::vector<uint8_t> cases[] = {
        {},
        {'G', 'I', 'F', '8', '9', 'a'},
        std::vector<uint8_t>(png.begin(), png.begin() + 40),
        std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 30),
        std::vector<uint8_t>(bmp.begin(), bmp.begin() + 60),
    };
    for (const auto& data : cases) {
        Picture picture;
        std::string error;
        EXPECT_FALSE(DecodePicture(data.data(), data.size(), picture, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
