/*
 * Holds the shared drawing helpers that the tile family files call to paint cells of the sheet:
 * snow caps and drifts, repeating textures for earth, stone, brick and packed snow, bevelled
 * slabs, flames, leafy clumps, log ends and stroked sign lettering. Each helper builds a cairo
 * path and fills or strokes it right away, so every call leaves the current path consumed or reset
 * for the next. Textures paint the whole surface first and then draw their motifs once per offset
 * that WrappedX or WrappedOver hands them. Snow pieces take a phase or side flags, so neighbouring
 * cells can vary their waves and round off only at exposed ends.
 */
#include "tile_kit.h"

#include <tuple>
#include <utility>

namespace {

// Upper snow edge: a gentle wave of period 16 that keeps y between 0.7 and 1.9, so the cap always
// hugs the top of the cell.
double SnowUpper(double x, double phase) {
    return 1.3 + 0.6 * std::sin(kTau * x / 16 + 0.5 + phase);
}

// Lower snow edge: depth plus two waves (about ±2) and two bumps that only add (up to 3 and 2), so
// the edge runs from about depth − 2 to depth + 7; phase moves both the waves and the bump
// centres.
double SnowLower(double x, double depth, double phase) {
    return depth + 1.2 * std::sin(kTau * x / 16 + phase) + 0.8 * std::sin(kTau * x * 3 / 32 + 1.3 + phase) +
           3.0 * PeriodicBump(x, 9 + phase * 3, 1.7) + 2.0 * PeriodicBump(x, 24 - phase * 2, 1.4);
}

// Profile of a drift's upper edge, repeating every tile.
double DriftProfile(double x, double base, double height) {
    // Waves of period 32 and 16 add at most ±3 around base − height.
    return base - height + 2.0 * std::sin(kTau * x / 32 + 0.4) + 1.0 * std::sin(kTau * x / 16 + 1.7);
}

struct StoneSpan {
    double x0, x1, y0, y1;
};

// Straight-stroked capital letters on a grid of 4 x 6 units, for signs.
void Letter(cairo_t* cr, char ch, double x, double y, double u) {
    // M and L take grid units, scaled by u and offset to the letter's top-left corner (x, y).
    auto M = [&](double a, double b) { cairo_move_to(cr, x + a * u, y + b * u); };
    auto L = [&](double a, double b) { cairo_line_to(cr, x + a * u, y + b * u); };
    switch (ch) {
        case 'E':
            M(4, 0);
            L(0, 0);
            L(0, 6);
            L(4, 6);
            M(0, 3);
            L(3, 3);
            break;
        case 'X':
            M(0, 0);
            L(4, 6);
            M(4, 0);
            L(0, 6);
            break;
        case 'I':
            M(1.2, 0);
            L(1.2, 6);
            break;
        case 'T':
            M(0, 0);
            L(4, 0);
            M(2, 0);
            L(2, 6);
            break;
        case 'N':
            M(0, 6);
            L(0, 0);
            L(4, 6);
            L(4, 0);
            break;
        case 'L':
            M(0, 0);
            L(0, 6);
            L(4, 6);
            break;
        case 'O':
            // A new sub-path keeps the ellipse from being joined by a line to the previous
            // letter's end point. The unit circle is scaled inside save/restore, so only the arc's
            // points are stretched and later strokes keep their normal width.
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, x + 2 * u, y + 3 * u);
            cairo_scale(cr, 2 * u, 3 * u);
            cairo_arc(cr, 0, 0, 1, 0, kTau);
            cairo_restore(cr);
            break;
        // Any other character adds nothing to the path, but Word still advances past it.
        default: break;
    }
}

double LetterAdvance(char ch) {
    // Glyphs are 4 units wide plus a 1.5-unit gap; 'I' is a single stroke at 1.2, so it takes 2.4.
    return ch == 'I' ? 2.4 : 5.5;
}

}  // namespace

void SidesPath(cairo_t* cr, Sides s, double inset, double r) {
    // Exposed sides sit `inset` in from the cell edge. Hidden sides reach 4 past it, so the shape
    // runs on into the neighbouring cell.
    double x0 = s.left ? inset : -4, x1 = s.right ? kCell - inset : kCell + 4;
    double y0 = s.top ? inset : -4, y1 = s.bottom ? kCell - inset : kCell + 4;
    // A corner is rounded only when both of its sides are exposed; with just top and left set,
    // only the top-left corner gets radius r.
    RoundRect4(cr, x0, y0, x1, y1, (s.left && s.top) ? r : 0, (s.right && s.top) ? r : 0, (s.right && s.bottom) ? r : 0,
               (s.left && s.bottom) ? r : 0);
}

double PeriodicBump(double x, double c, double width) {
    // Folds the distance to the centre into (−kCell/2, kCell/2], so the bump repeats every cell.
    // For x = c + kCell − 1, fmod gives kCell − 1, which is more than half a cell, so d becomes
    // −1.
    double d = std::fmod(x - c, double(kCell));
    if (d > kCell / 2.0) d -= kCell;
    if (d < -kCell / 2.0) d += kCell;
    return std::exp(-(d * d) / (2 * width * width));
}

void SnowFillSource(cairo_t* cr, double y0, double y1) {
    // A vertical gradient from near white at y0 to a snow tone pulled most of the way toward
    // shadow at y1.
    Linear(cr, 0, y0, 0, y1, {{0, Col(252, 253, 255)}, {0.5, kSnow}, {1, Mix(kSnow, kSnowShadow, 0.7)}});
}

void SnowTop(cairo_t* cr, double depth, bool leftEnd, bool rightEnd, double phase, double x0, double x1) {
    auto up = [&](double x) { return SnowUpper(x, phase); };
    auto lo = [&](double x) { return SnowLower(x, depth, phase); };
    // A free end pulls the upper edge in by 5 to leave room for a rounded cap. A joined end runs 4
    // past x0/x1 so neighbouring caps overlap.
    double a = leftEnd ? x0 + 5 : x0 - 4;
    double b = rightEnd ? x1 - 5 : x1 + 4;
    // The lower edge still reaches x0/x1 at a free end, under the cap's curve.
    double la = leftEnd ? x0 : a, lb = rightEnd ? x1 : b;

    // A soft shadow on whatever the snow lies on.
    cairo_new_path(cr);
    // Drawn first so the snow body covers its upper half.
    TraceX(cr, la + 1, lb - 1, [&](double x) { return lo(x) + 1.4; });
    Stroke(cr, Col(30, 25, 50), 2.4, 0.22);

    cairo_new_path(cr);
    if (leftEnd) {
        cairo_move_to(cr, x0 - 0.8, lo(x0) + 1.5);
        // The cap rises from just below the lower edge, 0.8 outside x0, and curves up to y 2.5
        // before meeting the upper edge at a.
        cairo_curve_to(cr, x0 - 0.8, 2.5, x0 + 1.5, up(a), a, up(a));
    } else {
        cairo_move_to(cr, a, lo(a));
        cairo_line_to(cr, a, up(a));
    }
    TraceX(cr, a, b, up);
    if (rightEnd)
        cairo_curve_to(cr, x1 - 1.5, up(b), x1 + 0.8, 2.5, x1 + 0.8, lo(x1) + 1.5);
    else
        cairo_line_to(cr, b, lo(b));
    // Tracing the lower edge backwards, from lb to la, closes the outline into a single region.
    TraceX(cr, lb, la, lo);
    cairo_close_path(cr);
    // The gradient spans from 0 to depth + 4, which covers the lowest dips of the lower edge.
    SnowFillSource(cr, 0, depth + 4);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.4);

    cairo_new_path(cr);
    // A white highlight 1.7 below the upper edge, kept 1 inside each end.
    TraceX(cr, a + 1, b - 1, [&](double x) { return up(x) + 1.7; });
    Stroke(cr, kWhite, 1.1, 0.9);
}

void SnowDrift(cairo_t* cr, double height, bool leftEnd, bool rightEnd, double inset, double rampLength) {
    auto ramp = [&](double x) {
        // Rises from 0 at x = inset to 1 at inset + rampLength. The 0.55 power makes it climb
        // steeply and then level off.
        double t = std::clamp((x - inset) / rampLength, 0.0, 1.0);
        return std::pow(std::sin(t * kPi / 2), 0.55);
    };
    auto top = [&](double x) {
        double y = DriftProfile(x, kCell, height);
        double k = 1;
        if (leftEnd) k *= ramp(x);
        if (rightEnd) k *= ramp(kCell - x);
        // Scales the drift's rise above the cell bottom by k. At x = inset, a free end gives k = 0
        // and the top lands on kCell, so the drift tapers to the ground.
        return kCell - (kCell - y) * k;
    };
    double a = leftEnd ? inset : -3, b = rightEnd ? kCell - inset : kCell + 3;
    cairo_new_path(cr);
    // The region closes 2 below the cell, so no gap shows along the bottom edge.
    cairo_move_to(cr, a, kCell + 2);
    TraceX(cr, a, b, top, 0.5);
    cairo_line_to(cr, b, kCell + 2);
    cairo_close_path(cr);
    SnowFillSource(cr, kCell - height - 3, kCell);
    cairo_fill(cr);
    // contour shading lower down, then the outline and a bright rim
    cairo_new_path(cr);
    TraceX(cr, a + 3, b - 3,
           [&](double x) { return std::min(kCell + 1.0, top(x) + height * 0.45 + 1.5 * std::sin(kTau * x / 32 + 2)); });
    Stroke(cr, kSnowShadow, 1.3, 0.8);
    cairo_new_path(cr);
    TraceX(cr, a, b, top, 0.5);
    Stroke(cr, kSnowLine, 1.5);
    cairo_new_path(cr);
    TraceX(cr, a + 2, b - 2, [&](double x) { return std::min(kCell + 1.0, top(x) + 1.8); });
    Stroke(cr, kWhite, 1.1, 0.9);
}

void SnowTexture(cairo_t* cr) {
    // A pale shadow tint is painted across the whole surface as the base colour.
    SetColour(cr, Mix(kSnow, kSnowShadow, 0.25));
    cairo_paint(cr);
    WrappedX([&](double dx) {
        // layered strata, so stacked snow reads as deep packed snow
        for (int i = 0; i < 3; ++i) {
            double y0 = 7 + i * 10.5;
            cairo_new_path(cr);
            TraceX(cr, dx - 2, dx + kCell + 2, [&](double x) { return y0 + 1.6 * std::sin(kTau * x / 32 + i * 2.1); });
            Stroke(cr, kSnowShadow, 1.4, 0.75);
            cairo_new_path(cr);
            TraceX(cr, dx - 2, dx + kCell + 2,
                   [&](double x) { return y0 - 1.6 + 1.6 * std::sin(kTau * x / 32 + i * 2.1); });
            Stroke(cr, kWhite, 1.0, 0.6);
        }
        // Four fixed sparkle dots, shifted by each offset.
        for (auto [x, y] : {std::pair{6.0, 4.0}, {21.0, 13.0}, {12.0, 25.0}, {28.0, 28.0}}) {
            Circle(cr, x + dx, y, 0.9);
            Fill(cr, kWhite);
        }
    });
}

void EarthTexture(cairo_t* cr, Rgb base, double w, double h) {
    SetColour(cr, base);
    cairo_paint(cr);
    WrappedOver(w, h, [&](double dx, double dy) {
        for (auto [x, y, r] : {std::tuple{11.0, 13.0, 1.3},
                               {26.0, 15.0, 1.0},
                               {19.0, 29.0, 1.2},
                               {2.0, 19.0, 1.1},
                               {30.0, 3.0, 1.0},
                               {8.0, 2.0, 0.9},
                               {16.0, 8.0, 0.8},
                               {24.0, 22.0, 0.9}}) {
            // All the grains join one path and take a single fill.
            Circle(cr, x + dx, y + dy, r);
        }
        Fill(cr, Shade(base, 0.72));
        for (auto [x, y, rx, ry] : {std::tuple{6.0, 8.0, 2.6, 1.8},
                                    {22.0, 5.0, 2.0, 1.5},
                                    {14.0, 20.0, 3.0, 2.0},
                                    {28.0, 25.0, 2.2, 1.6},
                                    {4.5, 27.0, 1.8, 1.3}}) {
            Ellipse(cr, x + dx, y + dy, rx, ry);
            // The light source sits up and to the left of each pebble's centre.
            Radial(cr, x + dx - rx * 0.4, y + dy - ry * 0.5, 0, x + dx, y + dy, rx * 1.2,
                   {{0, Lighten(Mix(base, kStone, 0.6), 0.3)}, {1, Mix(base, kStone, 0.45)}});
            cairo_fill_preserve(cr);
            Stroke(cr, Shade(base, 0.6), 0.9);
        }
        cairo_new_path(cr);
        // Two short cracks drawn as curves.
        cairo_move_to(cr, dx + 17, dy + 12);
        cairo_curve_to(cr, dx + 20, dy + 13, dx + 21, dy + 15, dx + 24, dy + 15);
        cairo_move_to(cr, dx + 3, dy + 13);
        cairo_curve_to(cr, dx + 5, dy + 15, dx + 7, dy + 14, dx + 9, dy + 16);
        Stroke(cr, Shade(base, 0.7), 1.0);
    });
}

void StoneTexture(cairo_t* cr, Rgb base) {
    SetColour(cr, Shade(kStoneDark, 0.95));
    cairo_paint(cr);
    // Two courses of stones; the lower course starts at −7, so its joints fall between the upper
    // ones.
    const StoneSpan stones[] = {{0, 14, 0, 16}, {14, 32, 0, 16}, {-7, 10, 16, 32}, {10, 25, 16, 32}};
    WrappedX([&](double dx) {
        int i = 0;
        for (const StoneSpan& s : stones) {
            // Stones alternate between two grey tints by their index, each half mixed with base.
            Rgb c = Mix(base, i % 2 ? Col(150, 145, 160) : Col(135, 140, 150), 0.5);
            ++i;
            // Each stone is inset 1 on every side, which leaves a 2-unit mortar joint between
            // neighbours.
            double x0 = s.x0 + dx + 1, x1 = s.x1 + dx - 1, y0 = s.y0 + 1, y1 = s.y1 - 1;
            RoundRect(cr, x0, y0, x1, y1, 3);
            Linear(cr, x0, y0, x0 + (x1 - x0) * 0.6, y1, {{0, Lighten(c, 0.28)}, {0.5, c}, {1, Shade(c, 0.82)}});
            cairo_fill_preserve(cr);
            Stroke(cr, Shade(kStoneDark, 0.85), 0.9);
            // A faint highlight runs up the left side and along the top, with a small curve at the
            // corner.
            cairo_move_to(cr, x0 + 2.5, y1 - 3);
            cairo_line_to(cr, x0 + 2.5, y0 + 3);
            cairo_curve_to(cr, x0 + 2.5, y0 + 2.3, x0 + 3, y0 + 2, x0 + 4, y0 + 2);
            cairo_line_to(cr, x1 - 3, y0 + 2);
            Stroke(cr, kWhite, 1.1, 0.4);
            // a chip or two, so the wall does not look printed
            Ellipse(cr, (x0 + x1) / 2 + 1.5, (y0 + y1) / 2 + 2, 1.6, 0.9);
            Fill(cr, Shade(c, 0.75), 0.8);
        }
    });
}

void BrickTexture(cairo_t* cr, Rgb brick, Rgb mortar, double w, double h) {
    SetColour(cr, mortar);
    cairo_paint(cr);
    // Courses are 8 high. Odd courses shift by 8, half a 16-wide brick, and every course starts at
    // offset − 16 so a partial brick covers the left edge.
    for (int j = 0; j * 8 < h; ++j) {
        double y0 = j * 8;
        double offset = (j % 2) ? 8 : 0;
        for (double x0 = offset - 16; x0 < w; x0 += 16) {
            // Wraps x0 into 0..31 even when x0 is negative; for x0 = −8, −8 % 32 is −8, and adding
            // 32 gives 24.
            int phase = (int(std::lround(x0)) % 32 + 32) % 32;
            // Picks one of four tones: −0.06, −0.01, 0.04 or 0.09. For course 1 at x0 = −8: 24/8 +
            // 3 = 6, and 6 % 4 = 2, giving 0.04, so the brick is lightened by 0.04.
            double tone = ((phase / 8 + j * 3) % 4) * 0.05 - 0.06;
            Rgb c = tone > 0 ? Lighten(brick, tone) : Shade(brick, 1 + tone);
            RoundRect(cr, x0 + 0.9, y0 + 0.9, x0 + 15.1, y0 + 7.1, 1.6);
            Linear(cr, 0, y0, 0, y0 + 8, {{0, Lighten(c, 0.2)}, {0.6, c}, {1, Shade(c, 0.85)}});
            cairo_fill_preserve(cr);
            Stroke(cr, Shade(c, 0.62), 0.8);
            cairo_move_to(cr, x0 + 2.5, y0 + 2.2);
            cairo_line_to(cr, x0 + 9, y0 + 2.2);
            Stroke(cr, kWhite, 0.9, 0.3);
        }
    }
}

void BrickCell(cairo_t* cr, Rgb brick) {
    // The mortar is the brick darkened to 0.55 and then mixed 40% toward dark stone.
    BrickTexture(cr, brick, Mix(Shade(brick, 0.55), kStoneDark, 0.4));
}

void EarthFill(cairo_t* cr, Sides s, Rgb base) {
    // Hands Body the sides, an outline colour darkened to 0.55 and a callback that paints earth
    // texture of this base.
    Body(cr, s, Shade(base, 0.55), [&](cairo_t* c) { EarthTexture(c, base); });
}

// A slab with a diagonal light-to-dark gradient. A light rim runs along the left and top, 2.5 in,
// and a dark rim along the right and bottom; each rim follows its corner with an arc of radius r −
// 2.5.
void Bevel(cairo_t* cr, double x0, double y0, double x1, double y1, double r, Rgb base, double lw) {
    RoundRect(cr, x0, y0, x1, y1, r);
    Linear(cr, x0, y0, x1, y1, {{0, Lighten(base, 0.28)}, {0.45, base}, {1, Shade(base, 0.78)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(base, 0.55), lw);
    cairo_move_to(cr, x0 + 2.5, y1 - r - 1);
    cairo_line_to(cr, x0 + 2.5, y0 + r);
    cairo_arc(cr, x0 + r, y0 + r, r - 2.5, kPi, 1.5 * kPi);
    cairo_line_to(cr, x1 - r - 1, y0 + 2.5);
    Stroke(cr, kWhite, 1.3, 0.45);
    cairo_move_to(cr, x1 - 2.5, y0 + r + 1);
    cairo_line_to(cr, x1 - 2.5, y1 - r);
    cairo_arc(cr, x1 - r, y1 - r, r - 2.5, 0, kPi / 2);
    cairo_line_to(cr, x0 + r + 1, y1 - 2.5);
    Stroke(cr, Shade(base, 0.5), 1.3, 0.45);
}

void Flame(cairo_t* cr, double cx, double base, double h, double w, double lean) {
    struct Layer {
        double s;
        Rgb c;
    };
    // Layers go from outermost to innermost, so each smaller, hotter layer is painted over the one
    // before.
    const Layer layers[] = {{1.0, kFlameRed}, {0.74, kFlameOrange}, {0.5, kFlameYellow}, {0.26, kFlameCore}};
    for (const Layer& L : layers) {
        // For s = 0.5: the layer is h/2 tall and has half-width 0.3375w, and its base sits 0.04h
        // above `base`.
        double hh = h * L.s, ww = w * 0.5 * (0.35 + 0.65 * L.s);
        double by = base - (1 - L.s) * h * 0.08;
        // The tip leans by lean·s, so inner layers lean less.
        double tx = cx + lean * L.s, ty = by - hh;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, by);
        cairo_curve_to(cr, cx - ww * 1.35, by, cx - ww * 1.15, by - hh * 0.5, cx - ww * 0.45 + lean * 0.45 * L.s,
                       by - hh * 0.72);
        cairo_curve_to(cr, cx - ww * 0.15 + lean * 0.7 * L.s, by - hh * 0.84, tx - ww * 0.05, ty + hh * 0.1, tx, ty);
        cairo_curve_to(cr, tx + ww * 0.2, ty + hh * 0.25, cx + ww * 0.55 + lean * 0.55 * L.s, by - hh * 0.62,
                       cx + ww * 0.9 + lean * 0.35 * L.s, by - hh * 0.5);
        cairo_curve_to(cr, cx + ww * 1.4, by - hh * 0.3, cx + ww * 1.1, by, cx, by);
        cairo_close_path(cr);
        // Only the outer layer gets a red gradient and a dark outline; the inner layers take their
        // flat colour.
        if (L.s == 1.0) {
            Linear(cr, 0, ty, 0, by, {{0, Col(225, 60, 25)}, {1, Col(240, 95, 35)}});
            cairo_fill_preserve(cr);
            Stroke(cr, Col(175, 45, 20), 1.2);
        } else {
            Fill(cr, L.c);
        }
    }
}

void LeafMass(cairo_t* cr, const std::vector<Blob>& blobs, Rgb base, double dx) {
    Rgb edge = Shade(base, 0.5);
    cairo_new_path(cr);
    // Stroking every circle in one path at width 3 outlines the blobs. The fills below then cover
    // the inner half of each line, so the mass keeps an outer rim.
    for (const Blob& b : blobs) Circle(cr, b.x + dx, b.y, b.r);
    Stroke(cr, edge, 3.0);
    for (const Blob& b : blobs) {
        double x = b.x + dx;
        Circle(cr, x, b.y, b.r);
        // A radial highlight placed up and to the left of each blob's centre.
        Radial(cr, x - b.r * 0.4, b.y - b.r * 0.45, b.r * 0.1, x, b.y, b.r * 1.05,
               {{0, Lighten(base, 0.32)}, {0.55, base}, {1, Shade(base, 0.72)}});
        cairo_fill(cr);
        // a leafy crease along the lower right
        cairo_new_path(cr);
        // In cairo's y-down coordinates, angles 0.15π to 0.8π trace the lower side of the blob.
        cairo_arc(cr, x, b.y, b.r * 0.72, 0.15 * kPi, 0.8 * kPi);
        Stroke(cr, Shade(base, 0.62), 1.1, 0.75);
        cairo_new_path(cr);
        cairo_arc(cr, x - b.r * 0.2, b.y - b.r * 0.1, b.r * 0.55, 1.1 * kPi, 1.45 * kPi);
        Stroke(cr, Lighten(base, 0.45), 1.0, 0.6);
        if (b.snow) {
            cairo_save(cr);
            // Clipped to the blob plus 1.2, so the snow cap does not spread past the foliage. The
            // save/restore drops the clip again.
            Circle(cr, x, b.y, b.r + 1.2);
            cairo_clip(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, x - b.r * 1.2, b.y - b.r * 1.3);
            cairo_line_to(cr, x + b.r * 1.2, b.y - b.r * 1.3);
            cairo_line_to(cr, x + b.r * 1.2, b.y - b.r * 0.45);
            cairo_curve_to(cr, x + b.r * 0.5, b.y - b.r * 0.3, x + b.r * 0.2, b.y - b.r * 0.62, x - b.r * 0.2,
                           b.y - b.r * 0.48);
            cairo_curve_to(cr, x - b.r * 0.6, b.y - b.r * 0.35, x - b.r * 0.8, b.y - b.r * 0.5, x - b.r * 1.2,
                           b.y - b.r * 0.42);
            cairo_close_path(cr);
            SnowFillSource(cr, b.y - b.r, b.y - b.r * 0.3);
            cairo_fill_preserve(cr);
            Stroke(cr, kSnowLine, 1.1);
            cairo_restore(cr);
        }
    }
}

void LogEnd(cairo_t* cr, double x, double y, double r) {
    Circle(cr, x, y, r);
    // A cut log end shaded from pale heartwood to wood at the rim.
    Radial(cr, x - r * 0.3, y - r * 0.3, 0, x, y, r, {{0, Col(228, 190, 130)}, {0.8, Col(205, 155, 95)}, {1, kWood}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.6), 1.6);
    // Two growth rings at 0.35 and 0.65 of the radius, nudged slightly off centre.
    for (double k : {0.35, 0.65}) {
        Circle(cr, x + 0.3, y + 0.2, r * k);
        Stroke(cr, Col(170, 120, 70), 0.8);
    }
}

void Word(cairo_t* cr, const char* text, double cx, double cy, double u, double lw, Rgb fill, Rgb edge) {
    double w = 0;
    // The width is the sum of the advances, less the last letter's 1.5 gap. "EXIT" gives 5.5 + 5.5
    // + 2.4 + 5.5 − 1.5 = 17.4 units, so with u = 2 it starts 17.4 left of cx.
    for (const char* p = text; *p; ++p) w += LetterAdvance(*p);
    w -= 1.5;
    // Moving up 3u centres the 6-unit-tall glyphs vertically on cy.
    double x = cx - w * u / 2, y = cy - 3 * u;
    for (int pass = 0; pass < 2; ++pass) {
        double xx = x;
        cairo_new_path(cr);
        for (const char* p = text; *p; ++p) {
            Letter(cr, *p, xx, y, u);
            xx += LetterAdvance(*p) * u;
        }
        // The first pass strokes the edge colour 2 wider, and the second strokes the fill on top,
        // which leaves a 1-wide outline on each side.
        if (pass == 0)
            Stroke(cr, edge, lw + 2.0);
        else
            Stroke(cr, fill, lw);
    }
}
