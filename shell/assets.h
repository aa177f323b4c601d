// Registration of the sprite sets, the tileset, the samples and the music.
#pragma once
#include "playfield/art.h"
#include "shell/program.h"

// Start-up: the title's pictures, and once the sound is open its samples and
// music, are decoded on a second thread; the calls below take the results.
void DecodeTitleSetAhead();
void DecodeTitleSoundsAhead();
void RegisterTitleSet();
void RegisterPlaySet();
// The story panel alone, for the pack choice and the options menu over the title.
void RegisterPanel();
TilesetSize RegisterTileset();
void LoadSamples(AssetHandles& handles);
// The menus' ticks and fanfares sound on a channel of their own.
constexpr int kMenuChannel = 8;
void PlayGameSample(const AssetHandles& handles, int channel, int slot);
void StartTitleMusic(AssetHandles& handles);
void StartGameMusic(AssetHandles& handles);
void StopMusic(const AssetHandles& handles);
