/*
 * Turns the world into sprite draws: each picture is a rectangle clipped from a sprite and drawn
 * with its key colour left out, as DrawFromSheet does for the shared sheet. DrawTiles takes each
 * cell's code from ShownCode, looks up its tileset rectangle with TileSourceCell and skips codes
 * that draw nothing.
 */
#include "drawing/draw_world.h"

#include <algorithm>

#include "platform/sprites.h"

namespace {

void DrawFromSheet(const SheetRect& rect, int x, int y) {
    ClipSprite(kSpriteSheet, rect.x, rect.y, rect.w, rect.h);
    DrawSpriteKeyed(kSpriteSheet, x, y);
}

// An edited cell shows the before code of its first matching edit. Any other cell shows the grid's
// code, and so does every cell when edits is null.
int ShownCode(const TileGrid& grid, const FrameEdits* edits, int column, int row) {
    if (edits)
        for (int k = 0; k < edits->count; ++k)
            if (edits->edits[k].column == column && edits->edits[k].row == row) return edits->edits[k].before;
    return CellCode(grid, column, row);
}

}  // namespace

// Codes count tiles from 1, along each tileset row and then down. With a tileset 320 wide and
// 32-pixel tiles, code 5 is row 0, column 4, so (128, 0). Code 10 first gives row 1, column -1,
// which is pulled back to (288, 0). Code 11 gives (0, 32). Codes 0 and 1 draw nothing.
bool TileSourceCell(const TilesetSize& tileset, int tileSize, int code, int& sourceX, int& sourceY) {
    if (code <= 1 || tileSize <= 0 || tileset.width < tileSize) return false;
    int perRow = tileset.width / tileSize;
    int tileRow = code * tileSize / tileset.width;
    int tileColumn = code - tileRow * perRow - 1;
    if (tileColumn == -1) {
        tileColumn = perRow - 1;
        tileRow -= 1;
    }
    if (tileRow == -1) tileRow = 0;
    sourceX = tileColumn * tileSize;
    sourceY = tileRow * tileSize;
    return true;
}

void DrawTiles(const TileGrid& grid, const TilesetSize& tileset, const FrameEdits* edits, int screenX,
               int screenY, int firstColumn, int firstRow, int columns, int rows) {
    int lastRow = std::min(firstRow + rows, grid.height);
    int lastColumn = std::min(firstColumn + columns, grid.width);
    if (firstRow < 0) firstRow = 0;
    int size = grid.tileSize;
    for (int j = firstRow; j <= lastRow; ++j) {
        for (int i = firstColumn; i <= lastColumn; ++i) {
            int sourceX, sourceY;
            if (!TileSourceCell(tileset, size, ShownCode(grid, edits, i, j), sourceX, sourceY)) continue;
            ClipSprite(kSpriteTileset, sourceX, sourceY, size, size);
            DrawSpriteKeyed(kSpriteTileset, screenX + (i - firstColumn) * size, screenY + (j - firstRow) * size);
        }
    }
}

void DrawWorld(const World& world, const TilesetSize& tileset) {
    const Effects& effects = world.effects;
    DrawSprite(kSpriteBackdrop, 0, 0);
    for (const Cloud& cloud : effects.shownClouds) DrawSpriteKeyed(cloud.sprite, cloud.x, cloud.y);
    DrawTiles(world.grid, tileset, &world.frameEdits, 0, 0, 0, 0, kPlayColumns, kPlayRows);
    // The portal is drawn 16 pixels left of and above the exit cell's corner on a 32-pixel grid.
    if (world.progress.exitOpen)
        DrawFromSheet(PortalRect(effects.shownPortalFrame), 32 * world.progress.exitCell.column - 16,
                      32 * world.progress.exitCell.row - 16);
    // Only the first shownSparkles sparkles are drawn, and never more than the list holds.
    size_t shown = std::min(effects.shownSparkles, effects.sparkles.size());
    for (size_t i = 0; i < shown; ++i) {
        const Sparkle& sparkle = effects.sparkles[i];
        DrawFromSheet(SparkleRect(sparkle.frame), sparkle.x, sparkle.y);
    }
    for (const Burst& burst : effects.bursts) DrawFromSheet(BurstRect(burst.frame), burst.x, burst.y);
    const Player& player = world.player;
    ClipSprite(kSpriteSheet, player.frameX, 0, 30, 31);
    DrawSpriteKeyed(kSpriteSheet, player.x, player.y);
}

void DrawSnowfall(const Effects& effects) {
    for (const Snowflake& flake : effects.snowfall) DrawFromSheet(SnowflakeRect(flake.speed), flake.x, flake.y);
}
