/*
 * Loads the game's pictures, samples and music from the embedded assets. Pictures are registered
 * under sprite ids, samples go into slots 1 to 6 of the handles, and the music goes into the
 * handles' song. The Decode...Ahead calls start decoding these assets, in kTitleSet order and then
 * slot order, ahead of the Register and Load calls that use them.
 */
#include "shell/assets.h"

#include "assets/embedded_assets.h"
#include "platform/decode_ahead.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "shell/game_state.h"

namespace {

void RegisterFromAsset(int id, const char* name) {
    EmbeddedAsset asset = FindAsset(name);
    RegisterSprite(id, asset.data, asset.length);
}

void StartMusic(AssetHandles& handles, const char* name) {
    EmbeddedAsset asset = FindAsset(name);
    // A handle of 0 means the module did not load; no music plays and no volume is set.
    handles.song = MusicLoad(asset.data, asset.length);
    if (handles.song != 0) {
        MusicPlay(handles.song);
        MusicSetMasterVolume(handles.song, 200);
    }
}

}  // namespace

struct SpriteFile {
    int id;
    const char* name;
};
// The title's pictures, in the order they are registered (and decoded ahead).
constexpr SpriteFile kTitleSet[] = {{kSpriteTitle, "title.jpg"},
                                    {kSpriteExitItem, "exit_item.png"},
                                    {kSpriteStartItem, "start_item.png"},
                                    {kSpriteSheet, "sheet.png"}};
// The index is the sample slot; slot 0 has no file, so the loops here run from 1 to 6.
constexpr const char* kSampleFiles[7] = {nullptr,     "collect.wav", "unused.wav", "jump.wav",
                                         "hurt.wav",  "fanfare.wav", "tick.wav"};

void DecodeTitleSetAhead() {
    for (const SpriteFile& file : kTitleSet) {
        EmbeddedAsset asset = FindAsset(file.name);
        DecodeAhead(AheadKind::kPicture, asset.data, asset.length);
    }
}

void DecodeTitleSoundsAhead() {
    // The music first: reading the first module also sets up the module
    // player, the longest job, and the samples are wanted earlier, so the
    // main thread makes them itself while the worker reads the music.
    EmbeddedAsset music = FindAsset("title.mod");
    DecodeAhead(AheadKind::kModule, music.data, music.length);
    for (int slot = 1; slot <= 6; ++slot) {
        EmbeddedAsset asset = FindAsset(kSampleFiles[slot]);
        DecodeAhead(AheadKind::kSample, asset.data, asset.length);
    }
}

void RegisterTitleSet() {
    for (const SpriteFile& file : kTitleSet) RegisterFromAsset(file.id, file.name);
}

void RegisterPlaySet() {
    // The small and medium clouds each get the same picture under their A and B ids. The large
    // cloud, medium cloud B and backdrop ids are the ones kSpriteExitItem, kSpriteStartItem and
    // kSpriteTitle share, so this set registers cloud and backdrop pictures under the title set's
    // ids.
    RegisterFromAsset(kSpriteLargeCloudB, "cloud_large.png");
    RegisterFromAsset(kSpriteSmallCloudA, "cloud_small.png");
    RegisterFromAsset(kSpriteSmallCloudB, "cloud_small.png");
    RegisterFromAsset(kSpriteMediumCloudA, "cloud_medium.png");
    RegisterFromAsset(kSpriteMediumCloudB, "cloud_medium.png");
    RegisterFromAsset(kSpriteLargeCloudA, "cloud_large.png");
    RegisterFromAsset(kSpriteBackdrop, "backdrop.jpg");
    RegisterFromAsset(kSpriteSheet, "sheet.png");
    RegisterFromAsset(kSpritePanel, "panel.png");
}

void RegisterPanel() { RegisterFromAsset(kSpritePanel, "panel.png"); }

TilesetSize RegisterTileset() {
    RegisterFromAsset(kSpriteTileset, "tileset.png");
    // The size is read from the sprite just registered, so it follows whatever tileset.png holds.
    return TilesetSize{SpriteWidth(kSpriteTileset), SpriteHeight(kSpriteTileset)};
}

void LoadSamples(AssetHandles& handles) {
    for (int slot = 1; slot <= 6; ++slot) {
        EmbeddedAsset asset = FindAsset(kSampleFiles[slot]);
        handles.samples[slot] = SampleLoad(slot, asset.data, asset.length);
    }
}

void PlayGameSample(const AssetHandles& handles, int channel, int slot) {
    // A slot outside 1 to 6 passes handle 0 instead of indexing past the array.
    PlaySample(channel, slot >= 1 && slot <= 6 ? handles.samples[slot] : 0);
}

void StartTitleMusic(AssetHandles& handles) { StartMusic(handles, "title.mod"); }
void StartGameMusic(AssetHandles& handles) { StartMusic(handles, "game.xm"); }
void StopMusic(const AssetHandles& handles) { MusicStop(handles.song); }
