#include "playfield/tile_grid.h"

#include <algorithm>

#include "platform/screen.h"
#include "shell/game_state.h"

TileGrid tileGrid;

namespace {

struct Tileset {
    int width = 512;
    int height = 512;
};

Tileset tileset;

bool InGrid(int column, int row) {
    return column >= 0 && row >= 0 && column <= tileGrid.width && row <= tileGrid.height &&
           !tileGrid.cells.empty();
}

size_t CellIndex(int column, int row) { return size_t(column) * size_t(tileGrid.height + 1) + size_t(row); }

// Decimal field of a "column,row" text: leading blanks, optional sign, digits.
int ReadField(const std::string& text, int fieldNumber) {
    size_t start = 0;
    for (int field = 1; field < fieldNumber; ++field) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) return 0;
        start = comma + 1;
    }
    size_t end = text.find(',', start);
    std::string field = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    long long value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9' && value < 100000000; ++i)
        value = value * 10 + (field[i] - '0');
    return int(negative ? -value : value);
}

}  // namespace

void ResetTileGrid(int width, int height, int tileSize) {
    tileGrid.width = width;
    tileGrid.height = height;
    tileGrid.tileSize = tileSize;
    tileGrid.cells.assign(size_t(width + 1) * size_t(height + 1), 0);
}

int CellCode(int column, int row) { return InGrid(column, row) ? tileGrid.cells[CellIndex(column, row)] : 0; }

int LookupColumn(int x) {
    int16_t px = int16_t(x);
    if (px <= 0 || tileGrid.tileSize <= 0) return 0;
    return px / tileGrid.tileSize + 1;
}

int TileAtPixel(int x, int y, int columnOffset, int rowOffset) {
    if (tileGrid.tileSize <= 0) return 0;
    int16_t py = int16_t(y);
    int column = LookupColumn(x) + columnOffset;
    int row = py / tileGrid.tileSize + rowOffset;  // truncated toward zero
    return CellCode(column, row);
}

void SetTile(int column, int rowAbove, int code) {
    int row = rowAbove + 1;
    if (InGrid(column, row)) tileGrid.cells[CellIndex(column, row)] = int16_t(code);
}

int CountTiles(int code) {
    if (code == 0) return 0;
    int16_t wanted = int16_t(code);
    int count = 0;
    for (int16_t cell : tileGrid.cells) count += cell == wanted;
    return count;
}

std::string FindFirstTile(int code) {
    if (code == 0) return "0";
    int16_t wanted = int16_t(code);
    for (int row = 0; row <= tileGrid.height; ++row)
        for (int column = 0; column <= tileGrid.width; ++column)
            if (InGrid(column, row) && tileGrid.cells[CellIndex(column, row)] == wanted)
                return std::to_string(column) + "," + std::to_string(row);
    return "0";
}

int CellColumn(const std::string& cell) { return ReadField(cell, 1); }
int CellRow(const std::string& cell) { return ReadField(cell, 2); }

void SetTilesetSize(int width, int height) {
    tileset.width = width;
    tileset.height = height;
}

bool TileSourceCell(int code, int& sourceX, int& sourceY) {
    int size = tileGrid.tileSize;
    if (code <= 1 || size <= 0 || tileset.width < size) return false;
    int perRow = tileset.width / size;
    int tileRow = code * size / tileset.width;
    int tileColumn = code - tileRow * perRow - 1;
    if (tileColumn == -1) {
        tileColumn = perRow - 1;
        tileRow -= 1;
    }
    if (tileRow == -1) tileRow = 0;
    sourceX = tileColumn * size;
    sourceY = tileRow * size;
    return true;
}

void DrawTiles(int screenX, int screenY, int firstColumn, int firstRow, int columns, int rows) {
    int lastRow = std::min(firstRow + rows, tileGrid.height);
    int lastColumn = std::min(firstColumn + columns, tileGrid.width);
    if (firstRow < 0) firstRow = 0;
    int size = tileGrid.tileSize;
    for (int j = firstRow; j <= lastRow; ++j) {
        for (int i = firstColumn; i <= lastColumn; ++i) {
            int sourceX, sourceY;
            if (!TileSourceCell(CellCode(i, j), sourceX, sourceY)) continue;
            ClipSprite(kSpriteTileset, sourceX, sourceY, size, size);
            DrawSpriteKeyed(kSpriteTileset, screenX + (i - firstColumn) * size, screenY + (j - firstRow) * size);
        }
    }
}
