// The embedded pictures, samples and modules are what the game expects of
// them: formats, sizes, colour keys and the frames the sheet must hold.
#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.h>
#include <png.h>

#include <cmath>
#include <cstring>

#include "assets/embedded_assets.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace {

// Be32 reads the big-endian fields of a PNG header; Le32 and Le16 read the little-endian fields of
// a WAV header.
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
// The top byte is widened to uint32_t before its shift by 24, so the shift is done on an unsigned
// value rather than on int.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// A failed decode is recorded as a test failure, but the picture is still returned, so the
// caller's own size checks run and report too.
Picture Decode(const EmbeddedAsset& asset) {
    Picture picture;
    std::string error;
    EXPECT_TRUE(DecodePicture(asset.data, asset.length, picture, error)) << asset.name << ": " << error;
    return picture;
}

// A colour that is not pure black but that Rgb565 turns into 0 would match the black colour key on
// screen and be drawn as transparent.
bool TurnsBlackOnScreen(const uint8_t* p) {
    bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
    return !black && Rgb565(p[0], p[1], p[2]) == 0;
}

// True when every pixel of the rectangle is pure black.
bool AllBlack(const Picture& picture, int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) {
            // Pixels are stored as packed RGB rows, three bytes each, width pixels to a row.
            const uint8_t* p = &picture.rgb[(size_t(row) * picture.width + column) * 3];
            if (p[0] || p[1] || p[2]) return false;
        }
    return true;
}

TEST(Catalogue, PicturesHaveTheirFormatSizeAndColourKey) {
    struct Case {
        const char* name;
        int width, height;
        bool keyed;  // drawn with the black colour key
    };
    const Case cases[] = {
        {"tileset.png", 512, 512, true},     {"sheet.png", 260, 226, true},       {"cloud_large.png", 127, 67, true},
        {"cloud_medium.png", 122, 57, true}, {"cloud_small.png", 98, 47, true},   {"backdrop.jpg", 800, 600, false},
        {"title.jpg", 800, 600, false},      {"start_item.png", 271, 48, true},   {"exit_item.png", 230, 48, true},
        {"panel.png", 600, 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmbeddedAsset asset = FindAsset(c.name);
        ASSERT_NE(asset.data, nullptr);
        bool png = std::strstr(c.name, ".png") != nullptr;
        EXPECT_EQ(RecognisePicture(asset.data, asset.length), png ? kPicturePng : kPictureJpeg);
        // PNG layout: an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type, so
        // width sits at 16, height at 20, bit depth at 24, colour type at 25 and interlace at 28;
        // 33 bytes take in the whole of IHDR with its CRC.
        if (png) {
            // IHDR: width, height, bit depth 8, colour type 2, not interlaced; no tRNS chunk.
            ASSERT_GT(asset.length, 33u);
            EXPECT_EQ(Be32(asset.data + 16), uint32_t(c.width));
            EXPECT_EQ(Be32(asset.data + 20), uint32_t(c.height));
            EXPECT_EQ(asset.data[24], 8);
            EXPECT_EQ(asset.data[25], 2);
            EXPECT_EQ(asset.data[28], 0);
            EXPECT_EQ(std::search(asset.data, asset.data + asset.length, "tRNS", "tRNS" + 4),
                      asset.data + asset.length);
        } else {
            // Baseline (SOF0) with three components.
            const uint8_t* sof = nullptr;
            // FF C0 opens a baseline frame header: 2 marker bytes, 2 length, 1 precision, 2 height
            // and 2 width put the component count at offset 9; the bound i + 10 < length keeps
            // that byte inside the asset.
            for (size_t i = 0; i + 10 < asset.length; ++i)
                if (asset.data[i] == 0xFF && asset.data[i + 1] == 0xC0) sof = asset.data + i;
            ASSERT_NE(sof, nullptr);
            EXPECT_EQ(sof[9], 3);
        }
        Picture picture = Decode(asset);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        // A keyed picture must have no near-black pixels and more than a twentieth of its pixels
        // visible; for the 512 by 512 tileset that is more than 13107 non-black pixels.
        if (c.keyed) {
            size_t nearBlack = 0, visible = 0;
            for (size_t i = 0; i < picture.rgb.size(); i += 3) {
                nearBlack += TurnsBlackOnScreen(&picture.rgb[i]);
                visible += picture.rgb[i] || picture.rgb[i + 1] || picture.rgb[i + 2];
            }
            EXPECT_EQ(nearBlack, 0u);
            EXPECT_GT(visible, picture.rgb.size() / 3 / 20);
        }
    }
}

TEST(Catalogue, SheetAndTilesetHoldTheFramesTheGameCutsOut) {
    Picture sheet = Decode(FindAsset("sheet.png"));
    ASSERT_EQ(sheet.width, 260);
    struct Rect {
        const char* what;
        int x, y, w, h;
        bool empty;
    };
    std::vector<Rect> rects;
    // Sheet layout: eight 30 by 31 player frames on row 0, then snowflakes at y 31 with the size-3
    // flake at x 0 and size 1 at x 32, sparkles at y 47, bursts at y 63 whose fifth frame (x 128)
    // must be blank, and portals at y 95 with two more at y 159.
    for (int f = 0; f < 8; ++f) rects.push_back({"player", 30 * f, 0, 30, 31, false});
    for (int s = 1; s <= 3; ++s) rects.push_back({"snowflake", (3 - s) * 16, 31, 16, 16, false});
    for (int f = 0; f < 7; ++f) rects.push_back({"sparkle", 16 * f, 47, 16, 16, false});
    for (int f = 0; f < 5; ++f) rects.push_back({"burst", 32 * f, 63, 32, 32, f == 4});
    for (int f = 0; f < 4; ++f) rects.push_back({"portal", 64 * f, 95, 64, 64, false});
    rects.push_back({"portal", 64, 159, 64, 64, false});
    rects.push_back({"portal", 128, 159, 64, 64, false});
    for (const Rect& r : rects)
        EXPECT_EQ(AllBlack(sheet, r.x, r.y, r.w, r.h), r.empty) << r.what << " at " << r.x << "," << r.y;
    // The left-facing frames mirror the right-facing ones: 7 is 0, 6 is 1, 5 is 2, 4 is 3.
    for (int f = 0; f < 4; ++f)
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(std::memcmp(&sheet.rgb[(size_t(y) * 260 + 30 * f + x) * 3],
                                      &sheet.rgb[(size_t(y) * 260 + 30 * (7 - f) + 29 - x) * 3], 3),
                          0)
                    << "frame " << f << " at " << x << "," << y;

    Picture tiles = Decode(FindAsset("tileset.png"));
    ASSERT_EQ(tiles.width, 512);
    auto cell = [&](int code, bool empty) {
        // Codes are 1-based and the tileset is 16 cells of 32 pixels to a row; code 97 gives k 96,
        // column 0, row 6, so the cell at (0, 192); code 255 gives (448, 480).
        int k = code - 1;
        EXPECT_EQ(AllBlack(tiles, 32 * (k % 16), 32 * (k / 16), 32, 32), empty) << "code " << code;
    };
    for (int code : {252, 254, 241, 250, 255}) cell(code, true);
    for (int code : {97, 105, 112, 150, 167, 193, 225, 226, 227, 228, 229, 233, 236, 238, 239, 240, 251, 253})
        cell(code, false);
}

TEST(Catalogue, SamplesAreMonoPcmWaves) {
    struct Case {
        const char* name;
        uint32_t rate;
        int bits;
        double seconds;
    };
    const Case cases[] = {{"collect.wav", 8000, 16, 0.73}, {"unused.wav", 44100, 8, 0.75}, {"jump.wav", 8000, 16, 0.50},
                          {"hurt.wav", 8000, 16, 0.50},    {"fanfare.wav", 8000, 16, 3.46}, {"tick.wav", 8000, 16, 0.44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmbeddedAsset a = FindAsset(c.name);
        // The canonical 44-byte WAV header is assumed: a 16-byte fmt chunk at 12 and the data
        // chunk header at 36, with the sample bytes following at 44.
        ASSERT_GE(a.length, 44u);
        EXPECT_EQ(std::memcmp(a.data, "RIFF", 4), 0);
        EXPECT_EQ(std::memcmp(a.data + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(Le32(a.data + 16), 16u);
        EXPECT_EQ(Le16(a.data + 20), 1);   // PCM
        EXPECT_EQ(Le16(a.data + 22), 1);   // mono
        EXPECT_EQ(Le32(a.data + 24), c.rate);
        EXPECT_EQ(Le16(a.data + 34), c.bits);
        ASSERT_EQ(std::memcmp(a.data + 36, "data", 4), 0);
        uint32_t bytes = Le32(a.data + 40);
        EXPECT_LE(size_t(bytes) + 44, a.length);
        // Duration is data bytes over bytes per second; collect.wav at 8000 Hz and 16 bits plays
        // 16000 bytes a second, so 0.73 s is about 11680 bytes, within 160 bytes either way.
        EXPECT_NEAR(bytes / double(c.rate * c.bits / 8), c.seconds, 0.01);
    }
}

TEST(Catalogue, ModulesLoadAndPlaySound) {
    struct Case {
        const char* name;
        const char* type;
        int orders, patterns, channels;
    };
    for (const Case& c : {Case{"title.mod", "mod", 25, 23, 4}, Case{"game.xm", "xm", 8, 9, 4}}) {
        SCOPED_TRACE(c.name);
        EmbeddedAsset a = FindAsset(c.name);
        openmpt_module* module = openmpt_module_create_from_memory2(a.data, a.length, openmpt_log_func_silent, nullptr,
                                                                    nullptr, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(module, nullptr);
        const char* type = openmpt_module_get_metadata(module, "type");
        EXPECT_STREQ(type, c.type);
        // The metadata string is allocated by libopenmpt and must be released with
        // openmpt_free_string.
        openmpt_free_string(type);
        EXPECT_EQ(openmpt_module_get_num_orders(module), c.orders);
        EXPECT_EQ(openmpt_module_get_num_patterns(module), c.patterns);
        EXPECT_EQ(openmpt_module_get_num_channels(module), c.channels);
        // Four seconds of interleaved stereo at 44100 Hz: 352800 samples, 176400 frames.
        std::vector<int16_t> pcm(44100 * 2 * 4);
        size_t frames = openmpt_module_read_interleaved_stereo(module, 44100, pcm.size() / 2, pcm.data());
        // Getting every frame asked for shows the module plays for at least four seconds.
        EXPECT_EQ(frames, pcm.size() / 2);
        double energy = 0;
        for (int16_t s : pcm) energy += double(s) * s;
        // The root mean square of the samples must exceed 300, so a module that loads but renders
        // near silence fails.
        EXPECT_GT(std::sqrt(energy / double(pcm.size())), 300.0);
        openmpt_module_destroy(module);
    }
}

}  // namespace
