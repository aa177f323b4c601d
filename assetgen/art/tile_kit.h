// What every family of the tileset draws with: the sheet and its cells, the
// tiles' own tones, sides that join their neighbours, textures that repeat
// every tile, snow, and the few motifs more than one family uses.
#pragma once
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "drawing_kit.h"

constexpr int kCell = 32;

// The tileset's tones, derived from the palette.
constexpr Rgb kSnowLine = Col(135, 160, 210);
constexpr Rgb kFlameRed = Col(230, 75, 30);
constexpr Rgb kFlameOrange = Col(250, 150, 40);
constexpr Rgb kFlameYellow = Col(255, 225, 110);
constexpr Rgb kFlameCore = Col(255, 250, 215);
constexpr Rgb kBrick = Col(170, 80, 58);
constexpr Rgb kDarkBrick = Col(92, 80, 110);
constexpr Rgb kSteel = Col(150, 165, 185);
constexpr Rgb kWarmLight = Col(255, 215, 110);

// ---------------------------------------------------------------- sheet ---

// The sheet being drawn, and which tile code drew each of its 256 cells so
// far, to catch two pictures landing in the same cell.
struct TileSheet {
    cairo_t* cr = nullptr;
    std::array<int, 256> cellOwner{};
};

// Draws one picture that covers w x h cells starting at the cell of tile
// code `code`; the drawing sees its own top-left corner as (0, 0).
template <class F>
void Piece(TileSheet& sheet, int code, int w, int h, F draw) {
    cairo_t* cr = sheet.cr;
    int k = code - 1;
    int col = k % 16, row = k / 16;
    if (code < 1 || col + w > 16 || row + h > 16) {
        std::fprintf(stderr, "tileset: piece at code %d (%dx%d) leaves the sheet\n", code, w, h);
        return;
    }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int cell = (row + j) * 16 + col + i;
            if (sheet.cellOwner[cell] != 0)
                std::fprintf(stderr, "tileset: cell %d drawn by codes %d and %d\n", cell, sheet.cellOwner[cell], code);
            sheet.cellOwner[cell] = code;
        }
    cairo_save(cr);
    cairo_rectangle(cr, col * kCell, row * kCell, w * kCell, h * kCell);
    cairo_clip(cr);
    cairo_translate(cr, col * kCell, row * kCell);
    cairo_new_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- sides ---

// Which sides of a tile are open to the air. A closed side runs on into the
// neighbouring tile, so its edge is pushed outside the cell where the clip
// hides both fill edge and outline: that is what makes neighbours join.
struct Sides {
    bool left = false, right = false, top = false, bottom = false;
};
constexpr Sides kNoSides{};
constexpr Sides kTop{false, false, true, false};
constexpr Sides kTopLeft{true, false, true, false};
constexpr Sides kTopRight{false, true, true, false};
constexpr Sides kLeft{true, false, false, false};
constexpr Sides kRight{false, true, false, false};
constexpr Sides kAll{true, true, true, true};

void SidesPath(cairo_t* cr, Sides s, double inset = 1.0, double r = 5.0);

// A body filling the tile with `texture`, outlined on its open sides.
template <class F>
void Body(cairo_t* cr, Sides s, Rgb outline, F texture, double r = 5, double inset = 1) {
    cairo_save(cr);
    SidesPath(cr, s, inset, r);
    cairo_clip(cr);
    texture(cr);
    cairo_restore(cr);
    // darken the open sides a little, as if rounded away from the light
    if (s.right || s.bottom || s.left) {
        cairo_save(cr);
        SidesPath(cr, s, inset, r);
        cairo_clip_preserve(cr);
        cairo_set_line_width(cr, 5);
        SetColour(cr, Shade(outline, 0.6), 0.18);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    SidesPath(cr, s, inset, r);
    Stroke(cr, outline, 2.0);
}

// ------------------------------------------------------ repeating shapes ---

// Calls f(dx, dy) for every tile offset that touches a w x h area, so a
// texture drawn through it wraps: what leaves one edge comes back in at the
// opposite one.
template <class F>
void WrappedOver(double w, double h, F f) {
    for (int dy = -kCell; dy <= h; dy += kCell)
        for (int dx = -kCell; dx <= w; dx += kCell) f(double(dx), double(dy));
}
// The same across the tile and its left and right neighbours only.
template <class F>
void WrappedX(F f) {
    for (int dx = -kCell; dx <= kCell; dx += kCell) f(double(dx));
}

// A bump of height 1 at c, repeated every tile width.
double PeriodicBump(double x, double c, double width);

// Traces y = f(x) from x0 to x1 (line_to, continuing the current path).
template <class F>
void TraceX(cairo_t* cr, double x0, double x1, F f, double step = 1.0) {
    int n = std::max(1, int(std::ceil(std::fabs(x1 - x0) / step)));
    for (int i = 0; i <= n; ++i) {
        double x = x0 + (x1 - x0) * i / n;
        cairo_line_to(cr, x, f(x));
    }
}

// ----------------------------------------------------------------- snow ---

// Lit from above: the source for a body of snow between y0 and y1.
void SnowFillSource(cairo_t* cr, double y0, double y1);
// Snow lying on top of something, from x0 to x1. Its surface stays near y = 1
// so a player standing on the tile stands on the snow; the lower edge hangs
// down to about `depth` with a few drips. Ends that are not rounded run on
// past x0 / x1 so the neighbouring tile continues the same snow.
void SnowTop(cairo_t* cr, double depth, bool leftEnd, bool rightEnd, double phase = 0, double x0 = 1,
             double x1 = kCell - 1);
// A drift resting on the bottom of the cell. Ends fall to the ground in a
// rounded slope; a middle piece repeats without a seam.
void SnowDrift(cairo_t* cr, double height, bool leftEnd, bool rightEnd, double inset = 2, double rampLength = 20);
// Flat snow filling a whole tile (the inside of a snow bank).
void SnowTexture(cairo_t* cr);

// ------------------------------------------------------------- textures ---

// Earth with pebbles over a w x h area, repeating every tile.
void EarthTexture(cairo_t* cr, Rgb base = kEarth, double w = kCell, double h = kCell);
// Dressed grey stones in two courses per tile; the pattern repeats every
// tile both ways so walls of any size join.
void StoneTexture(cairo_t* cr, Rgb base = kStone);
// Bricks of 16 x 8 in running bond over a w x h area; the pattern repeats
// every 32 pixels so walls of any size join.
void BrickTexture(cairo_t* cr, Rgb brick, Rgb mortar, double w = kCell, double h = kCell);
// Bricks for a single-cell tile.
void BrickCell(cairo_t* cr, Rgb brick = kBrick);
// Earth as a body with its open sides outlined.
void EarthFill(cairo_t* cr, Sides s, Rgb base = kEarth);

// --------------------------------------------------------------- motifs ---

// A bevelled block: lit from the top left, shaded to the bottom right.
void Bevel(cairo_t* cr, double x0, double y0, double x1, double y1, double r, Rgb base, double lw = 1.5);
// A flame standing on (cx, base), `h` tall and `w` wide, its tip leaning by
// `lean` pixels.
void Flame(cairo_t* cr, double cx, double base, double h, double w, double lean = 0);
// Round leafy lumps: hedges, bushes and tree crowns. Every lump is outlined
// first, so only the silhouette of the whole mass keeps an outline.
struct Blob {
    double x, y, r;
    bool snow;
};
void LeafMass(cairo_t* cr, const std::vector<Blob>& blobs, Rgb base, double dx = 0);
// The cut end of a log, its rings showing.
void LogEnd(cairo_t* cr, double x, double y, double r);
// A word in shaded, outlined strokes, centred on (cx, cy), in straight-stroked
// capitals (E, I, L, N, O, T, X) on a grid of 4 x 6 units of u pixels.
void Word(cairo_t* cr, const char* text, double cx, double cy, double u, double lw, Rgb fill, Rgb edge);
