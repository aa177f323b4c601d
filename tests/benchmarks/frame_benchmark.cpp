// What one frame of play costs: the world update and the drawing of its
// picture, on a real level with the real art, right after a level entry
// (most effects alive) and in steady play; and the world update alone, as
// the solver runs it; and showing the frame on the software path: the parts
// that changed, as the frame's painting found them, expanded to 32 bits and
// scaled into a window's pixels.
#include <benchmark/benchmark.h>

#include "assets/embedded_assets.h"
#include "drawing/draw_world.h"
#include "platform/back_buffer.h"
#include "platform/present_scaling.h"
#include "platform/screen.h"
#include "playfield/world.h"

namespace {

TilesetSize RegisterArt() {
    static bool done = false;
    if (!done) {
        done = true;
        RegisterJpegDecoder();
        RegisterPngDecoder();
        auto reg = [](int id, const char* name) {
            EmbeddedAsset asset = FindAsset(name);
            RegisterSprite(id, asset.data, asset.length);
        };
        reg(kSpriteBackdrop, "backdrop.jpg");
        reg(kSpriteSheet, "sheet.png");
        reg(kSpriteTileset, "tileset.png");
        for (int id : {195, 196}) reg(id, "cloud_small.png");
        for (int id : {197, 198}) reg(id, "cloud_medium.png");
        for (int id : {199, 200}) reg(id, "cloud_large.png");
    }
    return TilesetSize{SpriteWidth(kSpriteTileset), SpriteHeight(kSpriteTileset)};
}

World EnteredWorld(int index) {
    World world = MakeWorld(7);
    StartGameWorld(world);
    std::string error;
    if (!EnterLevel(world, std::string(YULEHOP_LEVEL_DIR) + "/Santa.map" + std::to_string(index), error))
        std::fprintf(stderr, "%s\n", error.c_str());
    return world;
}

// The frame's paints done, as the flip does them.
FinishedPicture DrawnFrame(World& world, const PlayKeys& keys, const TilesetSize& tileset) {
    StepWorld(world, keys);
    DrawWorld(world, tileset);
    StepSnowfall(world.effects, world.random);
    DrawSnowfall(world.effects);
    return FinishBackBuffer();
}

void BM_FrameAfterLevelEntry(benchmark::State& state) {
    TilesetSize tileset = RegisterArt();
    const World entered = EnteredWorld(int(state.range(0)));
    PlayKeys keys;
    keys.right = true;
    World world;
    for (auto _ : state) {
        state.PauseTiming();
        world = entered;
        // A few frames in, the ten entry bursts are scattering sparkles.
        for (int i = 0; i < 12; ++i) StepWorld(world, keys);
        state.ResumeTiming();
        StepWorld(world, keys);
        DrawWorld(world, tileset);
        FinishBackBuffer();
    }
    state.counters["sparkles"] = double(world.effects.sparkles.size());
}
BENCHMARK(BM_FrameAfterLevelEntry)->Arg(0)->Arg(6);

void BM_FrameSteadyPlay(benchmark::State& state) {
    TilesetSize tileset = RegisterArt();
    World world = EnteredWorld(int(state.range(0)));
    for (int i = 0; i < 200; ++i) StepWorld(world, PlayKeys{});
    PlayKeys keys;
    for (auto _ : state) DrawnFrame(world, keys, tileset);
    state.counters["sparkles"] = double(world.effects.sparkles.size());
}
BENCHMARK(BM_FrameSteadyPlay)->Arg(0)->Arg(6);

void BM_WorldUpdateWithoutDrawing(benchmark::State& state) {
    World world = EnteredWorld(0);
    for (auto _ : state) StepWorld(world, PlayKeys{});
}
BENCHMARK(BM_WorldUpdateWithoutDrawing);

// Steady play shown in a window of the given size (the picture fitted in it).
void BM_ShowPlayFrame(benchmark::State& state) {
    TilesetSize tileset = RegisterArt();
    World world = EnteredWorld(0);
    for (int i = 0; i < 200; ++i) StepWorld(world, PlayKeys{});
    const int width = int(state.range(0)), height = int(state.range(1));
    std::vector<uint32_t> window(size_t(width) * size_t(height));
    OutputPixels output{window.data(), width, height, width};
    ScaledPicture scaled;
    scaled.expand.resize(65536);
    for (uint32_t value = 0; value < 65536; ++value)
        scaled.expand[value] = ((value >> 11) << 19) | (((value >> 5) & 63) << 10) | ((value & 31) << 3);
    SplitColourTable(scaled);
    PlacePicture(scaled, FitPicture(width, height, kScreenWidth, kScreenHeight), kScreenWidth, kScreenHeight);
    PlayKeys keys;
    FinishedPicture picture = DrawnFrame(world, keys, tileset);
    DrawChangedParts(scaled, picture.pixels, kScreenWidth, kScreenHeight, output, true);
    size_t rects = 0, sent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        picture = DrawnFrame(world, keys, tileset);
        state.ResumeTiming();
        std::vector<OutputRect> changed = DrawChangedParts(scaled, picture.pixels, kScreenWidth, kScreenHeight,
                                                           output, false, picture.changedSpans);
        rects += changed.size();
        for (const OutputRect& rect : changed) sent += size_t(rect.width) * size_t(rect.height);
    }
    state.counters["rects"] = benchmark::Counter(double(rects), benchmark::Counter::kAvgIterations);
    // Output pixels sent to the window a frame.
    state.counters["sent"] = benchmark::Counter(double(sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShowPlayFrame)->Args({800, 600})->Args({1920, 1080})->Args({1600, 1200});

// The same frames packed for sending to an X11 window: the changed
// rectangles found and written one after another.
void BM_PackPlayFrame(benchmark::State& state) {
    TilesetSize tileset = RegisterArt();
    World world = EnteredWorld(0);
    for (int i = 0; i < 200; ++i) StepWorld(world, PlayKeys{});
    const int width = int(state.range(0)), height = int(state.range(1));
    std::vector<uint32_t> packed(size_t(width) * size_t(height));
    ScaledPicture scaled;
    scaled.expand.resize(65536);
    for (uint32_t value = 0; value < 65536; ++value) {
        uint32_t r = value >> 11, g = (value >> 5) & 63, b = value & 31;
        scaled.expand[value] = ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
    }
    SplitColourTable(scaled);
    PlacePicture(scaled, FitPicture(width, height, kScreenWidth, kScreenHeight), kScreenWidth, kScreenHeight);
    PlayKeys keys;
    FinishedPicture picture = DrawnFrame(world, keys, tileset);
    size_t rects = 0, sent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        picture = DrawnFrame(world, keys, tileset);
        state.ResumeTiming();
        std::vector<OutputRect> changed =
            FindChangedRects(scaled, picture.pixels, kScreenWidth, kScreenHeight, false, picture.changedSpans);
        sent += PackRects(scaled, picture.pixels, kScreenWidth, changed, packed.data());
        rects += changed.size();
    }
    state.counters["rects"] = benchmark::Counter(double(rects), benchmark::Counter::kAvgIterations);
    state.counters["sent"] = benchmark::Counter(double(sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PackPlayFrame)->Args({800, 600})->Args({1920, 1080});

}  // namespace

BENCHMARK_MAIN();
