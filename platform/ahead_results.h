// Between the decode-ahead worker and the services that take its results.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "decode_ahead.h"

struct Mix_Chunk;
typedef struct openmpt_module openmpt_module;

// A picture in the back buffer's RGB565.
struct SpritePixels {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
};

struct AheadResult {
    bool found = false;  // false: nothing was decoded ahead for these bytes
    bool ok = false;
    std::string error;
    SpritePixels sprite;
    openmpt_module* module = nullptr;
    Mix_Chunk* chunk = nullptr;
};

// Hands over the result of the job of these bytes if there is one: waits
// while the worker makes it, or makes it here if the worker has not begun it.
AheadResult TakeAhead(AheadKind kind, const uint8_t* data);
// Drops what was not started, waits for what runs, frees what was never taken.
void StopDecodingAhead();

// The makers the worker calls; each is safe on any thread.
bool DecodeSpritePixels(const uint8_t* data, size_t length, SpritePixels& sprite, std::string& error);
openmpt_module* ReadModule(const uint8_t* data, size_t length);
void ReleaseReadModule(openmpt_module* module);
Mix_Chunk* ReadSample(const uint8_t* data, size_t length, std::string& error);
void ReleaseReadSample(Mix_Chunk* chunk);
bool SoundIsOpen();
void PrepareFontLookup();
