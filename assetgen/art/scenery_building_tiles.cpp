// Scenery that people built: brick walls with torches, wreaths and windows,
// the dark arch, the log cabin, the street lamp, signpost, log pile, fence and
// mailbox.
#include "tile_families.h"

#include <utility>

namespace {

// Draws over a wall already painted in the cell: glow, plate, tapered handle, band, gold cup,
// flame and sparks, each later part covering the earlier. With radius 16 and the last stop at
// 0.74, the glow fades to nothing about 11.8 units from (16, 12), so roughly from x = 4.2 to 27.8.
void TorchOnWall(cairo_t* cr) {
    // the glow dies out before the cell edges, so the wall beside stays even
    Radial(cr, 16, 12, 0, 16, 12, 16, {{0, kWarmLight, 0.6}, {0.4, kWarmLight, 0.22}, {0.74, kWarmLight, 0.0}});
    // cairo_paint covers the whole clip area with the gradient, so no path is needed; the last
    // stop has alpha 0, so painting beyond it adds nothing.
    cairo_paint(cr);
    // wall plate and handle
    RoundRect(cr, 12.5, 19, 19.5, 29, 1.5);
    Linear(cr, 12, 19, 20, 29, {{0, Lighten(kStoneDark, 0.3)}, {1, Shade(kStoneDark, 0.8)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kStoneDark, 0.6), 1.0);
    // The handle is a tapered quad, 2.8 wide at its foot (y = 27) and 5.6 wide under the cup (y =
    // 13), drawn after the plate so it lies on top.
    cairo_new_path(cr);
    cairo_move_to(cr, 14.6, 27);
    cairo_line_to(cr, 17.4, 27);
    cairo_line_to(cr, 18.8, 13);
    cairo_line_to(cr, 13.2, 13);
    cairo_close_path(cr);
    // Both points share y, so the gradient runs only across the handle, from x = 13 to 19.
    Linear(cr, 13, 0, 19, 0, {{0, Lighten(kWood, 0.3)}, {1, Shade(kWood, 0.8)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.55), 1.0);
    // A dark band across the handle at y = 20.5 to 23, drawn after the handle so it lies over it.
    RoundRect(cr, 12.5, 20.5, 19.5, 23, 1);
    Fill(cr, kStoneDark);
    cairo_new_path(cr);
    // The cup, 11 wide at the rim and 7 at the base, overlaps the handle top from y = 13 to 14.5
    // and hides its end.
    cairo_move_to(cr, 10.5, 10);
    cairo_line_to(cr, 21.5, 10);
    cairo_line_to(cr, 19.5, 14.5);
    cairo_line_to(cr, 12.5, 14.5);
    cairo_close_path(cr);
    Linear(cr, 10, 0, 22, 0, {{0, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kGoldDark, 0.7), 1.0);
    // Drawn after the cup so the flame rises over its rim.
    Flame(cr, 16, 11, 10.5, 9.5, 1.0);
    // Three sparks at fixed points, so every torch tile looks the same.
    for (auto [x, y] : {std::pair{10.5, 3.0}, {21.5, 1.5}, {19.5, 5.0}}) {
        Circle(cr, x, y, 0.8);
        Fill(cr, kFlameYellow);
    }
}

// A wreath hung on a ribbon from (cx, hangY).
void Wreath(cairo_t* cr, double cx, double cy, double r, double hangY) {
    // The ribbon runs from the nail down to the ring top at cy - r and is drawn first, so the ring
    // covers its end; on the door, hangY = 50 and the ring top is 51.5, so 1.5 units show.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, hangY);
    cairo_line_to(cr, cx, cy - r);
    Stroke(cr, kDarkRed, 2.0);
    Circle(cr, cx, hangY, 1.0);
    Fill(cr, kGoldDark);
    Circle(cr, cx, cy, r);
    // Two strokes on one circle: a dark one 0.85r wide, then a lighter gradient one 0.6r wide,
    // leaving a dark rim of 0.125r each side; with r = 8 they are 6.8 and 4.8 wide, a 1-unit rim.
    Stroke(cr, Shade(kFirDark, 0.8), r * 0.85);
    Circle(cr, cx, cy, r);
    Linear(cr, cx - r, cy - r, cx + r, cy + r, {{0, Lighten(kFir, 0.25)}, {1, kFirDark}});
    cairo_set_line_width(cr, r * 0.6);
    cairo_stroke(cr);
    // Twelve leaves every 30 degrees, offset 0.2 rad, each tilted 0.9 rad from its radius; odd
    // indexes are light and even ones dark, so colours alternate round the ring.
    for (int i = 0; i < 12; ++i) {
        double a = i * kTau / 12 + 0.2;
        Ellipse(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.28, r * 0.14, a + 0.9);
        Fill(cr, i % 2 ? Lighten(kFir, 0.35) : kFirDark);
    }
    // Three berries on the ring's centre line at fixed angles: with y growing downward, two land
    // on the upper half and one low on the right.
    for (double a : {-2.4, -0.9, 0.5}) Berry(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, 1.5);
    // bow
    double by = cy + r;
    // The bow sits at the ring's bottom (cy + r); s = -1 and 1 mirror one loop and one tail to
    // each side.
    for (int s : {-1, 1}) {
        Ellipse(cr, cx + s * 3.2, by - 0.5, 3.2, 2.0, s * 0.35);
        FillKeep(cr, kRed);
        Stroke(cr, kDarkRed, 1.0);
        cairo_move_to(cr, cx + s * 0.8, by + 1);
        cairo_line_to(cr, cx + s * 3.2, by + 5.5);
        Stroke(cr, kRed, 1.8);
    }
    // The knot is drawn last so it covers the point where both loops and tails meet.
    Circle(cr, cx, by, 1.5);
    FillKeep(cr, kRed);
    Stroke(cr, kDarkRed, 0.8);
}

// Mortar colour shared by the arch, the barred-window wall and tiles 33 and 34.
const Rgb kDarkMortar = Col(48, 42, 62);

// Draws a 96 x 64 picture: dark brick, then the opening, its inner edge line, nine arch stones and
// three jamb stones each side, the stones covering the brick round the opening.
void DarkArch(cairo_t* cr) {  // 96 x 64
    BrickTexture(cr, kDarkBrick, kDarkMortar, 96, 64);
    // ri is the opening's radius and ro the stones' outer radius; centring the arch at y = 36 puts
    // the top of the opening at 13.5.
    const double cx = 48, cy = 36, ri = 22.5, ro = 32;
    Rgb voussoir = Col(128, 120, 140);
    // the dark opening
    cairo_new_path(cr);
    // Starting at y = 66, below the 64-unit bottom, runs the fill off the picture so no edge shows
    // at the ground. The arc from π to 2π passes 3π/2, which with y downward is the top, giving
    // the upper half circle.
    cairo_move_to(cr, cx - ri, 66);
    cairo_line_to(cr, cx - ri, cy);
    cairo_arc(cr, cx, cy, ri, kPi, kTau);
    cairo_line_to(cr, cx + ri, 66);
    cairo_close_path(cr);
    Linear(cr, 0, cy - ri, 0, 64, {{0, Col(42, 32, 60)}, {1, Col(20, 16, 32)}});
    cairo_fill(cr);
    // inner shade near the arch, some depth
    cairo_new_path(cr);
    cairo_move_to(cr, cx - ri + 3, 66);
    cairo_line_to(cr, cx - ri + 3, cy);
    cairo_arc(cr, cx, cy, ri - 3, kPi, kTau);
    cairo_line_to(cr, cx + ri - 3, 66);
    Stroke(cr, Col(70, 58, 92), 1.2, 0.7);
    // voussoirs round the arch
    const int n = 9;
    // Each of the 9 stones spans π/9 (20 degrees), trimmed 0.012 rad at each end so gaps of about
    // 0.5 to 0.8 units show between them. The outer arc runs forward and the inner one backward,
    // closing a wedge of ring.
    for (int i = 0; i < n; ++i) {
        double a0 = kPi + i * kPi / n + 0.012, a1 = kPi + (i + 1) * kPi / n - 0.012;
        // With n = 9, n / 2 is 4, the fifth stone, centred on 1.5π at the top: this keystone
        // sticks out 2.5 further and is lighter.
        bool key = i == n / 2;
        double outer = key ? ro + 2.5 : ro;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, outer, a0, a1);
        cairo_arc_negative(cr, cx, cy, ri, a1, a0);
        cairo_close_path(cr);
        Rgb c = key ? Lighten(voussoir, 0.2) : voussoir;
        // Every stone uses the same gradient box, so shading runs across the whole arch instead of
        // restarting per stone.
        Linear(cr, cx - ro, cy - ro, cx + ro, cy, {{0, Lighten(c, 0.25)}, {1, Shade(c, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Shade(c, 0.5), 1.0);
    }
    // jamb stones down to the ground
    for (double x0 : {cx - ro + 0.5, cx + ri + 0.5}) {
        // The jambs stand just outside the opening: the left column starts at x = 16.5, the right
        // at 71, each 8.5 wide. Three stones 8.6 tall at a 9.4 pitch from y = 36.5 end at 63.9,
        // just inside the bottom.
        for (int j = 0; j < 3; ++j) {
            double y0 = cy + j * 9.4 + 0.5, y1 = y0 + 8.6;
            RoundRect(cr, x0, y0, x0 + (ro - ri) - 1, y1, 1.8);
            Linear(cr, x0, y0, x0 + 9, y1, {{0, Lighten(voussoir, 0.25)}, {1, Shade(voussoir, 0.8)}});
            cairo_fill_preserve(cr);
            Stroke(cr, Shade(voussoir, 0.5), 1.0);
        }
    }
}

// The log cabin, 128 x 96: its roof row, wall row and base row. The walls
// run from x = 7 to 121; the eaves are at y = 31.
constexpr double kCabinWallLeft = 7, kCabinWallRight = 121, kCabinEave = 31;

// Logs laid one on another, their ends showing at the corners, on a stone
// footing.
void CabinWalls(cairo_t* cr) {
    const double wl = kCabinWallLeft, wr = kCabinWallRight;
    // The clip cuts the logs, drawn 4 units past each wall, square at x = 7 and 121 and stops them
    // at y = 88; restore drops it before the log ends, which must overhang it.
    cairo_save(cr);
    cairo_rectangle(cr, wl, 26, wr - wl, 62);
    cairo_clip(cr);
    Rgb log = Col(165, 105, 58);
    // Rows start at 26 and step 7.5, giving 9 rows (26 to 86); the last would reach 93.1 but is
    // clipped at 88.
    for (double y = 26; y < 88; y += 7.5) {
        RoundRect(cr, wl - 4, y + 0.4, wr + 4, y + 7.1, 3.4);
        Linear(cr, 0, y, 0, y + 7.5, {{0, Lighten(log, 0.22)}, {0.5, log}, {1, Shade(log, 0.72)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Shade(log, 0.55), 1.0);
        // The grain line shifts per row by fmod(y * 7, 30): y = 26 gives 2 (x = 19 to 31), y =
        // 33.5 gives 24.5 (x = 41.5 to 53.5), so rows differ yet every build draws the same.
        cairo_move_to(cr, wl + 10 + std::fmod(y * 7, 30), y + 3.2);
        cairo_line_to(cr, wl + 22 + std::fmod(y * 7, 30), y + 3.2);
        Stroke(cr, Shade(log, 0.7), 0.8, 0.7);
    }
    cairo_restore(cr);
    // log ends at the corners
    for (double y = 26; y < 88; y += 7.5)
        for (double x : {wl + 1.5, wr - 1.5}) {
            // Log ends sit on the same rows, centred 1.5 inside each wall at mid-row, and lie
            // outside the clip so they stand out to x = 5.5 and 124.5.
            Ellipse(cr, x, y + 3.75, 3.0, 3.4);
            Radial(cr, x - 0.8, y + 3, 0, x, y + 3.75, 3.4, {{0, Col(228, 190, 130)}, {1, Col(190, 140, 85)}});
            cairo_fill_preserve(cr);
            Stroke(cr, Shade(log, 0.55), 1.0);
        }
    // stone footing
    for (int i = 0; i < 9; ++i) {
        // Nine stones at a 13.4 pitch from x = 4, each 12.8 wide, reach x = 124, a little past
        // both walls, and start at 87.5, covering the clipped foot of the last log row.
        double x0 = 4 + i * 13.4;
        RoundRect(cr, x0, 87.5, x0 + 12.8, 95.5, 3);
        Linear(cr, x0, 87, x0 + 8, 96, {{0, Lighten(kStone, 0.3)}, {1, Shade(kStone, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kStoneDark, 1.1);
    }
}

// The window, lit from inside, between red curtains, with snow on the sill.
void CabinWindow(cairo_t* cr) {
    // Frame first, 2.5 wider all round, then glass, curtains, bars and sill snow, each covering
    // the one before.
    const double winL = 30, winR = 58, winT = 41, winB = 70;
    RoundRect(cr, winL - 2.5, winT - 2.5, winR + 2.5, winB + 2.5, 2);
    Linear(cr, 0, winT, 0, winB, {{0, Col(215, 165, 100)}, {1, Col(170, 115, 60)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.55), 1.2);
    cairo_rectangle(cr, winL, winT, winR - winL, winB - winT);
    // A two-circle gradient: the bright centre (40, 52) sits up and left of the wide circle's
    // centre (44, 56), so the light looks off-centre.
    Radial(cr, 40, 52, 1, 44, 56, 20, {{0, Col(255, 250, 200)}, {0.5, Col(255, 220, 110)}, {1, Col(240, 160, 55)}});
    cairo_fill(cr);
    // curtains
    for (int s : {0, 1}) {
        // s = 0 is the left curtain at winL growing right; s = 1 mirrors it from winR with d = -1.
        // Each is 9 wide at the top and narrows to 2.5 at the sill.
        double x = s ? winR : winL, d = s ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, x, winT);
        cairo_line_to(cr, x + d * 9, winT);
        cairo_curve_to(cr, x + d * 6, winT + 9, x + d * 2, winT + 14, x + d * 2.5, winB);
        cairo_line_to(cr, x, winB);
        cairo_close_path(cr);
        Linear(cr, 0, winT, 0, winB, {{0, kRed}, {1, Shade(kRed, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kDarkRed, 0.9);
    }
    // The cross bars at x = 44 and y = 55 come after the curtains so they lie over them.
    cairo_new_path(cr);
    cairo_move_to(cr, (winL + winR) / 2, winT);
    cairo_line_to(cr, (winL + winR) / 2, winB);
    cairo_move_to(cr, winL, 55);
    cairo_line_to(cr, winR, 55);
    Stroke(cr, Col(150, 95, 50), 2.2);
    // snow on the sill
    cairo_new_path(cr);
    // The snow starts and ends 4 past the window and reaches 4.5 below the sill, hiding the
    // frame's foot.
    cairo_move_to(cr, winL - 4, winB + 4.5);
    cairo_curve_to(cr, winL - 4, winB + 0.5, winL, winB - 0.5, winL + 6, winB + 0.5);
    cairo_curve_to(cr, winL + 12, winB - 0.5, winR - 8, winB + 1, winR, winB);
    cairo_curve_to(cr, winR + 4, winB, winR + 4, winB + 2, winR + 4, winB + 4.5);
    cairo_close_path(cr);
    SnowFillSource(cr, winB - 1, winB + 5);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.1);
}

// The red door with a little wreath, on its step.
void CabinDoor(cairo_t* cr) {
    const double dl = 69, dr = 93, dt = 47, db = 88;
    // The frame repeats the door outline 2.5 larger: the arch centre is (81, 56) with radius 12
    // for the door and 14.5 for the frame, so the door top is at y = 44.
    cairo_new_path(cr);
    cairo_move_to(cr, dl - 2.5, db);
    cairo_line_to(cr, dl - 2.5, dt + 9);
    cairo_arc(cr, (dl + dr) / 2, dt + 9, (dr - dl) / 2 + 2.5, kPi, kTau);
    cairo_line_to(cr, dr + 2.5, db);
    cairo_close_path(cr);
    Fill(cr, Col(120, 75, 40));
    cairo_new_path(cr);
    cairo_move_to(cr, dl, db);
    cairo_line_to(cr, dl, dt + 9);
    cairo_arc(cr, (dl + dr) / 2, dt + 9, (dr - dl) / 2, kPi, kTau);
    cairo_line_to(cr, dr, db);
    cairo_close_path(cr);
    Linear(cr, dl, dt, dr, db, {{0, Lighten(kRed, 0.2)}, {0.5, kRed}, {1, Shade(kRed, 0.8)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kDarkRed, 1.4);
    // Plank lines at x = 75, 81 and 87; the middle one starts 2 higher, where the arch is tallest.
    for (double x : {dl + 6, dl + 12, dl + 18}) {
        cairo_move_to(cr, x, dt + 3 + (x == dl + 12 ? -2 : 0));
        cairo_line_to(cr, x, db - 1);
    }
    Stroke(cr, Shade(kRed, 0.75), 1.0);
    RoundRect(cr, dl + 3, 61, dr - 3, 64, 1);
    RoundRect(cr, dl + 3, 78, dr - 3, 81, 1);
    Fill(cr, Col(95, 90, 105));
    Circle(cr, dr - 4.5, 70, 1.8);
    Radial(cr, dr - 5, 69.4, 0, dr - 4.5, 70, 1.8, {{0, Lighten(kGold, 0.5)}, {1, kGoldDark}});
    cairo_fill(cr);
    // A small wreath centred on the door at y = 56, radius 4.5; its bow tails end near y = 66,
    // above the knob and lower strap.
    Wreath(cr, (dl + dr) / 2, 56, 4.5, 50);
    // door step
    RoundRect(cr, dl - 5, 86, dr + 5, 91, 1.5);
    Linear(cr, 0, 86, 0, 91, {{0, Lighten(kStone, 0.3)}, {1, kStone}});
    cairo_fill_preserve(cr);
    Stroke(cr, kStoneDark, 1.0);
}

// The lantern beside the door.
void CabinLantern(cairo_t* cr) {
    // A bracket from the wall at x = 104 out to 110 and down to the lantern top at 47; the cap
    // triangle, drawn last, covers its end.
    cairo_move_to(cr, 104, 44);
    cairo_line_to(cr, 110, 44);
    cairo_line_to(cr, 110, 47);
    Stroke(cr, kStoneDark, 1.6);
    RoundRect(cr, 105.5, 47, 114.5, 59, 1.5);
    Radial(cr, 110, 53, 0, 110, 53, 7, {{0, Col(255, 250, 205)}, {1, Col(250, 190, 70)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldDark, 1.3);
    cairo_move_to(cr, 104.5, 47);
    cairo_line_to(cr, 110, 43.5);
    cairo_line_to(cr, 115.5, 47);
    cairo_close_path(cr);
    FillKeep(cr, kStoneDark);
    Stroke(cr, Shade(kStoneDark, 0.7), 1.0);
}

// The roof: red shingles under a thick blanket of snow, over a wooden fascia
// along the eaves.
void CabinRoof(cairo_t* cr) {
    // The roof is painted after the walls, whose top row starts at 26, so its lower edge at y = 31
    // covers the wall tops.
    const double eave = kCabinEave;
    // The lambda rebuilds the trapezoid each time because fill and clip consume the path: once to
    // fill, once to clip the shingles, once for the outline.
    auto roof = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.5, eave);
        cairo_line_to(cr, 19, 13);
        cairo_line_to(cr, 109, 13);
        cairo_line_to(cr, 127.5, eave);
        cairo_close_path(cr);
    };
    roof();
    Linear(cr, 0, 13, 0, eave, {{0, kRed}, {1, kDarkRed}});
    cairo_fill(cr);
    cairo_save(cr);
    roof();
    cairo_clip(cr);
    // Four shingle rows; the start offset fmod(y, 2) * 3 is 3, 4.5, 0 and 1.5, so the rows
    // stagger. x runs past both edges and the clip trims it.
    for (double y : {17.0, 21.5, 26.0, 30.5}) {
        cairo_new_path(cr);
        for (double x = -4 + std::fmod(y, 2) * 3; x < 132; x += 6) {
            // Each scallop is its own sub-path so cairo adds no line to the previous one. Arcs
            // from 0.1π to 0.9π pass π/2, the bottom with y downward, so they bulge down.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 3, y - 1.8, 3, 0.1 * kPi, 0.9 * kPi);
        }
        Stroke(cr, Shade(kDarkRed, 0.8), 1.1);
        cairo_new_path(cr);
        for (double x = -4 + std::fmod(y, 2) * 3; x < 132; x += 6) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 3, y - 3.2, 3, 0.25 * kPi, 0.75 * kPi);
        }
        Stroke(cr, Lighten(kRed, 0.25), 0.8, 0.6);
    }
    cairo_restore(cr);
    // The outline is stroked after restore so the clip doesn't cut away its outer half.
    roof();
    Stroke(cr, Shade(kDarkRed, 0.75), 1.5);
    // wooden fascia along the eaves
    RoundRect(cr, 0.5, eave - 1.5, 127.5, eave + 2, 1);
    Linear(cr, 0, eave - 2, 0, eave + 2, {{0, Lighten(kWood, 0.2)}, {1, Shade(kWood, 0.8)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.55), 1.0);
}

// Snow heaped on the ridge, hanging down the slope in drips.
void CabinRoofSnow(cairo_t* cr) {
    auto lower = [](double x) {
        // Lower edge of the snow: 21.5 plus a slow sine ripple plus bumps repeating every 7 and 20
        // units, which form the drips.
        return 21.5 + 1.6 * std::sin(x * 0.35) + 2.8 * PeriodicBump(x, 7, 1.6) + 2.0 * PeriodicBump(x, 20, 1.3);
    };
    cairo_new_path(cr);
    // One closed outline: from the left foot up a curve to (22, 8.5), along the wavy top to 106,
    // down to the right foot at 117, then back along the lower edge from 117 to 11, so the loop
    // never crosses itself.
    cairo_move_to(cr, 11, lower(11) - 1);
    cairo_curve_to(cr, 10, 14, 15, 8.5, 22, 8.5);
    TraceX(cr, 22, 106, [](double x) { return 8.3 + 0.8 * std::sin(x * 0.4); });
    cairo_curve_to(cr, 113, 8.5, 118, 14, 117, lower(117) - 1);
    TraceX(cr, 117, 11, lower);
    cairo_close_path(cr);
    SnowFillSource(cr, 8, 25);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.4);
    cairo_new_path(cr);
    // A highlight line about 1.9 below the top edge, over the fill.
    TraceX(cr, 20, 108, [](double x) { return 10.2 + 0.8 * std::sin(x * 0.4); });
    Stroke(cr, kWhite, 1.1, 0.9);
}

// The chimney, rising out of the snow on the roof.
void CabinChimney(cairo_t* cr) {
    // After a translate to (88, 5) and a scale of 0.5, the 24 x 40 brick texture lands as
    // half-size bricks over 12 x 20, and the clip cuts it to the 12 x 13 stack; restore drops both
    // before the outline.
    cairo_save(cr);
    cairo_rectangle(cr, 88, 5, 12, 13);
    cairo_clip(cr);
    cairo_translate(cr, 88, 5);
    cairo_scale(cr, 0.5, 0.5);
    BrickTexture(cr, kBrick, Mix(Shade(kBrick, 0.55), kStoneDark, 0.4), 24, 40);
    cairo_restore(cr);
    cairo_rectangle(cr, 88, 5, 12, 13);
    Stroke(cr, Shade(kBrick, 0.55), 1.2);
    RoundRect(cr, 86.5, 3.5, 101.5, 7, 1);
    Linear(cr, 0, 3, 0, 7, {{0, Lighten(kStone, 0.3)}, {1, kStone}});
    cairo_fill_preserve(cr);
    Stroke(cr, kStoneDark, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 86, 5);
    cairo_curve_to(cr, 86, 0.8, 90, 0.5, 94, 1.2);
    cairo_curve_to(cr, 98, 0.5, 102, 0.8, 102, 5);
    cairo_curve_to(cr, 99, 6.5, 97, 4.5, 94, 5.5);
    cairo_curve_to(cr, 91, 6.5, 89, 4.5, 86, 5);
    cairo_close_path(cr);
    SnowFillSource(cr, 0, 6);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.0);
    // A snow oval at the stack's foot (y = 18) hides the join with the roof snow drawn earlier.
    Ellipse(cr, 94, 17.5, 9, 2.6);
    SnowFillSource(cr, 15, 20);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.0);
}

// Icicles under the eaves.
void CabinIcicles(cairo_t* cr) {
    const double eave = kCabinEave;
    for (double x : {6.0, 15.0, 36.0, 61.0, 98.0, 112.0, 122.0}) {
        // Lengths vary with fmod(x * 1.7, 5): x = 6 gives 4.2, x = 15 gives 4.5, x = 36 gives 5.2,
        // so they fall between 4 and 9 without randomness. Each hangs from eave + 2, the fascia's
        // foot.
        double len = 4 + std::fmod(x * 1.7, 5);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 1.6, eave + 2);
        cairo_line_to(cr, x + 0.2, eave + 2 + len);
        cairo_line_to(cr, x + 1.6, eave + 2);
        cairo_close_path(cr);
        FillKeep(cr, kIceLight);
        Stroke(cr, Shade(kIceMid, 0.8), 0.8);
    }
}

void Cabin(cairo_t* cr) {
    // The call order is the painting order: window, door and lantern on the walls, the roof over
    // the wall tops, snow on the roof, the chimney in front of it, icicles last.
    CabinWalls(cr);
    CabinWindow(cr);
    CabinDoor(cr);
    CabinLantern(cr);
    CabinRoof(cr);
    CabinRoofSnow(cr);
    CabinChimney(cr);
    CabinIcicles(cr);
}

void StreetLamp(cairo_t* cr) {  // 32 x 64
    // Painted back to front: post, collar, base over the post foot, then the head, whose bottom
    // plate at 18.5 to 21 covers the post top at 19.
    cairo_rectangle(cr, 14.5, 19, 3, 39);
    Linear(cr, 14, 0, 18, 0, {{0, Lighten(kStoneDark, 0.35)}, {1, Shade(kStoneDark, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kStoneDark, 0.6), 1.0);
    RoundRect(cr, 13, 38, 19, 41, 1);
    Fill(cr, kStoneDark);
    cairo_new_path(cr);
    cairo_move_to(cr, 9.5, 63.5);
    cairo_line_to(cr, 22.5, 63.5);
    cairo_line_to(cr, 19, 55.5);
    cairo_line_to(cr, 13, 55.5);
    cairo_close_path(cr);
    Linear(cr, 9, 0, 23, 0, {{0, Lighten(kStoneDark, 0.35)}, {1, Shade(kStoneDark, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kStoneDark, 0.6), 1.0);
    // lantern head
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 8);
    cairo_line_to(cr, 22, 8);
    cairo_line_to(cr, 20, 19);
    cairo_line_to(cr, 12, 19);
    cairo_close_path(cr);
    // The glass narrows from 12 wide at y = 8 to 8 wide at y = 19; the gradient is brightest at
    // its middle.
    Radial(cr, 16, 13, 0, 16, 13, 8, {{0, Col(255, 252, 215)}, {0.6, Col(255, 225, 120)}, {1, Col(245, 175, 60)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldDark, 1.4);
    cairo_move_to(cr, 16, 8);
    cairo_line_to(cr, 16, 19);
    Stroke(cr, kGoldDark, 1.0);
    RoundRect(cr, 11, 18.5, 21, 21, 1);
    Fill(cr, kStoneDark);
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 8.5);
    cairo_line_to(cr, 16, 2.5);
    cairo_line_to(cr, 24, 8.5);
    cairo_close_path(cr);
    Linear(cr, 8, 2, 24, 9, {{0, Lighten(kStoneDark, 0.35)}, {1, Shade(kStoneDark, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kStoneDark, 0.6), 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 9.5, 7.5);
    cairo_curve_to(cr, 11, 4, 14, 1.5, 16, 1.2);
    cairo_curve_to(cr, 18, 1.5, 21, 4, 22.5, 7.5);
    cairo_curve_to(cr, 19, 6, 17, 7.5, 16, 6.5);
    cairo_curve_to(cr, 14, 7.5, 12, 6, 9.5, 7.5);
    cairo_close_path(cr);
    SnowFillSource(cr, 1, 8);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.0);
}

void Signpost(cairo_t* cr) {
    // Post, then a board shaped as an arrow pointing right (tip at x = 29.5), a red arrow on it,
    // snow on the board and a drift at the foot.
    cairo_rectangle(cr, 14.5, 12, 3.5, 20);
    Linear(cr, 14, 0, 18, 0, {{0, Lighten(kWood, 0.2)}, {1, Shade(kWood, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.55), 1.1);
    cairo_new_path(cr);
    cairo_move_to(cr, 3.5, 6.5);
    cairo_line_to(cr, 23.5, 6.5);
    cairo_line_to(cr, 29.5, 12);
    cairo_line_to(cr, 23.5, 17.5);
    cairo_line_to(cr, 3.5, 17.5);
    cairo_close_path(cr);
    Linear(cr, 0, 6, 0, 18, {{0, Col(200, 145, 85)}, {1, Col(160, 105, 58)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.55), 1.3);
    cairo_move_to(cr, 7, 12);
    cairo_line_to(cr, 21, 12);
    cairo_move_to(cr, 17, 9);
    cairo_line_to(cr, 21, 12);
    cairo_line_to(cr, 17, 15);
    Stroke(cr, kRed, 1.8);
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 7.5);
    cairo_curve_to(cr, 3, 3.5, 8, 3.2, 13, 4.2);
    cairo_curve_to(cr, 18, 3.4, 23, 3.6, 25, 7.5);
    cairo_curve_to(cr, 18, 8.5, 10, 7.0, 3, 7.5);
    cairo_close_path(cr);
    SnowFillSource(cr, 3, 8);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.0);
    // Both flags are true here; Fence passes its leftEnd and rightEnd in these places.
    SnowDrift(cr, 4, true, true, 7, 5);
}

void LogPile(cairo_t* cr) {
    // Six log ends stacked 3, 2, 1, about 9.5 apart across and 8.5 apart down; snow ovals sit 4.8
    // above the top three centres, on their upper rims (radius 5.2).
    for (auto [x, y] : {std::pair{6.5, 26.0}, {16.0, 26.0}, {25.5, 26.0}, {11.2, 17.5}, {20.8, 17.5}, {16.0, 9.0}})
        LogEnd(cr, x, y, 5.2);
    for (auto [x, y] : {std::pair{16.0, 4.2}, {11.2, 12.7}, {20.8, 12.7}}) {
        Ellipse(cr, x, y, 3.8, 1.6);
        FillKeep(cr, kSnow);
        Stroke(cr, kSnowLine, 0.9);
    }
}

// Rails and pickets fill with this; their outlines use shades of kWood.
const Rgb kFenceWood = Col(180, 125, 72);

void Fence(cairo_t* cr, bool leftEnd, bool rightEnd) {
    // Inner pieces run the rails from x = -4 to 36, 4 past each edge of the 32-wide cell so
    // neighbours overlap; an end flag stops them at 2 or 30 instead.
    double x0 = leftEnd ? 2 : -4, x1 = rightEnd ? 30 : 36;
    for (double y : {12.5, 23.5}) {
        RoundRect(cr, x0, y, x1, y + 3.5, 1.2);
        Linear(cr, 0, y, 0, y + 3.5, {{0, Lighten(kFenceWood, 0.15)}, {1, Shade(kFenceWood, 0.75)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Shade(kWood, 0.6), 1.0);
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + 0.5, y + 0.2);
        cairo_line_to(cr, x1 - 0.5, y + 0.2);
        Stroke(cr, kSnow, 1.6);
    }
    // Pickets every 8 units from 4 to 28, so across a cell edge 28 meets the next cell's 4 (36)
    // and the spacing holds. They come after the rails so they stand in front.
    for (double x : {4.0, 12.0, 20.0, 28.0}) {
        double l = x - 2.6, r = x + 2.6;
        cairo_new_path(cr);
        cairo_move_to(cr, l, 31.5);
        cairo_line_to(cr, l, 9);
        cairo_line_to(cr, x, 5.5);
        cairo_line_to(cr, r, 9);
        cairo_line_to(cr, r, 31.5);
        cairo_close_path(cr);
        Linear(cr, l, 0, r, 0, {{0, Lighten(kFenceWood, 0.25)}, {1, Shade(kFenceWood, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Shade(kWood, 0.6), 1.0);
        cairo_new_path(cr);
        cairo_move_to(cr, l - 0.3, 9.3);
        cairo_line_to(cr, x, 5.2);
        cairo_line_to(cr, r + 0.3, 9.3);
        cairo_curve_to(cr, x + 1, 8.5, x - 1, 10, l - 0.3, 9.3);
        cairo_close_path(cr);
        FillKeep(cr, kSnow);
        Stroke(cr, kSnowLine, 0.8);
    }
    // The end flags also shape the drift.
    SnowDrift(cr, 4.5, leftEnd, rightEnd, 0.5, 6);
}

void Mailbox(cairo_t* cr) {
    cairo_rectangle(cr, 14.5, 18, 3.5, 14);
    Linear(cr, 14, 0, 18, 0, {{0, Lighten(kWood, 0.2)}, {1, Shade(kWood, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.55), 1.0);
    cairo_new_path(cr);
    // Box outline: up the front at x = 6.5, a quarter arc of radius 5.5 from π to 1.5π (left to
    // top, y downward) rounding the upper front corner, along the top to 26, then down.
    cairo_move_to(cr, 6.5, 19.5);
    cairo_line_to(cr, 6.5, 12);
    cairo_arc(cr, 12, 12, 5.5, kPi, 1.5 * kPi);
    cairo_line_to(cr, 26, 6.5);
    cairo_line_to(cr, 26, 19.5);
    cairo_close_path(cr);
    Linear(cr, 6, 6, 26, 20, {{0, Lighten(kRed, 0.25)}, {0.5, kRed}, {1, kDarkRed}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kDarkRed, 0.8), 1.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 6.5, 19.5);
    cairo_line_to(cr, 6.5, 12);
    cairo_arc(cr, 12, 12, 5.5, kPi, 1.5 * kPi);
    Stroke(cr, Shade(kDarkRed, 0.8), 1.3);
    Ellipse(cr, 12, 13.5, 3.5, 4.5);
    Stroke(cr, Shade(kRed, 0.7), 1.0);
    cairo_new_path(cr);
    // The flag path is left open: the pole runs from (24, 15) up to 4 and the flag spans 24 to 29
    // by 4 to 7.5. Filling closes it back along the pole's line, so only the flag fills while the
    // stroke still draws the pole.
    cairo_move_to(cr, 24, 15);
    cairo_line_to(cr, 24, 4);
    cairo_line_to(cr, 29, 4);
    cairo_line_to(cr, 29, 7.5);
    cairo_line_to(cr, 24, 7.5);
    SetColour(cr, kGold);
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldDark, 1.0);
    cairo_new_path(cr);
    // Snow on the box top from x = 7 to 24, stopping at the flag.
    cairo_move_to(cr, 7, 8.5);
    cairo_curve_to(cr, 8, 4.5, 12, 5, 15, 5.5);
    cairo_curve_to(cr, 19, 5.2, 23, 5.2, 24, 7.5);
    cairo_curve_to(cr, 18, 8.2, 12, 7.5, 7, 8.5);
    cairo_close_path(cr);
    SnowFillSource(cr, 4, 9);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 0.9);
}

// A brick wall with a lit, arched window and snow on its sill.
void LitWindowWall(cairo_t* cr) {
    BrickCell(cr);
    // Frame arch of radius 8 (x 8 to 24, top at 6) and glass arch of radius 6 (x 10 to 22, top at
    // 8), cut off below at 27 and 26.
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 27);
    cairo_line_to(cr, 8, 14);
    cairo_arc(cr, 16, 14, 8, kPi, kTau);
    cairo_line_to(cr, 24, 27);
    cairo_close_path(cr);
    Fill(cr, Col(120, 80, 60));
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 26);
    cairo_line_to(cr, 10, 14);
    cairo_arc(cr, 16, 14, 6, kPi, kTau);
    cairo_line_to(cr, 22, 26);
    cairo_close_path(cr);
    Radial(cr, 15, 14, 0, 16, 17, 10, {{0, Col(255, 250, 200)}, {0.5, Col(255, 215, 105)}, {1, Col(240, 160, 55)}});
    cairo_fill(cr);
    // The bars, in the frame colour, run from the glass top at y = 8 down to 26, with one across
    // at y = 18.
    cairo_move_to(cr, 16, 8);
    cairo_line_to(cr, 16, 26);
    cairo_move_to(cr, 10, 18);
    cairo_line_to(cr, 22, 18);
    Stroke(cr, Col(120, 80, 60), 1.6);
    // The sill, 6.5 to 25.5 by 26 to 29, covers the frame foot and is filled with snow.
    RoundRect(cr, 6.5, 26, 25.5, 29, 1);
    SnowFillSource(cr, 26, 29);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.0);
}

// A dark brick wall with a barred window.
void BarredWindowWall(cairo_t* cr) {
    BrickTexture(cr, kDarkBrick, kDarkMortar);
    // The frame is stroked in the same colour as the arch stones; the bars at 12, 16 and 20 stop 1
    // inside it.
    RoundRect(cr, 8, 8, 24, 24, 2);
    FillKeep(cr, Col(30, 24, 44));
    Stroke(cr, Col(128, 120, 140), 2.2);
    cairo_new_path(cr);
    for (double x : {12.0, 16.0, 20.0}) {
        cairo_move_to(cr, x, 9);
        cairo_line_to(cr, x, 23);
    }
    Stroke(cr, kStoneDark, 1.6);
}

}  // namespace

// Rows 1 to 4, what people built: brick walls (17..20, 33..36), the arch
// (21), the cabin (26), the street lamp and signpost (54, 55), the log pile,
// fence and mailbox (71, 74..77).
void DrawBuildingScenery(TileSheet& sheet) {
    // Each piece gets an index and a size in 32-unit cells: the arch is 3 x 2 for its 96 x 64
    // drawing, the cabin 4 x 3 for 128 x 96, the lamp 1 x 2.
    Piece(sheet, 17, 1, 1, [](cairo_t* c) { BrickCell(c); });
    Piece(sheet, 18, 1, 1, [](cairo_t* c) {
        BrickCell(c);
        TorchOnWall(c);
    });
    Piece(sheet, 19, 1, 1, [](cairo_t* c) {
        BrickCell(c);
        SnowTop(c, 7, false, false, 0.3);
    });
    Piece(sheet, 20, 1, 1, [](cairo_t* c) {
        BrickCell(c);
        // The wreath hangs from y = 1, so 6 units of ribbon show above the ring top at 7; its bow
        // tails reach 28.5, inside the cell.
        Wreath(c, 16, 15, 8, 1);
    });
    Piece(sheet, 21, 3, 2, DarkArch);
    Piece(sheet, 26, 4, 3, Cabin);
    Piece(sheet, 33, 1, 1, [](cairo_t* c) { BrickTexture(c, kDarkBrick, kDarkMortar); });
    Piece(sheet, 34, 1, 1, [](cairo_t* c) {
        BrickTexture(c, kDarkBrick, kDarkMortar);
        TorchOnWall(c);
    });
    Piece(sheet, 35, 1, 1, LitWindowWall);
    Piece(sheet, 36, 1, 1, BarredWindowWall);
    Piece(sheet, 54, 1, 2, StreetLamp);
    Piece(sheet, 55, 1, 1, Signpost);
    Piece(sheet, 71, 1, 1, LogPile);
    // Left end, inner and right end of the fence; side by side they make one fence whose rails
    // overlap at the joins.
    Piece(sheet, 74, 1, 1, [](cairo_t* c) { Fence(c, true, false); });
    Piece(sheet, 75, 1, 1, [](cairo_t* c) { Fence(c, false, false); });
    Piece(sheet, 76, 1, 1, [](cairo_t* c) { Fence(c, false, true); });
    Piece(sheet, 77, 1, 1, Mailbox);
}
