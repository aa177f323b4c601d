#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/frame_drawing.h"

namespace {

// A picture a paint copies from: 48 x 24, with black (keyed away) holes.
struct Art {
    int width = 48, height = 24;
    std::vector<uint16_t> pixels;
    uint64_t source = 0;
};

Art MakeArt(uint16_t seed) {
    Art art;
    art.pixels.resize(size_t(art.width) * art.height);
    for (size_t i = 0; i < art.pixels.size(); ++i)
        art.pixels[i] = (i % 7 == 0) ? 0 : uint16_t(seed * 31 + i * 13 + 1);
    art.source = NewPaintSource();
    return art;
}

struct Scene {
    std::vector<uint16_t> picture = std::vector<uint16_t>(size_t(kScreenWidth) * kScreenHeight, 0);
    std::vector<uint16_t> expected = picture;  // every paint done in full, as drawn at once
    FrameDrawing drawing;
    Scene() { drawing.picture = picture.data(); }
};

Scene* blendTarget = nullptr;

// Text-like: mixes with what is under it, so doing it twice differs from once.
void HalfBlend(const void* overlay, int sourceX, int sourceY, int x, int y, int width, int height) {
    const Art& art = *static_cast<const Art*>(overlay);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            uint16_t& pixel = blendTarget->picture[size_t(y + row) * kScreenWidth + x + column];
            uint16_t from = art.pixels[size_t(sourceY + row) * art.width + sourceX + column];
            pixel = uint16_t(((pixel >> 1) & 0x7BEF) + ((from >> 1) & 0x7BEF));
        }
}

// The same paint done everywhere at once on the expected picture.
void DoAtOnce(std::vector<uint16_t>& picture, const Paint& paint, const Art& art) {
    for (int row = 0; row < paint.height; ++row)
        for (int column = 0; column < paint.width; ++column) {
            uint16_t& pixel = picture[size_t(paint.y + row) * kScreenWidth + paint.x + column];
            uint16_t from = paint.kind == PaintKind::kFill
                                ? uint16_t(paint.source)
                                : art.pixels[size_t(paint.sourceY + row) * art.width + paint.sourceX + column];
            if (paint.kind == PaintKind::kOverlay)
                pixel = uint16_t(((pixel >> 1) & 0x7BEF) + ((from >> 1) & 0x7BEF));
            else if (paint.kind != PaintKind::kKeyed || from != 0)
                pixel = from;
        }
}

struct Placed {
    PaintKind kind;
    int art;  // index, or the fill colour for kFill
    int x, y, clipX, clipY, clipW, clipH;
};

// Cut to the screen as the sprite and text services do; false when off it.
bool MakePaint(const Placed& placed, const std::vector<Art>& arts, Paint& paint) {
    paint = Paint{};
    paint.kind = placed.kind;
    paint.sourceX = placed.clipX;
    paint.sourceY = placed.clipY;
    if (!CutToScreen(paint, placed.x, placed.y, placed.clipW, placed.clipH)) return false;
    if (placed.kind == PaintKind::kFill) {
        paint.source = uint64_t(placed.art);
        return true;
    }
    const Art& art = arts[size_t(placed.art)];
    paint.source = art.source;
    paint.pixels = art.pixels.data();
    paint.pitch = art.width;
    paint.painter = HalfBlend;
    paint.overlay = &art;
    return true;
}

struct Random {
    uint32_t state;
    uint32_t Below(uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    }
};

Placed RandomPlaced(Random& random, int artCount) {
    static const PaintKind kKinds[] = {PaintKind::kOpaque, PaintKind::kKeyed, PaintKind::kKeyed, PaintKind::kFill,
                                       PaintKind::kOverlay};
    Placed placed;
    placed.kind = kKinds[random.Below(5)];
    placed.art = placed.kind == PaintKind::kFill ? int(random.Below(60000)) : int(random.Below(uint32_t(artCount)));
    placed.clipX = int(random.Below(20));
    placed.clipY = int(random.Below(10));
    placed.clipW = 1 + int(random.Below(uint32_t(48 - placed.clipX)));
    placed.clipH = 1 + int(random.Below(uint32_t(24 - placed.clipY)));
    // Often near the edges, where paints are cut.
    placed.x = int(random.Below(kScreenWidth + 40)) - 30;
    placed.y = int(random.Below(kScreenHeight + 20)) - 15;
    if (random.Below(4) == 0) placed.x = int(random.Below(4)) * kBlockWidth - 3;
    return placed;
}

// Frames of paints that mostly repeat, with moves, new and vanished paints,
// changed order, replaced art, a screen-wide backdrop in some runs and not
// in others, and now and then a direct write into the picture. Every
// finished picture must be exactly what doing all paints at once gives, and
// the changed spans exactly those whose pixels differ from the frame before.
TEST(FrameDrawing, FinishedFramesEqualDrawingEverythingAtOnce) {
    for (uint32_t run = 0; run < 6; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        Random random{run * 7919u + 1};
        std::vector<Art> arts;
        for (uint16_t i = 0; i < 5; ++i) arts.push_back(MakeArt(i));
        Art backdrop;
        backdrop.width = kScreenWidth;
        backdrop.height = kScreenHeight;
        backdrop.pixels.resize(size_t(kScreenWidth) * kScreenHeight);
        for (size_t i = 0; i < backdrop.pixels.size(); ++i) backdrop.pixels[i] = uint16_t(i * 7 + 3);
        backdrop.source = NewPaintSource();
        const std::vector<Art> backdropArt{backdrop};
        const bool withBackdrop = run % 2 == 0, withDirectWrites = run >= 4;
        std::vector<Placed> scene;
        for (int i = 0; i < 60; ++i) scene.push_back(RandomPlaced(random, int(arts.size())));
        Scene drawn;
        blendTarget = &drawn;
        std::vector<uint16_t> lastFinished = drawn.picture;
        int knownFrames = 0;
        for (int frame = 0; frame < 40; ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            for (uint32_t n = random.Below(6); n > 0; --n) {
                Placed& placed = scene[random.Below(uint32_t(scene.size()))];
                switch (random.Below(5)) {
                    case 0: placed.x += int(random.Below(5)) - 2; break;
                    case 1: placed.y += int(random.Below(5)) - 2; break;
                    case 2: placed = RandomPlaced(random, int(arts.size())); break;
                    case 3: std::swap(placed, scene[random.Below(uint32_t(scene.size()))]); break;
                    case 4:
                        placed.clipX = int(random.Below(20));
                        placed.clipW = std::min(placed.clipW, 48 - placed.clipX);
                        break;
                }
            }
            if (random.Below(10) == 0) {
                arts[random.Below(uint32_t(arts.size()))] = MakeArt(uint16_t(100 + frame));
            }
            const int directAt = withDirectWrites && random.Below(4) == 0 ? int(random.Below(uint32_t(scene.size()))) : -1;
            if (withBackdrop) {
                Paint paint;
                ASSERT_TRUE(MakePaint(Placed{PaintKind::kOpaque, 0, 0, 0, 0, 0, kScreenWidth, kScreenHeight},
                                      backdropArt, paint));
                AskPaint(drawn.drawing, paint);
                DoAtOnce(drawn.expected, paint, backdropArt[0]);
            }
            for (size_t i = 0; i < scene.size(); ++i) {
                if (int(i) == directAt) {
                    PaintAskedNow(drawn.drawing);
                    for (int k = 0; k < 50; ++k) {
                        size_t at = random.Below(uint32_t(drawn.picture.size()));
                        drawn.picture[at] = drawn.expected[at] = uint16_t(random.Below(65536));
                    }
                }
                Paint paint;
                if (!MakePaint(scene[i], arts, paint)) continue;
                AskPaint(drawn.drawing, paint);
                DoAtOnce(drawn.expected, paint, paint.kind == PaintKind::kFill ? arts[0] : arts[size_t(scene[i].art)]);
            }
            const uint8_t* changed = FinishFrame(drawn.drawing);
            ASSERT_TRUE(drawn.picture == drawn.expected);
            if (changed) {
                ++knownFrames;
                for (int y = 0; y < kScreenHeight; ++y)
                    for (int column = 0; column < kBlockColumns; ++column) {
                        const size_t at = size_t(y) * kScreenWidth + size_t(column) * kBlockWidth;
                        bool differs = !std::equal(&drawn.picture[at], &drawn.picture[at] + kBlockWidth, &lastFinished[at]);
                        ASSERT_EQ(changed[size_t(y) * kBlockColumns + column] != 0, differs)
                            << "span " << column << " of row " << y;
                    }
            }
            lastFinished = drawn.picture;
        }
        // The first frame, and the frame after a direct write, are not known.
        EXPECT_GE(knownFrames, withDirectWrites ? 20 : 39);
    }
    blendTarget = nullptr;
}

// A frame painted exactly as the one before leaves the picture alone and
// reports nothing changed; a mixing paint with nothing solid under it is
// done again, as drawing everything at once would.
TEST(FrameDrawing, RepeatedFramesChangeNothingUnlessAPaintMixes) {
    Scene drawn;
    blendTarget = &drawn;
    std::vector<Art> arts{MakeArt(1)};
    const Placed solid{PaintKind::kOpaque, 0, 100, 100, 0, 0, 48, 24};
    const Placed mixing{PaintKind::kOverlay, 0, 400, 300, 0, 0, 48, 24};
    for (int frame = 0; frame < 4; ++frame) {
        for (const Placed& placed : {solid, mixing}) {
            Paint paint;
            ASSERT_TRUE(MakePaint(placed, arts, paint));
            AskPaint(drawn.drawing, paint);
            DoAtOnce(drawn.expected, paint, arts[0]);
        }
        const uint8_t* changed = FinishFrame(drawn.drawing);
        ASSERT_TRUE(drawn.picture == drawn.expected) << "frame " << frame;
        if (frame == 0) {
            EXPECT_EQ(changed, nullptr);
            continue;
        }
        ASSERT_NE(changed, nullptr);
        EXPECT_FALSE(changed[size_t(100) * kBlockColumns + 100 / kBlockWidth]);
        EXPECT_TRUE(changed[size_t(300) * kBlockColumns + 400 / kBlockWidth]);
    }
    blendTarget = nullptr;
}

}  // namespace

namespace {

// Drawing without ever finishing a frame (a tool that only draws) keeps a
// bounded list: the oldest paints are done early, in order.
TEST(FrameDrawing, PaintsAskedWithoutEndAreDoneEarlyInOrder) {
    Scene drawn;
    for (int i = 0; i < 70000; ++i) {
        Paint fill;
        fill.kind = PaintKind::kFill;
        fill.source = uint64_t(i & 0xFFFF);
        fill.x = (i * 16) % kScreenWidth;
        fill.y = (i / 50) % kScreenHeight;
        fill.width = 16;
        fill.height = 1;
        AskPaint(drawn.drawing, fill);
        DoAtOnce(drawn.expected, fill, Art{});
        ASSERT_LE(drawn.drawing.asked.size(), size_t(1) << 16);
    }
    EXPECT_EQ(FinishFrame(drawn.drawing), nullptr);
    EXPECT_TRUE(drawn.picture == drawn.expected);
}

}  // namespace
