// Scenery that grows or lies about: snow drifts and caps, icicles, hedges and
// bushes, rocks, firs and the round tree, the earth behind the play with its
// cave, stumps and grass.
#include "tile_families.h"

#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Each icicle is given by its centre x, its length below the root and its width at the root.
void Icicles(cairo_t* cr) {
    struct Ic {
        double x, len, w;
    };
    const Ic ics[] = {{4, 13, 5}, {10.5, 21, 6}, {16.5, 9, 4.5}, {22.5, 17, 5.5}, {28.5, 11, 5}};
    for (const Ic& c : ics) {
        // l and r are the root's edges. The tip lies at 3 + len, under the lip whose wavy edge
        // sits near y 4.
        double l = c.x - c.w / 2, r = c.x + c.w / 2, tip = 3 + c.len;
        cairo_new_path(cr);
        cairo_move_to(cr, l, 2);
        // Two curves meet at the tip. Their control points stay near full width for about the
        // upper 45 percent and then pinch in, so each icicle is thick at the root and sharp at the
        // tip.
        cairo_curve_to(cr, l, 3 + c.len * 0.45, c.x - 0.6, tip - 3, c.x + 0.3, tip);
        cairo_curve_to(cr, c.x + 0.9, tip - 3, r, 3 + c.len * 0.45, r, 2);
        cairo_close_path(cr);
        Linear(cr, l, 0, r, 0, {{0, Lighten(kIceLight, 0.4)}, {0.45, kIceLight}, {1, kIceMid}});
        cairo_fill_preserve(cr);
        Stroke(cr, Shade(kIceMid, 0.78), 1.1);
        // A white streak down the left side gives the glint.
        cairo_move_to(cr, l + 1.3, 4);
        cairo_line_to(cr, c.x - 0.3, tip - c.len * 0.35);
        Stroke(cr, kWhite, 1.0, 0.9);
    }
    // the frozen lip they hang from
    cairo_new_path(cr);
    // The lip is a band from y -2 down to a wavy edge near y 4. The wave has a period of 16 in x,
    // so it takes the same value at x 0 and x 32 and neighbouring tiles join without a step.
    cairo_move_to(cr, -3, -2);
    cairo_line_to(cr, 35, -2);
    // The wave is traced from right to left, so the path runs back along it and closes against the
    // straight top edge.
    TraceX(cr, 35, -3, [](double x) { return 4.0 + 1.2 * std::sin(kTau * x / 16 + 0.8); });
    cairo_close_path(cr);
    SnowFillSource(cr, 0, 6);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The wavy edge is traced again, left to right and on its own, so only that edge gets the snow
    // line, not the band's top and sides.
    TraceX(cr, -3, 35, [](double x) { return 4.0 + 1.2 * std::sin(kTau * x / 16 + 0.8); });
    Stroke(cr, kSnowLine, 1.3);
}

// Hedge lumps, listed lower lumps first so the snowy upper ones lie on top.
std::vector<Blob> Shifted(const std::vector<Blob>& v, double dx) {
    // Returns a copy with every lump moved dx along x; the input list is left unchanged.
    std::vector<Blob> out = v;
    for (Blob& b : out) b.x += dx;
    return out;
}

// Concatenates the lists in the order given, so lumps in later lists come later in the result.
std::vector<Blob> Joined(std::initializer_list<std::vector<Blob>> parts) {
    std::vector<Blob> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// This is the repeating pattern for one 32-wide span: three lower lumps at y 26 and three higher
// ones, the first higher one centred on x 0.
const std::vector<Blob> kHedgeLow = {{5, 26, 9, false}, {16, 26, 10, false}, {27, 26, 9, false}};

const std::vector<Blob> kHedgeHigh = {{0, 19, 9, true}, {10.5, 13, 9.5, true}, {21.5, 15, 10, true}};

const Rgb kHedge = Col(45, 128, 72);

// Kind 1 repeats the pattern at -32, 0 and 32, so lumps crossing either edge match the
// neighbouring middle tile. The end kinds pair a tapered set on their open side with the pattern
// shifted one span toward the hedge, so the joining edge matches a middle tile. Any kind other
// than 0, 1 or 2 draws a standalone bush.
void Hedge(cairo_t* cr, int kind) {  // 0 left end, 1 middle, 2 right end, 3 single
    std::vector<Blob> low, high;
    if (kind == 1) {
        for (double dx : {-32.0, 0.0, 32.0}) {
            auto a = Shifted(kHedgeLow, dx), b = Shifted(kHedgeHigh, dx);
            low.insert(low.end(), a.begin(), a.end());
            high.insert(high.end(), b.begin(), b.end());
        }
    } else if (kind == 0) {
        low = Joined({{{8.5, 26, 7.5, false}, {16, 26, 10, false}, {27, 26, 9, false}}, Shifted(kHedgeLow, 32)});
        high = Joined({{{8, 18, 7, true}, {13, 12, 8, true}, {21.5, 15, 10, true}}, Shifted(kHedgeHigh, 32)});
    } else if (kind == 2) {
        low = Joined({Shifted(kHedgeLow, -32), {{5, 26, 9, false}, {16, 26, 10, false}, {23.5, 26, 7.5, false}}});
        high = Joined({Shifted(kHedgeHigh, -32),
                       {{0, 19, 9, true}, {10.5, 13, 9.5, true}, {19, 12, 8.5, true}, {24.5, 18, 6.5, true}}});
    } else {
        low = {{9, 26, 7.5, false}, {17, 25, 9, false}, {24, 26, 7.5, false}};
        high = {{9, 19, 7.5, true}, {23.5, 19, 7.5, true}, {16.5, 12, 9, true}};
    }
    // The lower lumps are passed before the higher ones, each list keeping its own order.
    LeafMass(cr, Joined({low, high}), kHedge);
}

void Rock(cairo_t* cr, double x0, double x1, double top, double bottom, bool snow) {
    double w = x1 - x0;
    // path rebuilds the rock outline. It is used three times: to fill, to clip the snow, and to
    // stroke the outline again over the snow.
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, bottom);
        cairo_curve_to(cr, x0 - 1, bottom - (bottom - top) * 0.6, x0 + w * 0.2, top, x0 + w * 0.5, top);
        cairo_curve_to(cr, x0 + w * 0.85, top, x1 + 1, top + (bottom - top) * 0.45, x1, bottom);
        cairo_close_path(cr);
    };
    path();
    Radial(cr, x0 + w * 0.3, top + 2, 1, x0 + w * 0.5, top + (bottom - top) * 0.5, w * 0.7,
           {{0, Lighten(kStone, 0.35)}, {0.6, kStone}, {1, Shade(kStone, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kStoneDark, 1.5);
    // A single crack runs from near the top centre down toward the bottom right.
    cairo_move_to(cr, x0 + w * 0.55, top + 4);
    cairo_curve_to(cr, x0 + w * 0.6, top + 8, x0 + w * 0.7, top + 9, x0 + w * 0.72, bottom - 2);
    Stroke(cr, Shade(kStone, 0.7), 1.0);
    if (snow) {
        // The save and restore wrap the clip, so it limits only the snow and not later drawing.
        cairo_save(cr);
        path();
        cairo_clip(cr);
        cairo_new_path(cr);
        // The snow cap is a band from above the top down to a wavy edge at 32 percent of the
        // height, with 1.5 waves across the rock's width.
        cairo_move_to(cr, x0 - 2, top - 2);
        cairo_line_to(cr, x1 + 2, top - 2);
        TraceX(cr, x1 + 2, x0 - 2,
               [&](double x) { return top + (bottom - top) * 0.32 + 1.5 * std::sin((x - x0) / w * kTau * 1.5); });
        cairo_close_path(cr);
        SnowFillSource(cr, top, top + 8);
        cairo_fill_preserve(cr);
        Stroke(cr, kSnowLine, 1.2);
        cairo_restore(cr);
        // The outline is stroked again because the clipped snow covers the part of the first
        // outline that lies inside the rock.
        path();
        Stroke(cr, kStoneDark, 1.5);
    }
}

void TierPath(cairo_t* cr, double cx, const Tier& t) {
    double h = t.bottom - t.top;
    // The scallop count n is half / 5.5 rounded, but at least 2. For example, half 13.5 gives 2.45
    // and so 2, half 21 gives 3.8 and so 4, and half 30.5 gives 5.55 and so 6.
    int n = std::max(2, int(std::lround(t.half / 5.5)));
    cairo_new_path(cr);
    cairo_move_to(cr, cx, t.top);
    // The left flank runs from the peak down to the bottom-left corner, 1.5 above bottom.
    cairo_curve_to(cr, cx - t.half * 0.25, t.top + h * 0.45, cx - t.half * 0.7, t.bottom - h * 0.15, cx - t.half,
                   t.bottom - 1.5);
    double step = 2 * t.half / n;
    for (int i = 0; i < n; ++i) {
        double x0 = cx - t.half + i * step, x1 = x0 + step;
        // Each scallop dips to 2.5 below bottom between points 1.5 above it, giving the ragged
        // lower edge of the boughs.
        cairo_curve_to(cr, x0 + step * 0.15, t.bottom + 2.5, x1 - step * 0.15, t.bottom + 2.5, x1, t.bottom - 1.5);
    }
    // The right flank mirrors the left one back up to the peak.
    cairo_curve_to(cr, cx + t.half * 0.7, t.bottom - h * 0.15, cx + t.half * 0.25, t.top + h * 0.45, cx, t.top);
    cairo_close_path(cr);
}

void Trunk(cairo_t* cr, double x0, double x1, double y0, double y1) {
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    Linear(cr, x0, 0, x1, 0, {{0, Lighten(kWood, 0.2)}, {0.4, kWood}, {1, Shade(kWood, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.55), 1.2);
}

void BigFir(cairo_t* cr) {  // 64 x 96
    // The trunk is drawn first, so the lowest tier covers its top. The snow mound at the base
    // comes last and reaches 96.5, past the bottom edge.
    Trunk(cr, 27, 37, 78, 95);
    Fir(cr, 32, {{2, 36, 15}, {19, 60, 23}, {38, 84, 30.5}}, 0.42);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 96.5);
    cairo_curve_to(cr, 17, 90.5, 26, 91, 32, 92);
    cairo_curve_to(cr, 39, 91, 47, 90.5, 50, 96.5);
    cairo_close_path(cr);
    SnowFillSource(cr, 90, 96);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.2);
}

void SmallFir(cairo_t* cr) {
    Trunk(cr, 14, 18, 25, 31.5);
    // With a snow amount of 0.42, the snow line reaches 42 percent of the way down each tier.
    Fir(cr, 16, {{1.5, 15, 8}, {7, 27, 12.5}}, 0.42);
}

void RoundTree(cairo_t* cr) {  // 32 x 64
    // trunk with flared roots
    cairo_new_path(cr);
    // The trunk flares from 6 wide at y 26 to 18 wide at its base at y 63.5.
    cairo_move_to(cr, 13, 26);
    cairo_line_to(cr, 19, 26);
    cairo_curve_to(cr, 19, 45, 19.5, 56, 25, 63.5);
    cairo_line_to(cr, 7, 63.5);
    cairo_curve_to(cr, 12.5, 56, 13, 45, 13, 26);
    cairo_close_path(cr);
    Linear(cr, 8, 0, 24, 0, {{0, Lighten(kWood, 0.2)}, {0.45, kWood}, {1, Shade(kWood, 0.65)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.5), 1.3);
    // Bark lines inside the trunk.
    cairo_new_path(cr);
    cairo_move_to(cr, 15, 36);
    cairo_curve_to(cr, 14.5, 42, 16, 46, 15.5, 52);
    cairo_move_to(cr, 17.5, 48);
    cairo_line_to(cr, 18, 56);
    Stroke(cr, Shade(kWood, 0.65), 0.9);
    LeafMass(cr,
             {{7.5, 25, 6.5, false},
              {24.5, 25, 6.5, false},
              {16, 23, 10, false},
              {8, 16, 7, true},
              {24, 15, 7.5, true},
              {16, 9, 8.5, true}},
             Col(55, 135, 75));
    // A snow mound over the roots, reaching past the bottom edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 64.5);
    cairo_curve_to(cr, 6, 59.5, 12, 60, 16, 61);
    cairo_curve_to(cr, 21, 60, 27, 59.5, 29, 64.5);
    cairo_close_path(cr);
    SnowFillSource(cr, 59, 64);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.1);
}

// Earth seen behind the play: darker than the earth blocks, so players can
// tell it from ground they can stand on.
const Rgb kBackEarth = Col(84, 56, 40);

void CaveMouth(cairo_t* cr) {  // 64 x 64
    EarthTexture(cr, kBackEarth, 64, 64);
    const double cx = 32, cy = 34, rx = 19, ry = 22;
    // mouth builds an arch: up the left side from y 66, below the tile, over the top half of an
    // ellipse with radii rx and ry less shrink, and down the right side. The arc is built under a
    // temporary scale so the unit circle becomes the ellipse; restoring the matrix keeps the path
    // already built.
    auto mouth = [&](double shrink) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - rx + shrink, 66);
        cairo_line_to(cr, cx - rx + shrink, cy);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx - shrink, ry - shrink);
        cairo_arc(cr, 0, 0, 1, kPi, kTau);
        cairo_restore(cr);
        cairo_line_to(cr, cx + rx - shrink, 66);
        cairo_close_path(cr);
    };
    // The full arch is filled first, and then an arch shrunk by 6 inside it is filled darker, so
    // the opening looks deeper toward its middle.
    mouth(0);
    Linear(cr, 0, cy - ry, 0, 64, {{0, Col(52, 36, 36)}, {1, Col(26, 18, 22)}});
    cairo_fill(cr);
    mouth(6);
    Linear(cr, 0, cy - ry, 0, 64, {{0, Col(34, 24, 28)}, {1, Col(18, 13, 18)}});
    cairo_fill(cr);
    // stalactites
    for (auto [x, len] : {std::pair{24.0, 6.0}, {31.0, 8.5}, {38.0, 5.0}}) {
        // y is the top of the outer arch at x, from the ellipse equation, plus 1. For x 31 the
        // term (1/19)^2 is about 0.003, so y is 34 - 22 x 0.9986 + 1, about 13.0. The max with 0
        // keeps the square root defined if x falls outside the arch.
        double y = cy - ry * std::sqrt(std::max(0.0, 1 - std::pow((x - cx) / rx, 2))) + 1;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 2.2, y - 1);
        cairo_line_to(cr, x, y + len);
        cairo_line_to(cr, x + 2.2, y - 1);
        cairo_close_path(cr);
        Fill(cr, Shade(kBackEarth, 0.85));
    }
    // rocks round the rim
    std::vector<std::tuple<double, double, double>> rocks;
    // Seven rocks follow the arch's top half at angles from pi to 2 pi, which in cairo's downward
    // y run over the top from left to right.
    for (double a : {1.0, 1.17, 1.33, 1.5, 1.67, 1.83, 2.0})
        rocks.push_back({cx + rx * std::cos(a * kPi), cy + ry * std::sin(a * kPi), 4.2});
    // Three more rocks go down each side of the opening, the right ones 3 lower so the two sides
    // do not mirror.
    for (double y : {44.0, 54.0, 62.0}) {
        rocks.push_back({cx - rx, y, 3.8});
        rocks.push_back({cx + rx, y + 3, 3.8});
    }
    for (auto [x, y, r] : rocks) {
        Ellipse(cr, x, y, r * 1.15, r * 0.95);
        Radial(cr, x - r * 0.4, y - r * 0.4, 0, x, y, r * 1.2, {{0, Lighten(kStone, 0.3)}, {1, Shade(kStone, 0.75)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kStoneDark, 1.1);
    }
    SnowTop(cr, 7, false, false, 0, 1, 63);
}

void SmallHole(cairo_t* cr) {
    EarthTexture(cr, kBackEarth);
    // The hole is an ellipse 19 wide and 17 tall, darkening downward.
    Ellipse(cr, 16, 17, 9.5, 8.5);
    Linear(cr, 0, 8, 0, 26, {{0, Col(48, 34, 34)}, {1, Col(22, 16, 20)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kBackEarth, 0.6), 1.6);
    // The rocks sit at 0.9 pi to 2.3 pi. Since 2.3 pi is 0.3 pi, they wrap from just below the
    // left, over the top, to the lower right, leaving the bottom between 0.3 pi and 0.9 pi bare.
    for (double a : {0.9, 1.25, 1.6, 1.95, 2.3}) {
        double x = 16 + 9.5 * std::cos(a * kPi), y = 17 + 8.5 * std::sin(a * kPi);
        Ellipse(cr, x, y, 3.2, 2.6);
        Radial(cr, x - 1, y - 1, 0, x, y, 3.5, {{0, Lighten(kStone, 0.3)}, {1, Shade(kStone, 0.75)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kStoneDark, 1.0);
    }
}

void RootsEarth(cairo_t* cr) {
    EarthTexture(cr, kBackEarth);
    cairo_new_path(cr);
    // The roots start at y -1, above the top edge, so they run off the tile.
    cairo_move_to(cr, 4, -1);
    cairo_curve_to(cr, 6, 8, 12, 10, 13, 17);
    cairo_curve_to(cr, 14, 22, 11, 26, 12, 33);
    cairo_move_to(cr, 9, 11);
    cairo_curve_to(cr, 5, 14, 3, 16, 1, 22);
    cairo_move_to(cr, 13, 18);
    cairo_curve_to(cr, 17, 20, 19, 23, 24, 24);
    Stroke(cr, Col(135, 95, 60), 1.7);
    // A single embedded stone, tilted by 0.2.
    Ellipse(cr, 24, 11, 5, 3.8, 0.2);
    Radial(cr, 22, 9, 0, 24, 11, 5.5, {{0, Lighten(kStone, 0.3)}, {1, Shade(kStone, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kStoneDark, 1.1);
}

void Stump(cairo_t* cr) {
    cairo_new_path(cr);
    // The body flares at the foot into roots that spread to x 2.5 and 29.5 along y 31.5.
    cairo_move_to(cr, 7, 17);
    cairo_line_to(cr, 7, 27);
    cairo_curve_to(cr, 6, 29, 4, 31, 2.5, 31.5);
    cairo_line_to(cr, 29.5, 31.5);
    cairo_curve_to(cr, 28, 31, 26, 29, 25, 27);
    cairo_line_to(cr, 25, 17);
    cairo_close_path(cr);
    Linear(cr, 4, 0, 28, 0, {{0, Lighten(kWood, 0.2)}, {0.45, kWood}, {1, Shade(kWood, 0.6)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.5), 1.3);
    cairo_new_path(cr);
    // All three grain lines go into one path and are stroked once.
    for (double x : {11.0, 16.5, 21.5}) {
        cairo_move_to(cr, x, 20);
        cairo_line_to(cr, x + 0.5, 29);
    }
    Stroke(cr, Shade(kWood, 0.65), 0.9);
    // The cut top is drawn after the body, so it covers the body's top edge at y 17.
    Ellipse(cr, 16, 17, 9, 3.3);
    Radial(cr, 14, 16, 0, 16, 17, 9, {{0, Col(228, 190, 130)}, {1, Col(195, 145, 88)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.55), 1.2);
    cairo_new_path(cr);
    // A snow cap over the back of the cut top.
    cairo_move_to(cr, 10, 17.5);
    cairo_curve_to(cr, 10, 11, 22, 10.5, 23, 16.5);
    cairo_curve_to(cr, 19, 18.5, 14, 18.5, 10, 17.5);
    cairo_close_path(cr);
    SnowFillSource(cr, 11, 18);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.0);
}

void GrassTuft(cairo_t* cr) {
    // Each blade gives its base x, its tip y and how far its tip leans in x. All bases sit at y 28
    // and are 3.6 wide, and the last, short blade is drawn over the others.
    const double blades[][3] = {{8, 14, -3}, {11, 9, -1}, {14, 12, 1}, {17, 7, 0},
                                {20, 11, 2}, {23, 15, 4}, {15, 18, -4}};
    for (const auto& b : blades) {
        cairo_new_path(cr);
        cairo_move_to(cr, b[0] - 1.8, 28);
        cairo_curve_to(cr, b[0] - 1, 20, b[0] + b[2] * 0.5, b[1] + 4, b[0] + b[2], b[1]);
        cairo_curve_to(cr, b[0] + b[2] * 0.3, b[1] + 5, b[0] + 1, 20, b[0] + 1.8, 28);
        cairo_close_path(cr);
        Linear(cr, 0, b[1], 0, 28, {{0, Col(110, 175, 95)}, {1, kFir}});
        cairo_fill_preserve(cr);
        Stroke(cr, kFirDark, 0.8);
    }
    // A snow drift over the blade bases.
    SnowDrift(cr, 7, true, true, 3, 8);
}

}  // namespace

// Draws in a local frame centred on (cx, cy) and turned by angle. len and wid are the leaf's full
// length and width.
void Holly(cairo_t* cr, double cx, double cy, double len, double wid, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    double L = len / 2, W = wid / 2;
    struct P {
        double x, y;
    };
    // Eight outline points run clockwise from the left tip. The i % 8 makes the last segment
    // return to pts[0].
    const P pts[] = {{-L, 0}, {-L * 0.45, -W},    {L * 0.1, -W * 1.05}, {L * 0.6, -W * 0.8},
                     {L, 0},  {L * 0.6, W * 0.8}, {L * 0.1, W * 1.05},  {-L * 0.45, W}};
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (int i = 1; i <= 8; ++i) {
        P a = pts[i - 1], b = pts[i % 8];
        // Both control points sit at the segment's midpoint pulled toward the centre (x by 0.7, y
        // by 0.55), so each edge bows inward and the points stand out as spikes. For example, from
        // (-L, 0) to (-0.45 L, -W) the midpoint (-0.725 L, -0.5 W) becomes (-0.51 L, -0.275 W).
        double mx = (a.x + b.x) / 2 * 0.7, my = (a.y + b.y) / 2 * 0.55;
        cairo_curve_to(cr, mx, my, mx, my, b.x, b.y);
    }
    cairo_close_path(cr);
    Linear(cr, -L, -W, L, W, {{0, Lighten(kFir, 0.3)}, {1, kFirDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kFirDark, 0.75), 1.0);
    // A pale midrib along 80 percent of the length.
    cairo_move_to(cr, -L * 0.8, 0);
    cairo_line_to(cr, L * 0.8, 0);
    Stroke(cr, Lighten(kFir, 0.35), 0.8);
    cairo_restore(cr);
}

void Berry(cairo_t* cr, double x, double y, double r) {
    Circle(cr, x, y, r);
    // The highlight dot sits up-left of the centre, offset by fractions of r, matching the radial
    // gradient's bright point.
    Radial(cr, x - r * 0.4, y - r * 0.4, 0, x, y, r, {{0, Col(245, 90, 90)}, {0.5, kRed}, {1, kDarkRed}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kDarkRed, 0.8), 0.8);
    Circle(cr, x - r * 0.35, y - r * 0.35, r * 0.3);
    Fill(cr, kWhite, 0.9);
}

void Fir(cairo_t* cr, double cx, std::initializer_list<Tier> tiers, double snow, Rgb green) {
    // The tiers are copied to a vector so they can be walked in reverse. Callers here list tiers
    // from the top down, so the lowest tier is drawn first and each higher tier overlaps the one
    // below.
    std::vector<Tier> ts(tiers);
    for (auto it = ts.rbegin(); it != ts.rend(); ++it) {
        const Tier& t = *it;
        double h = t.bottom - t.top;
        TierPath(cr, cx, t);
        Linear(cr, cx - t.half, t.top, cx + t.half * 0.8, t.bottom,
               {{0, Lighten(green, 0.25)}, {0.5, green}, {1, Shade(kFirDark, 0.95)}});
        cairo_fill(cr);
        // Each tier is filled and then clipped to its own shape, so the bough creases and snow
        // stay inside it. Its outline is stroked after the clip is removed.
        cairo_save(cr);
        TierPath(cr, cx, t);
        cairo_clip(cr);
        // boughs: darker creases fanning out from the top
        cairo_new_path(cr);
        // Four creases fan out from inside the tier down to just past its bottom edge, where the
        // clip cuts them off.
        for (double k : {-0.6, -0.2, 0.2, 0.6}) {
            cairo_move_to(cr, cx + k * t.half * 0.2, t.top + h * 0.35);
            cairo_curve_to(cr, cx + k * t.half * 0.45, t.top + h * 0.6, cx + k * t.half * 0.8, t.bottom - 3,
                           cx + k * t.half * 1.05, t.bottom + 1);
        }
        Stroke(cr, Shade(green, 0.6), 1.2, 0.7);
        if (snow > 0) {
            double sl = t.top + h * snow;
            cairo_new_path(cr);
            cairo_move_to(cr, cx - t.half - 2, t.top - 2);
            cairo_line_to(cr, cx + t.half + 2, t.top - 2);
            TraceX(cr, cx + t.half + 2, cx - t.half - 2, [&](double x) {
                // The snow edge is a sine ripple, phased by the tier's top so tiers differ, plus
                // two bell-shaped drips at 0.3 half right and 0.45 half left of centre.
                return sl + 1.6 * std::sin((x - cx) * 0.45 + t.top) +
                       2.5 * std::exp(-std::pow((x - cx - t.half * 0.3) / 1.6, 2)) +
                       2.0 * std::exp(-std::pow((x - cx + t.half * 0.45) / 1.4, 2));
            });
            cairo_close_path(cr);
            SnowFillSource(cr, t.top, sl + 3);
            cairo_fill_preserve(cr);
            Stroke(cr, kSnowLine, 1.2);
            // snow lying on the tips of the boughs
            int n = std::max(2, int(std::lround(t.half / 5.5)));
            double step = 2 * t.half / n;
            for (int i = 1; i < n; ++i) {
                if (i % 2 == 0 && n > 3) continue;
                double x = cx - t.half + i * step;
                Ellipse(cr, x, t.bottom - 3.2, step * 0.38, 1.9);
                FillKeep(cr, kSnow);
                Stroke(cr, kSnowLine, 0.9);
            }
        }
        cairo_restore(cr);
        // The outline is stroked after the restore, so it is not clipped and shows fully around
        // the tier.
        TierPath(cr, cx, t);
        Stroke(cr, Shade(kFirDark, 0.8), 1.4);
    }
}

// Rows 0 to 5, what grows or lies about: drifts and caps (2..8), icicles,
// hedges, bushes and rocks (9..16), the firs (30, 32), the round tree (48),
// the earth behind the play (49..53, 65, 66, 69), the stump and grass (78, 79).
void DrawNatureScenery(TileSheet& sheet) {
    Piece(sheet, 2, 1, 1, [](cairo_t* c) { SnowDrift(c, 11, true, true, 3, 12); });
    // Pieces 3 to 5 and 6 to 8 each step the two flags through true/false, false/false and
    // false/true, giving three variants of one drift height.
    Piece(sheet, 3, 1, 1, [](cairo_t* c) { SnowDrift(c, 14, true, false); });
    Piece(sheet, 4, 1, 1, [](cairo_t* c) { SnowDrift(c, 14, false, false); });
    Piece(sheet, 5, 1, 1, [](cairo_t* c) { SnowDrift(c, 14, false, true); });
    Piece(sheet, 6, 1, 1, [](cairo_t* c) { SnowDrift(c, 6, true, false, 0.5, 6); });
    Piece(sheet, 7, 1, 1, [](cairo_t* c) { SnowDrift(c, 6, false, false, 0.5, 6); });
    Piece(sheet, 8, 1, 1, [](cairo_t* c) { SnowDrift(c, 6, false, true, 0.5, 6); });
    Piece(sheet, 9, 1, 1, Icicles);
    Piece(sheet, 10, 1, 1, [](cairo_t* c) { Hedge(c, 0); });
    Piece(sheet, 11, 1, 1, [](cairo_t* c) { Hedge(c, 1); });
    Piece(sheet, 12, 1, 1, [](cairo_t* c) { Hedge(c, 2); });
    Piece(sheet, 13, 1, 1, [](cairo_t* c) { Hedge(c, 3); });
    Piece(sheet, 14, 1, 1, [](cairo_t* c) {
        LeafMass(
            c,
            {{8, 25.5, 6.5, false}, {24, 25.5, 7, false}, {16, 26, 8, false}, {10.5, 19, 7, true}, {21.5, 18, 8, true}},
            Col(50, 135, 80));
    });
    Piece(sheet, 15, 1, 1, [](cairo_t* c) {
        LeafMass(c, {{8, 25, 7, false}, {24, 25, 7, false}, {16, 19, 9, true}}, Col(30, 105, 65));
        Holly(c, 10, 15, 9, 4.5, -0.5);
        Holly(c, 22, 15, 9, 4.5, 0.5);
        Berry(c, 14.5, 16.5);
        Berry(c, 18, 17);
        Berry(c, 16.2, 13.6);
    });
    Piece(sheet, 16, 1, 1, [](cairo_t* c) {
        Rock(c, 3, 27, 11, 31.5, true);
        Rock(c, 17, 30, 22, 31.5, true);
    });
    Piece(sheet, 30, 2, 3, BigFir);
    Piece(sheet, 32, 1, 1, SmallFir);
    Piece(sheet, 48, 1, 2, RoundTree);
    Piece(sheet, 49, 1, 1, [](cairo_t* c) { EarthTexture(c, kBackEarth); });
    Piece(sheet, 50, 1, 1, [](cairo_t* c) {
        EarthTexture(c, kBackEarth);
        SnowTop(c, 7, false, false);
    });
    Piece(sheet, 51, 2, 2, CaveMouth);
    Piece(sheet, 53, 1, 1, SmallHole);
    Piece(sheet, 65, 1, 1, [](cairo_t* c) {
        // Each corner earth tile sets the SnowTop flag on the same side as its corner.
        EarthFill(c, kTopLeft, kBackEarth);
        SnowTop(c, 7, true, false);
    });
    Piece(sheet, 66, 1, 1, [](cairo_t* c) {
        EarthFill(c, kTopRight, kBackEarth);
        SnowTop(c, 7, false, true);
    });
    Piece(sheet, 69, 1, 1, RootsEarth);
    Piece(sheet, 78, 1, 1, Stump);
    Piece(sheet, 79, 1, 1, GrassTuft);
}
