// Sound samples on mixer channels and one music module at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

// Opens the sound device: 44100 Hz, 32 sample channels. 0 on failure.
int OpenSound();
// Loads a RIFF WAVE from memory into slot 1..6; returns the handle, 0 on failure.
int SampleLoad(int slot, const uint8_t* data, size_t length);
// channel -1 means any free channel.
void PlaySample(int channel, int sample);
// A MOD or XM module from memory; 0 on failure.
int MusicLoad(const uint8_t* data, size_t length);
void MusicPlay(int song);
void MusicSetMasterVolume(int song, int volume);
void MusicStop(int song);
void SoundShutdown();

// The player's loudness of music and of samples, 0 to 100 each; 100 is the
// game's own. Kept from before OpenSound and applied to all that plays.
void SetSoundVolumes(int musicPercent, int samplePercent);
// Silences music and samples, or brings them back; the music runs on unheard.
void ToggleSoundMute();
void SetSoundMuted(bool muted);
bool SoundMuted();
// Holds the music and every playing sample where they are, and lets them go on from there.
void PauseSound();
void ResumeSound();

// Lets a tool or test see every sample the game asks to play.
using SoundObserver = std::function<void(int channel, int sample)>;
void SetSoundObserver(SoundObserver observer);
