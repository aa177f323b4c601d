// Hazards (codes 193..208): spikes, lava, ice shards, hot rock, spiked and
// studded blocks and fire. Touching one kills.
#include "tile_families.h"

#include <tuple>
#include <utility>

namespace {

// Four steel spikes on a riveted plate, pointing up; other directions are
// this one turned.
void Spikes(cairo_t* cr, double angle) {
    // Turns about the tile centre like PipeEnd: angle 0 points up, pi down, pi / 2 right and -pi /
    // 2 left. The plate spans x -4 to 36 along the bottom, past both edges.
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -16, -16);
    RoundRect(cr, -4, 24.5, 36, 31.5, 1.5);
    Linear(cr, 0, 24.5, 0, 31.5, {{0, Lighten(kStoneDark, 0.3)}, {1, Shade(kStoneDark, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kStoneDark, 0.6), 1.2);
    // Rivets at x 8 and 24 on the plate.
    for (double x : {4.0, 20.0}) {
        Circle(cr, x + 4, 28, 1.0);
        Fill(cr, Lighten(kStoneDark, 0.4));
    }
    // Four spikes, each 8 wide at the base (l to r), with the tip at (m, 2). Each is two triangles
    // split at its centre line, the left face lit and the right shaded, then outlined and given a
    // short white glint beside the tip. For i = 1: l = 8, m = 12, r = 16.
    for (int i = 0; i < 4; ++i) {
        double l = i * 8.0, r = l + 8, m = l + 4, tip = 2.0;
        cairo_new_path(cr);
        cairo_move_to(cr, l + 0.3, 25.5);
        cairo_line_to(cr, m, tip);
        cairo_line_to(cr, m, 25.5);
        cairo_close_path(cr);
        Linear(cr, l, 0, m, 0, {{0, Lighten(kSteel, 0.45)}, {1, Lighten(kSteel, 0.15)}});
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, m, tip);
        cairo_line_to(cr, r - 0.3, 25.5);
        cairo_line_to(cr, m, 25.5);
        cairo_close_path(cr);
        Linear(cr, m, 0, r, 0, {{0, Shade(kSteel, 0.78)}, {1, Shade(kSteel, 0.6)}});
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, l + 0.3, 25.5);
        cairo_line_to(cr, m, tip);
        cairo_line_to(cr, r - 0.3, 25.5);
        Stroke(cr, Col(55, 58, 78), 1.2);
        cairo_move_to(cr, m - 1.0, tip + 5);
        cairo_line_to(cr, m - 0.2, tip + 1.5);
        Stroke(cr, kWhite, 1.0, 0.95);
    }
}

const Rgb kLavaHot = Col(255, 235, 120);

const Rgb kLavaOrange = Col(250, 140, 30);

const Rgb kLavaBase = Col(205, 52, 28);

// Height of the lava top at x: 9 plus sine waves of period 16 and 32. Both periods divide 32, so x
// and x + 32 give the same height and tiles laid side by side meet on one surface. The waves add
// at most 2.2, so the surface stays between y 6.8 and 11.2.
double LavaSurface(double x) {
    return 9 + 1.4 * std::sin(kTau * x / 16 + 0.3) + 0.8 * std::sin(kTau * x / 32 + 2);
}

// Skips any swirl or bubble whose centre y is less than yMin. LavaTop passes 16, which keeps the
// swirls at y 20, 27 and 30.5 and both bubbles (16 is not less than 16). LavaFill passes -10 and
// keeps them all. Each swirl fades to clear orange at its rim.
void LavaSwirls(cairo_t* cr, double yMin) {
    WrappedX([&](double dx) {
        for (auto [x, y, rx, ry] : {std::tuple{8.0, 20.0, 5.0, 2.0},
                                    {24.0, 27.0, 6.0, 2.2},
                                    {19.0, 13.0, 4.0, 1.6},
                                    {4.0, 30.5, 3.5, 1.5},
                                    {28.0, 6.0, 4.0, 1.6}}) {
            if (y < yMin) continue;
            Ellipse(cr, x + dx, y, rx, ry);
            Radial(cr, x + dx, y, 0, x + dx, y, rx, {{0, kLavaHot}, {0.6, kLavaOrange}, {1, kLavaOrange, 0.0}});
            cairo_fill(cr);
        }
        for (auto [x, y] : {std::pair{13.0, 24.0}, {27.0, 16.0}}) {
            if (y < yMin) continue;
            Circle(cr, x + dx, y, 1.8);
            FillKeep(cr, kLavaOrange);
            Stroke(cr, kLavaHot, 0.9);
        }
    });
}

// The lava body is closed down at y 34, below the tile, and shades from hot yellow at y 8 to the
// base red at 26. x0 and x1 bound the body and the surface lines, so LavaBasin can start the lava
// at x 8.
void LavaTop(cairo_t* cr, double x0 = -4, double x1 = 36) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, 34);
    TraceX(cr, x0, x1, LavaSurface, 0.5);
    cairo_line_to(cr, x1, 34);
    cairo_close_path(cr);
    Linear(cr, 0, 8, 0, 26, {{0, kLavaHot}, {0.3, kLavaOrange}, {1, kLavaBase}});
    cairo_fill(cr);
    // Swirls are clipped to y 12 and below, under the deepest trough at 11.2, so none shows above
    // the surface.
    cairo_save(cr);
    cairo_rectangle(cr, x0, 12, x1 - x0, 24);
    cairo_clip(cr);
    LavaSwirls(cr, 16);
    cairo_restore(cr);
    // bright crest, a dark rim above it so it reads against any sky
    cairo_new_path(cr);
    TraceX(cr, x0, x1, LavaSurface, 0.5);
    Stroke(cr, Col(160, 35, 20), 1.4);
    cairo_new_path(cr);
    TraceX(
        cr, x0, x1, [](double x) { return LavaSurface(x) + 1.6; }, 0.5);
    Stroke(cr, Col(255, 250, 200), 1.2);
    // bubbles bursting and sparks in the air
    cairo_new_path(cr);
    // A half bubble: the upper half of a radius-3.2 circle sitting on the surface at x 21.
    cairo_arc(cr, 21, LavaSurface(21) + 0.5, 3.2, kPi, kTau);
    SetColour(cr, kLavaOrange);
    cairo_fill_preserve(cr);
    Stroke(cr, Col(160, 35, 20), 1.0);
    // Sparks closer than 1 unit to x0 or x1, or beyond them, are skipped.
    for (auto [x, y, r] : {std::tuple{9.0, 4.0, 1.3}, {24.5, 2.5, 1.0}, {14.0, 1.5, 0.9}}) {
        if (x < x0 + 1 || x > x1 - 1) continue;
        Circle(cr, x, y, r + 0.5);
        FillKeep(cr, kLavaHot);
        Stroke(cr, kFlameRed, 0.8);
    }
    Flame(cr, 6, LavaSurface(6) + 1, 6, 4, -0.5);
    Flame(cr, 27, LavaSurface(27) + 1, 5, 3.5, 0.5);
}

// Lava below the surface tile: solid base red over the whole clip, every swirl (yMin -10 lets all
// through), and two darker streaks.
void LavaFill(cairo_t* cr) {
    SetColour(cr, kLavaBase);
    cairo_paint(cr);
    LavaSwirls(cr, -10);
    WrappedX([&](double dx) {
        cairo_new_path(cr);
        cairo_move_to(cr, dx + 2, 10);
        cairo_curve_to(cr, dx + 8, 7, dx + 12, 13, dx + 18, 10);
        cairo_move_to(cr, dx + 10, 31);
        cairo_curve_to(cr, dx + 16, 28, dx + 22, 33, dx + 30, 30);
        Stroke(cr, Col(165, 35, 22), 1.3);
    });
}

// The right-hand basin is the left one mirrored: translating by 32 and scaling x by -1 maps x to
// 32 - x, so lava drawn from 8 to 36 lands from 24 to -4.
void LavaBasin(cairo_t* cr, bool leftSide) {
    cairo_save(cr);
    if (!leftSide) {
        cairo_translate(cr, 32, 0);
        cairo_scale(cr, -1, 1);
    }
    LavaTop(cr, 8, 36);
    cairo_restore(cr);
    // the stone rim keeps the light from the top left in either case
    double x0 = leftSide ? 1 : 22, x1 = leftSide ? 10 : 31;
    // Three stones stacked at y 6, 14.8 and 23.6, each 8.3 tall, so the last ends at 31.9.
    for (int j = 0; j < 3; ++j) {
        double y0 = 6 + j * 8.8;
        RoundRect(cr, x0, y0, x1, y0 + 8.3, 2);
        Linear(cr, x0, y0, x1, y0 + 8, {{0, Lighten(kStone, 0.3)}, {1, Shade(kStone, 0.7)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kStoneDark, 1.2);
    }
    // heat glow on the stones facing the lava
    cairo_rectangle(cr, leftSide ? x1 - 3 : x0, 6, 3, 26);
    Linear(cr, leftSide ? x1 - 3 : x0 + 3, 0, leftSide ? x1 : x0, 0, {{0, kLavaOrange, 0.0}, {1, kLavaOrange, 0.7}});
    cairo_fill(cr);
}

// A shard w wide with its base centred at x on the line y = base and its tip h above it at x +
// lean. It is split along the line from the tip to x + 0.4 on the base: the left face is lit from
// white, the right is in mid to dark ice, then outlined and given a pale ridge. For IceShard(13,
// 27, 8, -0.5): base 9 to 17 at y 31.5, tip at (12.5, 4.5).
void IceShard(cairo_t* cr, double x, double h, double w, double lean, double base = 31.5) {
    double l = x - w / 2, r = x + w / 2, tx = x + lean, ty = base - h;
    cairo_new_path(cr);
    cairo_move_to(cr, l, base);
    cairo_line_to(cr, tx, ty);
    cairo_line_to(cr, x + 0.4, base);
    cairo_close_path(cr);
    Linear(cr, l, ty, x, base, {{0, kWhite}, {0.4, Lighten(kIceLight, 0.35)}, {1, kIceLight}});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, r, base);
    cairo_line_to(cr, x + 0.4, base);
    cairo_close_path(cr);
    Linear(cr, x, ty, r, base, {{0, kIceMid}, {1, Mix(kIceMid, kIceDark, 0.4)}});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, l, base);
    cairo_line_to(cr, tx, ty);
    cairo_line_to(cr, r, base);
    Stroke(cr, kIceDark, 1.2);
    cairo_move_to(cr, tx, ty + 0.5);
    cairo_line_to(cr, x + 0.4, base - 1);
    Stroke(cr, Lighten(kIceLight, 0.5), 0.7, 0.8);
}

void IceShardRow(cairo_t* cr) {
    IceShard(cr, 13, 27, 8, -0.5);
    IceShard(cr, 4.5, 18, 7.5, -1.5);
    IceShard(cr, 27.5, 21, 7.5, 1.5);
    IceShard(cr, 20.5, 14, 6.5, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, -4, 33);
    TraceX(cr, -4, 36, [](double x) { return 28.5 + 0.8 * std::sin(kTau * x / 16); });
    cairo_line_to(cr, 36, 33);
    cairo_close_path(cr);
    Linear(cr, 0, 27, 0, 32, {{0, kIceLight}, {1, kIceMid}});
    cairo_fill(cr);
    cairo_new_path(cr);
    TraceX(cr, -4, 36, [](double x) { return 28.5 + 0.8 * std::sin(kTau * x / 16); });
    Stroke(cr, kIceDark, 1.1);
}

// The 30-unit centre shard comes last, so it overlaps both leaning side shards.
void IceCrystal(cairo_t* cr) {
    IceShard(cr, 9, 18, 8, -4.5);
    IceShard(cr, 23.5, 17, 8, 4.5);
    IceShard(cr, 16, 30, 10, 0);
    for (auto [x, y] : {std::pair{12.5, 9.0}, {24.0, 19.0}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 2.5, y);
        cairo_line_to(cr, x + 2.5, y);
        cairo_move_to(cr, x, y - 2.5);
        cairo_line_to(cr, x, y + 2.5);
        Stroke(cr, kWhite, 1.0);
    }
}

// Dark red rock split by glowing cracks.
void HotRock(cairo_t* cr) {
    // The crack path is rebuilt before each stroke because Stroke consumes it; the passes go from
    // wide and dim to narrow and bright (3.4, 2.0, 0.9) to make the glow.
    Bevel(cr, 1, 1, 31, 31, 4, Col(150, 32, 30), 2.0);
    auto cracks = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 1.5, 9);
        cairo_line_to(cr, 9, 11);
        cairo_line_to(cr, 13, 6);
        cairo_line_to(cr, 20, 9);
        cairo_line_to(cr, 26, 4);
        cairo_line_to(cr, 30.5, 6);
        cairo_move_to(cr, 13, 6);
        cairo_line_to(cr, 11, 1.5);
        cairo_move_to(cr, 9, 11);
        cairo_line_to(cr, 11, 19);
        cairo_line_to(cr, 6, 25);
        cairo_line_to(cr, 7, 30.5);
        cairo_move_to(cr, 11, 19);
        cairo_line_to(cr, 19, 21);
        cairo_line_to(cr, 23, 16);
        cairo_line_to(cr, 30.5, 18);
        cairo_move_to(cr, 19, 21);
        cairo_line_to(cr, 21, 30.5);
        cairo_move_to(cr, 20, 9);
        cairo_line_to(cr, 23, 16);
    };
    cracks();
    Stroke(cr, Col(230, 80, 30), 3.4, 0.8);
    cracks();
    Stroke(cr, kLavaOrange, 2.0);
    cracks();
    Stroke(cr, kLavaHot, 0.9);
}

// Red block studded with sharp pyramids.
void StuddedBlock(cairo_t* cr) {
    // Four pyramids centred at 9 and 23 on each axis, each 11 units square. Each is four triangles
    // from an edge to the centre: the top lightest, then the left and the right, with the bottom
    // darkest.
    Bevel(cr, 1, 1, 31, 31, 3, kRed, 2.0);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            double cx = 9 + i * 14, cy = 9 + j * 14, r = 5.5;
            struct F {
                double ax, ay, bx, by;
                Rgb c;
            };
            const F faces[] = {{-r, -r, r, -r, Lighten(kRed, 0.5)},
                               {r, -r, r, r, Shade(kRed, 0.75)},
                               {r, r, -r, r, Shade(kRed, 0.6)},
                               {-r, r, -r, -r, Lighten(kRed, 0.25)}};
            for (const F& f : faces) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx + f.ax, cy + f.ay);
                cairo_line_to(cr, cx + f.bx, cy + f.by);
                cairo_line_to(cr, cx, cy);
                cairo_close_path(cr);
                Fill(cr, f.c);
            }
            cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
            Stroke(cr, kDarkRed, 1.0);
            Circle(cr, cx, cy, 1.0);
            Fill(cr, kWhite);
        }
}

// Four spikes with 7-unit bases at 8-unit spacing, rising from y 12 to 1.5. The gradient jumps
// from lit to shaded between 0.5 and 0.51, which gives each spike a hard centre ridge.
void SpikedTop(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        double l = i * 8.0 + 0.5, r = l + 7, m = l + 3.5;
        cairo_new_path(cr);
        cairo_move_to(cr, l, 12);
        cairo_line_to(cr, m, 1.5);
        cairo_line_to(cr, r, 12);
        cairo_close_path(cr);
        Linear(cr, l, 0, r, 0,
               {{0, Lighten(kSteel, 0.45)},
                {0.5, Lighten(kSteel, 0.15)},
                {0.51, Shade(kSteel, 0.8)},
                {1, Shade(kSteel, 0.6)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Col(55, 58, 78), 1.1);
    }
}

// A block with a row of spikes along its top.
void SpikedBlock(cairo_t* cr, bool chequer) {
    // Spikes come first, so the block body from y 11 down covers their bases at y 12.
    SpikedTop(cr);
    // Red variant: a bevelled red block with two gold studs, then an early return.
    if (!chequer) {
        Bevel(cr, 1, 11, 31, 31, 3, kRed, 2.0);
        for (double x : {5.0, 27.0}) {
            Circle(cr, x, 15, 1.3);
            Radial(cr, x - 0.5, 14.5, 0, x, 15, 1.5, {{0, Lighten(kGold, 0.5)}, {1, kGoldDark}});
            cairo_fill(cr);
        }
        return;
    }
    // Chequer variant: the rounded rectangle becomes the clip inside save and restore. Clipping
    // consumes the path, so the outline at the end rebuilds it. The squares are 8 wide and 7 tall
    // in three rows from y 11, and (i + j) odd takes snow.
    RoundRect(cr, 1, 11, 31, 31, 3);
    cairo_save(cr);
    cairo_clip(cr);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) {
            cairo_rectangle(cr, i * 8, 11 + j * 7, 8, 7);
            Fill(cr, (i + j) % 2 ? kSnow : kIceMid);
        }
    cairo_move_to(cr, 2, 30);
    cairo_line_to(cr, 2, 12.5);
    cairo_line_to(cr, 30, 12.5);
    Stroke(cr, kWhite, 2.0, 0.45);
    cairo_restore(cr);
    RoundRect(cr, 1, 11, 31, 31, 3);
    Stroke(cr, kIceDark, 2.0);
}

// Two charred logs first, then three flames, the tallest and centred one last so it stands in
// front, then three sparks above.
void Fire(cairo_t* cr) {
    // glowing embers on charred logs
    for (auto [x0, x1, y] : {std::tuple{3.0, 22.0, 26.5}, {10.0, 29.0, 28.5}}) {
        RoundRect(cr, x0, y - 2.5, x1, y + 2.5, 2.5);
        Linear(cr, 0, y - 2.5, 0, y + 2.5, {{0, Col(110, 60, 40)}, {1, Col(60, 35, 30)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Col(45, 28, 26), 1.0);
    }
    Flame(cr, 9, 27, 15, 10, -2);
    Flame(cr, 23, 27, 17, 10, 2);
    Flame(cr, 16, 28, 26, 13, 0);
    for (auto [x, y] : {std::pair{6.0, 8.0}, {26.5, 5.0}, {21.0, 2.0}}) {
        Circle(cr, x, y, 1.2);
        FillKeep(cr, kLavaHot);
        Stroke(cr, kFlameRed, 0.7);
    }
}

// Hot chequered block: red and dark red squares behind a glowing rim.
void HotChequer(cairo_t* cr) {
    RoundRect(cr, 1, 1, 31, 31, 3);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Squares alternate kRed and a darker red by the parity of column plus row, as in the block
    // chequers.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            cairo_rectangle(cr, i * 8, j * 8, 8, 8);
            Fill(cr, (i + j) % 2 ? Col(110, 18, 26) : kRed);
        }
    cairo_set_line_width(cr, 6);
    SetColour(cr, kLavaOrange, 0.8);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    SetColour(cr, kLavaHot);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The outline is drawn after restore, outside the clip, so its full stroke width shows.
    RoundRect(cr, 1, 1, 31, 31, 3);
    Stroke(cr, kDarkRed, 1.6);
}

}  // namespace

// Row 12.
void DrawHazardTiles(TileSheet& sheet) {
    // Spike angles: 193 points up, 194 down, 203 left, 204 right.
    Piece(sheet, 193, 1, 1, [](cairo_t* c) { Spikes(c, 0); });
    Piece(sheet, 194, 1, 1, [](cairo_t* c) { Spikes(c, kPi); });
    Piece(sheet, 195, 1, 1, [](cairo_t* c) { LavaTop(c); });
    Piece(sheet, 196, 1, 1, LavaFill);
    Piece(sheet, 197, 1, 1, IceShardRow);
    Piece(sheet, 198, 1, 1, IceCrystal);
    Piece(sheet, 199, 1, 1, HotRock);
    Piece(sheet, 200, 1, 1, [](cairo_t* c) { SpikedBlock(c, false); });
    Piece(sheet, 201, 1, 1, [](cairo_t* c) { SpikedBlock(c, true); });
    Piece(sheet, 202, 1, 1, Fire);
    Piece(sheet, 203, 1, 1, [](cairo_t* c) { Spikes(c, -kPi / 2); });
    Piece(sheet, 204, 1, 1, [](cairo_t* c) { Spikes(c, kPi / 2); });
    Piece(sheet, 205, 1, 1, StuddedBlock);
    Piece(sheet, 206, 1, 1, [](cairo_t* c) { LavaBasin(c, true); });
    Piece(sheet, 207, 1, 1, [](cairo_t* c) { LavaBasin(c, false); });
    Piece(sheet, 208, 1, 1, HotChequer);
}
