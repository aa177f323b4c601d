// Registration of the sprite sets, the tileset, the samples and the music.
#pragma once

void RegisterTitleSet();
void RegisterPlaySet();
void RegisterTileset();
void LoadSamples();
// The sample handles as loading returned them, by slot.
int SampleHandle(int slot);
void PlayGameSample(int channel, int slot);

void StartTitleMusic();
void StartGameMusic();
void StopMusic();
