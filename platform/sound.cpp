// Samples play on SDL_mixer channels; modules are rendered by libopenmpt into
// the mixer's music slot. The music hook runs on the audio thread, so every
// change to the current module happens with the music's own lock held.
#include <SDL.h>
#include <SDL_mixer.h>
#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include "ahead_results.h"
#include "sound.h"

namespace {

constexpr int kMixRate = 44100;
constexpr int kSampleChannels = 32;  // samples at once, each on a channel of its own

constexpr int kSlots = 6;

struct Music {
    openmpt_module* module = nullptr;
    int handle = 0;
    bool playing = false;
    int volumeMillibel = 0;
};

struct SoundSystem {
    bool open = false;
    int rate = 44100;
    int channels = 2;
    Mix_Chunk* samples[kSlots + 1] = {};
    Music music;
    int lastHandle = 0;
    SoundObserver observer;
    int musicPercent = 100;
    int samplePercent = 100;
    bool muted = false;
    bool paused = false;  // the music; the samples are paused by the mixer
};

SoundSystem sound;

// The music is rendered on the audio thread while the game changes it.
// SDL_LockAudio locks only a device opened by SDL_OpenAudio, never the one
// the mixer opens, so the music has a lock of its own, held while a block is
// rendered and while anything it reads is changed.
std::mutex musicLock;

void RenderMusic(void*, Uint8* stream, int length) {
    std::lock_guard<std::mutex> hold(musicLock);
    SDL_memset(stream, 0, size_t(length));
    Music& music = sound.music;
    if (!music.module || !music.playing || sound.paused) return;
    auto* out = reinterpret_cast<int16_t*>(stream);
    size_t frames = size_t(length) / (sizeof(int16_t) * size_t(sound.channels));
    if (sound.channels == 2) {
        openmpt_module_read_interleaved_stereo(music.module, sound.rate, frames, out);
    } else {
        openmpt_module_read_mono(music.module, sound.rate, frames, out);
    }
    if (sound.muted || sound.musicPercent == 0) SDL_memset(stream, 0, size_t(length));
}

// The song's own gain and the player's music volume together; call with the music locked.
void ApplyMusicGain() {
    Music& music = sound.music;
    if (!music.module) return;
    int millibel = music.volumeMillibel;
    if (sound.musicPercent > 0 && sound.musicPercent < 100)
        millibel += int(std::lround(2000.0 * std::log10(sound.musicPercent / 100.0)));
    openmpt_module_set_render_param(music.module, OPENMPT_MODULE_RENDER_MASTERGAIN_MILLIBEL, millibel);
}

void ApplySampleVolume() {
    if (sound.open) Mix_Volume(-1, sound.muted ? 0 : MIX_MAX_VOLUME * sound.samplePercent / 100);
}

void ReleaseModule() {
    if (sound.music.module) openmpt_module_destroy(sound.music.module);
    sound.music = Music{};
}

}  // namespace

bool SoundIsOpen() { return sound.open; }

openmpt_module* ReadModule(const uint8_t* data, size_t length) {
    openmpt_module* module = openmpt_module_create_from_memory2(data, length, openmpt_log_func_silent, nullptr,
                                                                nullptr, nullptr, nullptr, nullptr, nullptr);
    if (module) openmpt_module_set_repeat_count(module, -1);
    return module;
}

void ReleaseReadModule(openmpt_module* module) { openmpt_module_destroy(module); }

// Converted to the open mixer's format, which only changes when it is opened.
Mix_Chunk* ReadSample(const uint8_t* data, size_t length, std::string& error) {
    SDL_RWops* source = SDL_RWFromConstMem(data, int(length));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) error = Mix_GetError();
    return chunk;
}

void ReleaseReadSample(Mix_Chunk* chunk) { Mix_FreeChunk(chunk); }

int OpenSound() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    Uint16 format = 0;
    int frequency = 0, outChannels = 0;
    Mix_QuerySpec(&frequency, &format, &outChannels);
    if (format != AUDIO_S16SYS || (outChannels != 1 && outChannels != 2)) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    sound.rate = frequency;
    sound.channels = outChannels;
    Mix_AllocateChannels(kSampleChannels);
    Mix_HookMusic(RenderMusic, nullptr);
    sound.open = true;
    ApplySampleVolume();
    return 1;
}

int SampleLoad(int slot, const uint8_t* data, size_t length) {
    if (!sound.open || slot < 1 || slot > kSlots || !data) return 0;
    AheadResult ahead = TakeAhead(AheadKind::kSample, data);
    std::string error;
    Mix_Chunk* chunk = ahead.found ? ahead.chunk : ReadSample(data, length, error);
    if (ahead.found) error = ahead.error;
    if (!chunk) {
        std::fprintf(stderr, "Yulehop: sample %d: %s\n", slot, error.c_str());
        return 0;
    }
    if (sound.samples[slot]) Mix_FreeChunk(sound.samples[slot]);
    sound.samples[slot] = chunk;
    return slot;
}

void SetSoundObserver(SoundObserver observer) { sound.observer = std::move(observer); }

void PlaySample(int channel, int sample) {
    if (sound.observer) sound.observer(channel, sample);
    if (!sound.open || sample < 1 || sample > kSlots || !sound.samples[sample]) return;
    Mix_PlayChannel(channel, sound.samples[sample], 0);
}

int MusicLoad(const uint8_t* data, size_t length) {
    if (!sound.open || !data) return 0;
    AheadResult ahead = TakeAhead(AheadKind::kModule, data);
    openmpt_module* module = ahead.found ? ahead.module : ReadModule(data, length);
    if (!module) return 0;
    std::lock_guard<std::mutex> hold(musicLock);
    // One module at a time: the previous one is released here, not leaked.
    ReleaseModule();
    sound.music.module = module;
    sound.music.handle = ++sound.lastHandle;
    return sound.music.handle;
}

void MusicPlay(int song) {
    if (song == 0) return;
    std::lock_guard<std::mutex> hold(musicLock);
    if (song == sound.music.handle) sound.music.playing = true;
}

void MusicSetMasterVolume(int song, int volume) {
    if (song == 0) return;
    if (volume < 1) volume = 1;
    int millibel = int(std::lround(2000.0 * std::log10(volume / 256.0)));
    std::lock_guard<std::mutex> hold(musicLock);
    if (song == sound.music.handle && sound.music.module) {
        sound.music.volumeMillibel = millibel;
        ApplyMusicGain();
    }
}

void MusicStop(int song) {
    if (song == 0) return;
    std::lock_guard<std::mutex> hold(musicLock);
    if (song == sound.music.handle) sound.music.playing = false;
}

void SoundShutdown() {
    if (!sound.open) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    {
        std::lock_guard<std::mutex> hold(musicLock);
        ReleaseModule();
    }
    for (Mix_Chunk*& chunk : sound.samples) {
        if (chunk) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sound.open = false;
    sound.paused = false;
}

void SetSoundVolumes(int musicPercent, int samplePercent) {
    auto clamp = [](int percent) { return percent < 0 ? 0 : percent > 100 ? 100 : percent; };
    {
        std::lock_guard<std::mutex> hold(musicLock);
        sound.musicPercent = clamp(musicPercent);
        sound.samplePercent = clamp(samplePercent);
        ApplyMusicGain();
    }
    ApplySampleVolume();
}

void ToggleSoundMute() {
    {
        std::lock_guard<std::mutex> hold(musicLock);
        sound.muted = !sound.muted;
    }
    ApplySampleVolume();
}

bool SoundMuted() { return sound.muted; }

void SetSoundMuted(bool muted) {
    if (muted != sound.muted) ToggleSoundMute();
}

void PauseSound() {
    if (!sound.open) return;
    {
        std::lock_guard<std::mutex> hold(musicLock);
        sound.paused = true;
    }
    Mix_Pause(-1);
}

void ResumeSound() {
    if (!sound.open) return;
    {
        std::lock_guard<std::mutex> hold(musicLock);
        sound.paused = false;
    }
    Mix_Resume(-1);
}
