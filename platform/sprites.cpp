// Sprites. Pure memory work: nothing here needs a window, so the tools that
// run the game headless draw through the same code.
#include "sprites.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ahead_results.h"
#include "back_buffer.h"
#include "frame_drawing.h"
#include "picture.h"
#include "screen_format.h"

namespace {

// A registered picture: pixels holds width x height RGB565 values row by row. The clip rectangle
// picks the part that is drawn and measured; registration sets it to the whole picture.
struct Sprite {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;  // RGB565, converted once at registration
    uint64_t source = 0;           // names these pixels in the frame's paints
    // ClipSprite keeps these inside the picture, so clipX + clipW never exceeds width and clipY +
    // clipH never exceeds height.
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

struct SpriteStore {
    std::unordered_map<int, Sprite> sprites;
    // RegisterSprite reads these only to refuse PNG or JPEG data early; other kinds of data go
    // straight to decoding.
    bool jpegDecoder = false;
    bool pngDecoder = false;
};

SpriteStore store;

Sprite* FindSprite(int id) {
    auto it = store.sprites.find(id);
    return it == store.sprites.end() ? nullptr : &it->second;
}

// Both draws share this; Keyed only picks the paint kind. An unknown id or an empty clip draws
// nothing.
template <bool Keyed>
void Blit(int id, int x, int y) {
    Sprite* sprite = FindSprite(id);
    if (!sprite || sprite->clipW <= 0 || sprite->clipH <= 0) return;
    Paint paint;
    paint.kind = Keyed ? PaintKind::kKeyed : PaintKind::kOpaque;
    paint.source = sprite->source;
    paint.sourceX = sprite->clipX;
    paint.sourceY = sprite->clipY;
    // Negative positions show the visible part.
    if (!CutToScreen(paint, x, y, sprite->clipW, sprite->clipH)) return;
    paint.pixels = sprite->pixels.data();
    // Rows lie a whole picture apart even when the clip is narrower, so the paint steps by width,
    // not by clipW.
    paint.pitch = sprite->width;
    AskBackBufferPaint(paint);
}

}  // namespace

void RegisterJpegDecoder() { store.jpegDecoder = true; }
void RegisterPngDecoder() { store.pngDecoder = true; }

// Each decoded 8-bit RGB triple becomes one RGB565 value; Rgb565 drops the low bits of each
// channel.
bool DecodeSpritePixels(const uint8_t* data, size_t length, SpritePixels& sprite, std::string& error) {
    Picture picture;
    if (!DecodePicture(data, length, picture, error)) return false;
    sprite.width = picture.width;
    sprite.height = picture.height;
    sprite.pixels.resize(size_t(picture.width) * picture.height);
    for (size_t i = 0; i < sprite.pixels.size(); ++i)
        sprite.pixels[i] = Rgb565(picture.rgb[i * 3], picture.rgb[i * 3 + 1], picture.rgb[i * 3 + 2]);
    return true;
}

int RegisterSprite(int id, const uint8_t* data, size_t length) {
    // Paints asked for still point at the old pixels.
    PaintAskedBeforeChange();
    // The old sprite is erased before any check, so every failure below leaves the id with no
    // sprite at all.
    store.sprites.erase(id);
    AheadResult ahead = TakeAhead(AheadKind::kPicture, data);
    PictureKind kind = RecognisePicture(data, length);
    if ((kind == kPicturePng && !store.pngDecoder) || (kind == kPictureJpeg && !store.jpegDecoder)) {
        std::fprintf(stderr, "Yulehop: sprite %d: no decoder registered for this picture\n", id);
        return 0;
    }
    SpritePixels decoded;
    std::string error;
    // A result found ahead stands in for the decode here, bringing its own pixels and error text.
    bool ok = ahead.found ? ahead.ok : DecodeSpritePixels(data, length, decoded, error);
    if (ahead.found) {
        decoded = std::move(ahead.sprite);
        error = ahead.error;
    }
    if (!ok) {
        std::fprintf(stderr, "Yulehop: sprite %d: %s\n", id, error.c_str());
        return 0;
    }
    Sprite sprite;
    sprite.width = decoded.width;
    sprite.height = decoded.height;
    sprite.pixels = std::move(decoded.pixels);
    sprite.source = NewPaintSource();
    sprite.clipW = sprite.width;
    sprite.clipH = sprite.height;
    store.sprites[id] = std::move(sprite);
    return 1;
}

// Reports the clipped size, not the picture's, so callers see what a draw covers.
int SpriteWidth(int id) {
    Sprite* sprite = FindSprite(id);
    return sprite ? sprite->clipW : 0;
}

int SpriteHeight(int id) {
    Sprite* sprite = FindSprite(id);
    return sprite ? sprite->clipH : 0;
}

// Clamps the rectangle into the picture rather than refusing it. On a 100 x 50 sprite,
// ClipSprite(id, -10, 40, 30, 30) keeps x 0..20 and y 40..50, giving a 20 x 10 clip.
void ClipSprite(int id, int x, int y, int width, int height) {
    Sprite* sprite = FindSprite(id);
    if (!sprite) return;
    int x0 = std::clamp(x, 0, sprite->width), y0 = std::clamp(y, 0, sprite->height);
    // Compute the far edge in 64 bits so huge widths cannot wrap around.
    int x1 = int(std::clamp<long long>((long long)x + width, x0, sprite->width));
    // A negative width or height pulls the far edge back to the near one, leaving an empty clip
    // that Blit skips.
    int y1 = int(std::clamp<long long>((long long)y + height, y0, sprite->height));
    sprite->clipX = x0;
    sprite->clipY = y0;
    sprite->clipW = x1 - x0;
    sprite->clipH = y1 - y0;
}

void DrawSprite(int id, int x, int y) { Blit<false>(id, x, y); }
void DrawSpriteKeyed(int id, int x, int y) { Blit<true>(id, x, y); }

void ReleaseSprites() {
    // Clearing frees every sprite's pixels, so the paints already asked for are dealt with first,
    // as in RegisterSprite.
    PaintAskedBeforeChange();
    store.sprites.clear();
}
