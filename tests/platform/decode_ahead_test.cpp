// What is decoded ahead on the second thread is exactly what the usual calls
// would have made themselves, failures included.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "assets/embedded_assets.h"
#include "picture_files.h"
#include "platform/ahead_results.h"
#include "platform/decode_ahead.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace {

std::vector<uint8_t> Stripes4x4() {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) rgb.insert(rgb.end(), {uint8_t(60 * x), uint8_t(200 - 40 * y), 90});
    return rgb;
}

std::vector<uint16_t> Drawn(int id) {
    std::fill(BackBuffer(), BackBuffer() + kScreenWidth * kScreenHeight, 0);
    DrawSprite(id, 0, 0);
    std::vector<uint16_t> pixels;
    for (int y = 0; y < 4; ++y) pixels.insert(pixels.end(), BackBuffer() + y * kScreenWidth, BackBuffer() + y * kScreenWidth + 4);
    return pixels;
}

// A 16-bit mono WAV of a short ramp.
std::vector<uint8_t> SmallWav() {
    const uint32_t frames = 200, rate = 8000, bytes = frames * 2;
    std::vector<uint8_t> wav;
    auto put = [&](const void* data, size_t length) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        wav.insert(wav.end(), p, p + length);
    };
    auto put32 = [&](uint32_t v) { put(&v, 4); };
    auto put16 = [&](uint16_t v) { put(&v, 2); };
    put("RIFF", 4), put32(36 + bytes), put("WAVE", 4);
    put("fmt ", 4), put32(16), put16(1), put16(1), put32(rate), put32(rate * 2), put16(2), put16(16);
    put("data", 4), put32(bytes);
    for (uint32_t i = 0; i < frames; ++i) put16(uint16_t(int16_t(i * 100)));
    return wav;
}

TEST(DecodeAhead, PicturesComeOutAsIfDecodedWhenRegistered) {
    RegisterPngDecoder();
    RegisterJpegDecoder();
    std::vector<uint8_t> png = MakePng(4, 4, Stripes4x4(), 2, 8);
    std::vector<uint8_t> jpeg = MakeJpeg(4, 4, Stripes4x4(), false);
    std::vector<uint8_t> cut(png.begin(), png.begin() + long(png.size() / 2));
    for (const std::vector<uint8_t>* bytes : {&png, &jpeg}) {
        ASSERT_EQ(RegisterSprite(4301, bytes->data(), bytes->size()), 1);
        DecodeAhead(AheadKind::kPicture, bytes->data(), bytes->size());
        ASSERT_EQ(RegisterSprite(4302, bytes->data(), bytes->size()), 1);
        EXPECT_EQ(Drawn(4301), Drawn(4302));
    }
    // A damaged picture fails the same way, and the same bytes twice are two jobs.
    DecodeAhead(AheadKind::kPicture, cut.data(), cut.size());
    EXPECT_EQ(RegisterSprite(4303, cut.data(), cut.size()), 0);
    DecodeAhead(AheadKind::kPicture, png.data(), png.size());
    DecodeAhead(AheadKind::kPicture, png.data(), png.size());
    EXPECT_EQ(RegisterSprite(4304, png.data(), png.size()), 1);
    EXPECT_EQ(RegisterSprite(4305, png.data(), png.size()), 1);
    EXPECT_FALSE(TakeAhead(AheadKind::kPicture, png.data()).found);
}

// Taken before the worker comes to them, jobs are made by the caller: taken
// last-queued first, each comes out as if decoded when registered, failures
// too, and none is made twice or left behind.
TEST(DecodeAhead, JobsTakenBeforeTheWorkerBeginsThemComeOutTheSame) {
    RegisterPngDecoder();
    RegisterJpegDecoder();
    std::vector<std::vector<uint8_t>> pictures;
    for (int i = 0; i < 6; ++i) {
        std::vector<uint8_t> rgb = Stripes4x4();
        rgb[size_t(i)] = uint8_t(40 * i);
        pictures.push_back(i % 2 ? MakeJpeg(4, 4, rgb, false) : MakePng(4, 4, rgb, 2, 8));
    }
    pictures[3].resize(pictures[3].size() / 2);  // damaged
    std::vector<std::vector<uint16_t>> expected;
    for (size_t i = 0; i < pictures.size(); ++i) {
        int id = 4310 + int(i);
        int made = RegisterSprite(id, pictures[i].data(), pictures[i].size());
        ASSERT_EQ(made, i == 3 ? 0 : 1);
        expected.push_back(made ? Drawn(id) : std::vector<uint16_t>{});
    }
    for (int round = 0; round < 20; ++round) {
        for (const std::vector<uint8_t>& bytes : pictures) DecodeAhead(AheadKind::kPicture, bytes.data(), bytes.size());
        for (size_t i = pictures.size(); i-- > 0;) {
            int id = 4320 + int(i);
            int made = RegisterSprite(id, pictures[i].data(), pictures[i].size());
            ASSERT_EQ(made, i == 3 ? 0 : 1) << "round " << round << ", picture " << i;
            if (made) {
                ASSERT_EQ(Drawn(id), expected[i]) << "round " << round << ", picture " << i;
            }
        }
        for (const std::vector<uint8_t>& bytes : pictures)
            ASSERT_FALSE(TakeAhead(AheadKind::kPicture, bytes.data()).found);
    }
    StopDecodingAhead();
}

// A program may end through exit() with the worker never stopped (Xlib ends
// it so on an X error): it ends with its status, it does not abort.
TEST(DecodeAhead, ExitWithTheWorkerNeverStoppedEndsCleanly) {
    EXPECT_EXIT(
        {
            RegisterPngDecoder();
            std::vector<uint8_t> png = MakePng(4, 4, Stripes4x4(), 2, 8);
            DecodeAhead(AheadKind::kPicture, png.data(), png.size());
            DecodeAhead(AheadKind::kPicture, png.data(), png.size());
            RegisterSprite(4330, png.data(), png.size());
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
}

// Samples and modules are made for the open mixer's format; before it is
// open nothing is queued. (Loading them ahead is played through at start-up
// by the flow and autoplay runs, where SDL's own audio allocations are known.)
TEST(DecodeAhead, SoundsAreNotQueuedBeforeTheMixerIsOpen) {
    std::vector<uint8_t> wav = SmallWav();
    EmbeddedAsset song = FindAsset("title.mod");
    DecodeAhead(AheadKind::kSample, wav.data(), wav.size());
    DecodeAhead(AheadKind::kModule, song.data, song.length);
    EXPECT_FALSE(TakeAhead(AheadKind::kSample, wav.data()).found);
    EXPECT_FALSE(TakeAhead(AheadKind::kModule, song.data).found);
    StopDecodingAhead();
}

}  // namespace
