// yulehop-render-level: draws a level file with the game's own art into a
// picture, Santa standing at the start, so a layout can be judged by eye
// without playing it.
//
//   yulehop-render-level LEVEL_FILE OUT.png [--with-exit]
//
// --with-exit also draws the exit swirl on its marker, as it looks once the
// last present is taken.
#include <cstdio>
#include <string>

#include "assets/embedded_assets.h"
#include "drawing/draw_world.h"
#include "platform/screen.h"
#include "platform/screenshot.h"
#include "playfield/world.h"

namespace {

bool RegisterAsset(int sprite, const char* name) {
    EmbeddedAsset asset = FindAsset(name);
    return asset.data && RegisterSprite(sprite, asset.data, asset.length);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--with-exit")) {
        std::fprintf(stderr, "usage: yulehop-render-level LEVEL_FILE OUT.png [--with-exit]\n");
        return 1;
    }
    RegisterJpegDecoder();
    RegisterPngDecoder();
    if (!RegisterAsset(kSpriteTileset, "tileset.png") || !RegisterAsset(kSpriteBackdrop, "backdrop.jpg") ||
        !RegisterAsset(kSpriteSheet, "sheet.png")) {
        std::fprintf(stderr, "the embedded pictures cannot be decoded\n");
        return 1;
    }
    TilesetSize tileset{SpriteWidth(kSpriteTileset), SpriteHeight(kSpriteTileset)};

    std::string error;
    World world = MakeWorld(1);
    if (!EnterLevel(world, argv[1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    ClipSprite(kSpriteBackdrop, 0, 0, kScreenWidth, kScreenHeight);
    DrawSprite(kSpriteBackdrop, 0, 0);
    DrawTiles(world.grid, tileset, nullptr, 0, 0, 0, 0, kPlayColumns, kPlayRows);
    const CellPosition exit = world.progress.exitCell;
    if (argc == 4) {
        SheetRect portal = PortalRect(0);
        ClipSprite(kSpriteSheet, portal.x, portal.y, portal.w, portal.h);
        DrawSpriteKeyed(kSpriteSheet, 32 * exit.column - 16, 32 * exit.row - 16);
    }
    SheetRect santa = PlayerRect(0);
    ClipSprite(kSpriteSheet, santa.x, santa.y, santa.w, santa.h);
    DrawSpriteKeyed(kSpriteSheet, world.player.x, world.player.y);

    if (!SaveScreenPng(argv[2], BackBuffer(), kScreenWidth, kScreenHeight)) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
