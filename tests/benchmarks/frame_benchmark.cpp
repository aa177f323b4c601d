// What one frame of play costs: the world update and the drawing of its
// picture, on a real level with the real art, right after a level entry
// (most effects alive) and in steady play; and the world update alone, as
// the solver runs it.
#include <benchmark/benchmark.h>

#include "assets/embedded_assets.h"
#include "platform/screen.h"
#include "playfield/draw_world.h"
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

void DrawnFrame(World& world, const PlayKeys& keys, const TilesetSize& tileset) {
    StepWorld(world, keys);
    DrawWorld(world, tileset);
    StepSnowfall(world.effects, world.random);
    DrawSnowfall(world.effects);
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

}  // namespace

BENCHMARK_MAIN();
