// What one frame of play costs: the world update with all its drawing, on a
// real level with the real art, right after a level entry (most effects
// alive) and in steady play.
#include <benchmark/benchmark.h>

#include "assets/embedded_assets.h"
#include "levels/level_file.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "playfield/effects.h"
#include "playfield/player.h"
#include "playfield/tile_grid.h"
#include "shell/game_state.h"

namespace {

void RegisterArt() {
    static bool done = false;
    if (done) return;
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
    SetTilesetSize(512, 512);
    CreateEffectLists();
    PlaceClouds();
}

void EnterLevel(int index) {
    std::string error;
    ResetPlayerForLevel();
    if (!LoadLevelFile(std::string(YULEHOP_LEVEL_DIR) + "/Santa.map" + std::to_string(index), error)) {
        ResetTileGrid(25, 19, 32);
        for (int column = 0; column < 25; ++column) SetTile(column, 16, 150);
        SetTile(3, 14, kStartMarker);
    }
    PlaceLevel();
    gameState.panelClosed = true;
}

void BM_FrameAfterLevelEntry(benchmark::State& state) {
    RegisterArt();
    SeedRandom(7);
    PlayKeys keys;
    keys.right = true;
    for (auto _ : state) {
        state.PauseTiming();
        EnterLevel(int(state.range(0)));
        // A few frames in, the ten entry bursts are scattering sparkles.
        for (int i = 0; i < 12; ++i) StepWorld(keys, true);
        state.ResumeTiming();
        StepWorld(keys, true);
    }
    state.counters["sparkles"] = double(effects.sparkles.size());
}
BENCHMARK(BM_FrameAfterLevelEntry)->Arg(0)->Arg(6);

void BM_FrameSteadyPlay(benchmark::State& state) {
    RegisterArt();
    SeedRandom(7);
    EnterLevel(int(state.range(0)));
    for (int i = 0; i < 200; ++i) StepWorld(PlayKeys{}, true);
    PlayKeys keys;
    for (auto _ : state) {
        StepWorld(keys, true);
        StepSnowfall(true);
    }
    state.counters["sparkles"] = double(effects.sparkles.size());
}
BENCHMARK(BM_FrameSteadyPlay)->Arg(0)->Arg(6);

void BM_WorldUpdateWithoutDrawing(benchmark::State& state) {
    EnterLevel(0);
    for (auto _ : state) StepWorld(PlayKeys{}, false);
}
BENCHMARK(BM_WorldUpdateWithoutDrawing);

}  // namespace

BENCHMARK_MAIN();
