// Sprites: pictures registered under a number from whole picture files,
// clipped, and drawn onto the back buffer (back_buffer.h) opaque or with the
// black colour key.
#pragma once
#include <cstddef>
#include <cstdint>

// The JPEG and PNG decoders; until they are registered only BMP is read.
void RegisterJpegDecoder();
void RegisterPngDecoder();

// Registers (or replaces) the picture of a sprite from a whole PNG, JPEG or BMP
// file in memory. Returns 0 when the data cannot be decoded (the old picture
// is then gone too, so nothing stale is drawn).
int RegisterSprite(int id, const uint8_t* data, size_t length);
int SpriteWidth(int id);
int SpriteHeight(int id);
void ClipSprite(int id, int x, int y, int width, int height);
void DrawSprite(int id, int x, int y);       // opaque
void DrawSpriteKeyed(int id, int x, int y);  // skips pixels that are 0 in RGB565
void ReleaseSprites();
