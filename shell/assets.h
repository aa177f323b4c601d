// Registration of the sprite sets, the tileset, the samples and the music.
#pragma once
#include "playfield/art.h"
#include "shell/program.h"

void RegisterTitleSet();
void RegisterPlaySet();
TilesetSize RegisterTileset();
void LoadSamples(AssetHandles& handles);
void PlayGameSample(const AssetHandles& handles, int channel, int slot);
void StartTitleMusic(AssetHandles& handles);
void StartGameMusic(AssetHandles& handles);
void StopMusic(const AssetHandles& handles);
