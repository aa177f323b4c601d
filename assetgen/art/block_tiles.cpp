// Blocks (codes 145..192), solid on every side: stone and earth, pipes,
// chimneys, chequers, red blocks, ice, the truck and steel; and their dimmer
// copies that stand behind the play (codes 209..224).
#include "tile_families.h"

#include <tuple>
#include <utility>

namespace {

// Stone fill with its texture inside Body; the snow cap is added only when the top side is set, so
// the side and plain variants stay bare.
void StoneWall(cairo_t* cr, Sides s) {
    Body(
        cr, s, Shade(kStoneDark, 0.85), [](cairo_t* c) { StoneTexture(c); }, 4);
    if (s.top) SnowTop(cr, 7, s.left, s.right, 0.4);
}

// Earth counterpart of StoneWall: EarthFill with a fixed brown, and SnowTop only when the top side
// is set.
void EarthBlock(cairo_t* cr, Sides s) {
    EarthFill(cr, s, Col(118, 76, 46));
    if (s.top) SnowTop(cr, 8.5, s.left, s.right, 1.7);
}

// Draws a 4 by 4 board of 8-unit squares inside Body, alternating a and b by the parity of column
// plus row: square (0, 0) takes a, (1, 0) and (0, 1) take b. The bevel lines then run round the
// whole 32-unit tile, white along the top and left, the edge colour darkened along the right and
// bottom. snow is a flag of its own, apart from s.top, so a chequer can carry snow with no side
// set.
void Chequer(cairo_t* cr, Rgb a, Rgb b, Rgb edge, Sides s, bool snow) {
    auto draw = [&](cairo_t* c) {
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                cairo_rectangle(c, i * 8, j * 8, 8, 8);
                Rgb col = (i + j) % 2 ? b : a;
                // Each square shades diagonally from 15% lighter at its top-left to 10% darker at
                // its bottom-right.
                Linear(c, i * 8, j * 8, i * 8 + 8, j * 8 + 8, {{0, Lighten(col, 0.15)}, {1, Shade(col, 0.9)}});
                cairo_fill(c);
            }
        // each tile a bevelled block: light top-left, shaded bottom-right
        cairo_move_to(c, 2, 30);
        cairo_line_to(c, 2, 2);
        cairo_line_to(c, 30, 2);
        Stroke(c, kWhite, 2.0, 0.45);
        cairo_move_to(c, 30, 2);
        cairo_line_to(c, 30, 30);
        cairo_line_to(c, 2, 30);
        Stroke(c, Shade(edge, 0.7), 2.0, 0.35);
    };
    Body(cr, s, edge, draw, 3);
    // With no side set the tile gets a thin border in the edge colour, placed half a unit in so
    // the 1-unit stroke lands from 0 to 32, inside the tile.
    if (!s.left && !s.right && !s.top && !s.bottom) {
        cairo_rectangle(cr, 0.5, 0.5, 31, 31);
        Stroke(cr, edge, 1.0, 0.9);
    }
    if (snow) SnowTop(cr, 5.5, s.left, s.right, 2.3);
}

// One routine for both sizes. A width over 40 picks the large look: bevel radius 6 instead of 4,
// inset 9 instead of 6, rivets 5 instead of 3.6 from the edges and a gold diamond in the centre.
// Only w decides, so the 64 by 32 background block (code 211) is large too; its diamond, radius 12
// about (32, 16), spans y 4 to 28 and fits the height.
void RedBlock(cairo_t* cr, double w, double h, Rgb base, bool snow) {
    Bevel(cr, 1, 1, w - 1, h - 1, w > 40 ? 6 : 4, base, 2.0);
    double in = w > 40 ? 9 : 6;
    // Inset panel: for w = 64, in = 9 gives a panel from 9 to 55, filled darker at its top-left
    // and lighter at its bottom-right, then outlined.
    RoundRect(cr, in, in, w - in, h - in, 3);
    Linear(cr, in, in, w - in, h - in, {{0, Shade(base, 0.85)}, {1, Lighten(base, 0.1)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(base, 0.6), 1.2);
    cairo_new_path(cr);
    // The highlight runs down the panel's right side and along its bottom, 0.8 outside the panel
    // edge.
    cairo_move_to(cr, w - in + 0.8, in + 2);
    cairo_line_to(cr, w - in + 0.8, h - in + 0.8);
    cairo_line_to(cr, in + 2, h - in + 0.8);
    Stroke(cr, kWhite, 1.0, 0.35);
    double st = w > 40 ? 5 : 3.6;
    // One gold rivet per corner, each st from its two edges.
    for (auto [x, y] : {std::pair{st, st}, {w - st, st}, {st, h - st}, {w - st, h - st}}) {
        Circle(cr, x, y, w > 40 ? 2.0 : 1.3);
        Radial(cr, x - 0.6, y - 0.6, 0, x, y, 2, {{0, Lighten(kGold, 0.5)}, {1, kGoldDark}});
        cairo_fill(cr);
    }
    if (w > 40) {
        // Large block only: a gold diamond with a smaller diamond in the block colour inside it,
        // each point pulled in by 5.
        double cx = w / 2, cy = h / 2, r = 12;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - r);
        cairo_line_to(cr, cx + r, cy);
        cairo_line_to(cr, cx, cy + r);
        cairo_line_to(cr, cx - r, cy);
        cairo_close_path(cr);
        Linear(cr, cx - r, cy - r, cx + r, cy + r, {{0, Lighten(kGold, 0.4)}, {1, kGoldDark}});
        cairo_fill_preserve(cr);
        Stroke(cr, Shade(kGoldDark, 0.8), 1.2);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - r + 5);
        cairo_line_to(cr, cx + r - 5, cy);
        cairo_line_to(cr, cx, cy + r - 5);
        cairo_line_to(cr, cx - r + 5, cy);
        cairo_close_path(cr);
        FillKeep(cr, base);
        Stroke(cr, Shade(kGoldDark, 0.8), 1.0);
    }
    if (snow) SnowTop(cr, 5.5, true, true, 1.1, 1, w - 1);
}

// Steel pipe shading across its width; symmetric, so the elbows join the
// straight pieces whichever way they turn.
void PipeStops(cairo_pattern_t* p, bool reversed) {
    // The stops mirror about 0.5: dark at 0 and 1, plain steel at 0.22 and 0.78, a bright band
    // from 0.45 to 0.55, so the middle of the pipe is brightest. reversed maps each position to 1
    // - at, e.g. 0.22 to 0.78.
    const Stop st[] = {{0, Shade(kSteel, 0.5)},     {0.22, kSteel}, {0.45, Lighten(kSteel, 0.55)},
                       {0.55, Lighten(kSteel, 0.55)}, {0.78, kSteel}, {1, Shade(kSteel, 0.5)}};
    for (const Stop& s : st) {
        double at = reversed ? 1 - s.at : s.at;
        cairo_pattern_add_color_stop_rgb(p, at, s.colour.r, s.colour.g, s.colour.b);
    }
}

// Outline colour shared by the pipes and flanges, the truck's bumper and hubs, and the steel
// block's rivets.
const Rgb kPipeEdge = Shade(kStoneDark, 0.8);

// Flange plate from (x, y) to (x + w, y + h). Its gradient runs along the long side: a tall 7 by
// 25 flange is shaded top to bottom, a wide 25 by 7 one left to right, matching the shading across
// the pipe it rings.
void Flange(cairo_t* cr, double x, double y, double w, double h) {
    RoundRect(cr, x, y, x + w, y + h, 1.2);
    cairo_pattern_t* p =
        w < h ? cairo_pattern_create_linear(0, y, 0, y + h) : cairo_pattern_create_linear(x, 0, x + w, 0);
    PipeStops(p, false);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill_preserve(cr);
    Stroke(cr, kPipeEdge, 1.1);
}

// Built horizontal, with the pipe body from y 6 to 26. For vertical, the translate by 32 and
// quarter turn map (x, y) to (32 - y, x), so the same drawing stands upright in the tile.
void PipeStraight(cairo_t* cr, bool vertical) {
    if (vertical) {
        cairo_translate(cr, 32, 0);
        cairo_rotate(cr, kPi / 2);
    }
    // The body runs from x -2 to 34, past both tile edges, and the flanges at -4 to 3 and 29 to 36
    // straddle the edges, so each tile holds half of each joint flange.
    cairo_rectangle(cr, -2, 6, 36, 20);
    cairo_pattern_t* p = vertical ? cairo_pattern_create_linear(0, 26, 0, 6) : cairo_pattern_create_linear(0, 6, 0, 26);
    PipeStops(p, false);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    cairo_move_to(cr, -2, 6);
    cairo_line_to(cr, 34, 6);
    cairo_move_to(cr, -2, 26);
    cairo_line_to(cr, 34, 26);
    Stroke(cr, kPipeEdge, 1.3);
    Flange(cr, -4, 3.5, 7, 25);
    Flange(cr, 29, 3.5, 7, 25);
    // Four bolt heads, at x 1.5 and 30.5 and y 7 and 25, gathered into one path and filled
    // together.
    for (double y : {7.0, 25.0}) {
        Circle(cr, 1.5, y, 0.9);
        Circle(cr, 30.5, y, 0.9);
    }
    Fill(cr, kStoneDark);
}

// Elbow joining two sides; (cx, cy) is the corner the pipe bends round.
void PipeElbow(cairo_t* cr, double cx, double cy) {
    // A ring from radius 6 to 26 about the corner. The inner circle is traced the other way round
    // with cairo_arc_negative, so under cairo's default winding fill rule it cuts a hole. At the
    // tile edge this gives the same 20-unit band as PipeStraight: for the corner (32, 32) the ring
    // crosses x = 32 from y 6 to y 26.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 26, 0, kTau);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, 6, kTau, 0);
    // The radial gradient runs across the ring's width, from radius 6 to 26, so the bend shades
    // like a cross-section of the straight pipe.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 6, cx, cy, 26);
    PipeStops(p, true);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    Circle(cr, cx, cy, 26);
    Circle(cr, cx, cy, 6);
    Stroke(cr, kPipeEdge, 1.3);
    // flanges where it meets the next pipe
    bool right = cx > 16, bottom = cy > 16;
    if (right)
        Flange(cr, 29, 3.5, 7, 25);
    else
        Flange(cr, -4, 3.5, 7, 25);
    if (bottom)
        Flange(cr, 3.5, 29, 25, 7);
    else
        Flange(cr, 3.5, -4, 25, 7);
}

// Turns the drawing about the tile centre (16, 16). Cairo turns positive angles clockwise on
// screen, so angle 0 has the mouth up, pi / 2 right, pi down and -pi / 2 left.
void PipeEnd(cairo_t* cr, double angle) {
    // drawn as a pipe coming in from the bottom with its open mouth at the top
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -16, -16);
    cairo_rectangle(cr, 6, 8, 20, 26);
    cairo_pattern_t* p = cairo_pattern_create_linear(6, 0, 26, 0);
    PipeStops(p, false);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    cairo_move_to(cr, 6, 8);
    cairo_line_to(cr, 6, 34);
    cairo_move_to(cr, 26, 8);
    cairo_line_to(cr, 26, 34);
    Stroke(cr, kPipeEdge, 1.3);
    // One flange straddles the bottom edge where the pipe joins the next tile, the other rims the
    // mouth; the dark ellipse over it is the opening.
    Flange(cr, 3.5, 29, 25, 7);
    Flange(cr, 3, 3.5, 26, 7);
    Ellipse(cr, 16, 5.5, 10, 2.2);
    Fill(cr, Col(40, 42, 55));
}

// The brick texture is clipped to the stack's 24-unit width. The top piece starts the clip at y 8
// under its stone cap; the plain piece starts at -1, past the tile's top edge. The save and
// restore drop the clip before the side lines are stroked.
void Chimney(cairo_t* cr, bool top) {
    cairo_save(cr);
    cairo_rectangle(cr, 4, top ? 8 : -1, 24, 34);
    cairo_clip(cr);
    BrickCell(cr);
    cairo_restore(cr);
    cairo_move_to(cr, 4, top ? 8 : -1);
    cairo_line_to(cr, 4, 33);
    cairo_move_to(cr, 28, top ? 8 : -1);
    cairo_line_to(cr, 28, 33);
    Stroke(cr, Shade(kBrick, 0.5), 1.6);
    // Only the top piece gets a stone cap, 1.5 to 30.5 across, wider than the stack at 4 to 28,
    // with snow laid over it.
    if (top) {
        RoundRect(cr, 1.5, 3, 30.5, 9.5, 1.5);
        Linear(cr, 0, 3, 0, 9.5, {{0, Lighten(kStone, 0.3)}, {1, Shade(kStone, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kStoneDark, 1.3);
        SnowTop(cr, 4.5, true, true, 0.5, 1, 31);
    }
}

void IceBlock(cairo_t* cr, Sides s) {
    auto glass = [&](cairo_t* c) {
        // Vertical gradient: 45% lighter ice at the top, kIceLight at a quarter, kIceMid at 0.7,
        // and a mix 35% toward kIceDark at the bottom. cairo_paint covers the whole current clip
        // rather than a path.
        Linear(c, 0, 0, 0, 32,
               {{0, Lighten(kIceLight, 0.45)}, {0.25, kIceLight}, {0.7, kIceMid}, {1, Mix(kIceMid, kIceDark, 0.35)}});
        cairo_paint(c);
        // Every x in the sheen bands and fractures is offset by the dx that WrappedX passes in.
        WrappedX([&](double dx) {
            // diagonal sheen bands
            cairo_new_path(c);
            cairo_move_to(c, dx + 4, 32);
            cairo_line_to(c, dx + 18, 0);
            cairo_line_to(c, dx + 23, 0);
            cairo_line_to(c, dx + 9, 32);
            cairo_close_path(c);
            SetColour(c, kWhite, 0.35);
            cairo_fill(c);
            cairo_new_path(c);
            cairo_move_to(c, dx + 13, 32);
            cairo_line_to(c, dx + 27, 0);
            cairo_line_to(c, dx + 29, 0);
            cairo_line_to(c, dx + 15, 32);
            cairo_close_path(c);
            SetColour(c, kWhite, 0.3);
            cairo_fill(c);
            // faint inner fractures
            cairo_new_path(c);
            cairo_move_to(c, dx + 6, 12);
            cairo_line_to(c, dx + 10, 17);
            cairo_line_to(c, dx + 9, 22);
            cairo_move_to(c, dx + 24, 18);
            cairo_line_to(c, dx + 27, 24);
            Stroke(c, Lighten(kIceLight, 0.5), 0.9, 0.8);
        });
        // the glassy top surface
        cairo_new_path(c);
        // The surface lines run from -4 to 36, past both tile edges.
        cairo_move_to(c, -4, 3);
        cairo_line_to(c, 36, 3);
        Stroke(c, kWhite, 1.6, 0.95);
        cairo_new_path(c);
        cairo_move_to(c, -4, 5.5);
        cairo_line_to(c, 36, 5.5);
        Stroke(c, kWhite, 0.9, 0.45);
    };
    Body(cr, s, kIceDark, glass, 5);
    // twinkles
    for (auto [x, y, r] : {std::tuple{s.left ? 8.0 : 6.0, 4.0, 3.2}, {22.0, 12.0, 2.2}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - r, y);
        cairo_line_to(cr, x + r, y);
        cairo_move_to(cr, x, y - r);
        cairo_line_to(cr, x, y + r);
        Stroke(cr, kWhite, 1.1);
        Circle(cr, x, y, 0.9);
        Fill(cr, kWhite);
    }
}

// The cab's two windows, with a shine across them.
void TruckWindows(cairo_t* cr) {
    RoundRect(cr, 6, 9, 33, 26, 2.5);
    Linear(cr, 6, 9, 33, 26, {{0, Lighten(kIceLight, 0.5)}, {0.6, kIceLight}, {1, kIceMid}});
    cairo_fill_preserve(cr);
    Stroke(cr, kDarkRed, 1.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 37, 9);
    cairo_line_to(cr, 47.5, 9);
    cairo_line_to(cr, 53, 26);
    cairo_line_to(cr, 37, 26);
    cairo_close_path(cr);
    Linear(cr, 37, 9, 53, 26, {{0, Lighten(kIceLight, 0.5)}, {0.6, kIceLight}, {1, kIceMid}});
    cairo_fill_preserve(cr);
    Stroke(cr, kDarkRed, 1.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 24);
    cairo_line_to(cr, 18, 11);
    cairo_move_to(cr, 15, 24);
    cairo_line_to(cr, 21, 14);
    cairo_move_to(cr, 40, 24);
    cairo_line_to(cr, 45, 12);
    Stroke(cr, kWhite, 1.4, 0.75);
}

// The door seam, the handle and a gold stripe.
void TruckTrim(cairo_t* cr) {
    cairo_move_to(cr, 35, 6);
    cairo_line_to(cr, 35, 46);
    Stroke(cr, Shade(kRed, 0.7), 1.0);
    RoundRect(cr, 27, 30, 32, 32, 1);
    Fill(cr, kGold);
    cairo_move_to(cr, 2, 37);
    cairo_line_to(cr, 62, 37);
    Stroke(cr, kGold, 2.0);
}

// The lamp, grille and bumper at the front.
void TruckFront(cairo_t* cr) {
    RoundRect(cr, 57.5, 29.5, 63.5, 35.5, 2);
    Radial(cr, 60, 32, 0, 60.5, 32.5, 4, {{0, Col(255, 252, 215)}, {1, kGold}});
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldDark, 1.0);
    for (double y : {40.5, 43.5, 46.5}) {
        cairo_move_to(cr, 55, y);
        cairo_line_to(cr, 63, y);
    }
    Stroke(cr, Shade(kSteel, 0.7), 1.8);
    RoundRect(cr, 38, 50, 64.5, 55.5, 2);
    Linear(cr, 0, 50, 0, 55.5, {{0, Lighten(kSteel, 0.5)}, {1, Shade(kSteel, 0.6)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kPipeEdge, 1.1);
}

// The wheels in their arches.
void TruckWheels(cairo_t* cr) {
    // Wheels at x 15 and 47. Each starts with a dark upper half-disc of radius 11 (angles pi to
    // tau, above y 53) as the arch, then the tyre of radius 9.5 and a steel hub of radius 4.2.
    for (double wx : {15.0, 47.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, wx, 53, 11, kPi, kTau);
        cairo_close_path(cr);
        Fill(cr, Col(60, 20, 28));
        Circle(cr, wx, 53.5, 9.5);
        Radial(cr, wx - 2, 51, 1, wx, 53.5, 9.5, {{0, Col(90, 90, 105)}, {1, Col(38, 38, 48)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Col(25, 25, 34), 1.2);
        Circle(cr, wx, 53.5, 4.2);
        Radial(cr, wx - 1, 52.5, 0, wx, 53.5, 4.2, {{0, Lighten(kSteel, 0.6)}, {1, Shade(kSteel, 0.7)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kPipeEdge, 0.9);
    }
}

// Snow on the cab roof.
void TruckRoofSnow(cairo_t* cr) {
    // A closed snow shape. The upper edge comes over the cab from (0.5, 8) to (53.5, 8), waving by
    // 0.5 between x 10 and 44. The second TraceX call goes from 53.5 back to 0.5 to form the lower
    // edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.5, 8);
    cairo_curve_to(cr, 0, 2, 4, 1, 10, 1.2);
    TraceX(cr, 10, 44, [](double x) { return 1.0 + 0.5 * std::sin(x * 0.5); });
    cairo_curve_to(cr, 49, 1, 53, 3, 53.5, 8);
    TraceX(cr, 53.5, 0.5, [](double x) { return 6.5 + 1.2 * std::sin(x * 0.6) + 2.5 * PeriodicBump(x, 12, 1.5); });
    cairo_close_path(cr);
    SnowFillSource(cr, 0, 8);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.3);
}

// The front of Santa's red truck, 64 x 64, facing right: the body, then
// what is on it.
void Truck(cairo_t* cr) {
    // Body outline: the roof from (1, 6) to (44, 4), a curved slope down to the bonnet at x 60,
    // and a flat bottom at y 52, shaded lighter at the top and darker at the bottom. The parts
    // after it are drawn in order, so the wheel arches cover the body's lower edge and the roof
    // snow covers everything beneath it.
    cairo_new_path(cr);
    cairo_move_to(cr, 1, 6);
    cairo_line_to(cr, 44, 4);
    cairo_curve_to(cr, 50, 4, 52, 6, 54, 10);
    cairo_line_to(cr, 60, 27);
    cairo_curve_to(cr, 63, 28, 63, 30, 63, 33);
    cairo_line_to(cr, 63, 52);
    cairo_line_to(cr, 1, 52);
    cairo_close_path(cr);
    Linear(cr, 0, 4, 0, 52, {{0, Lighten(kRed, 0.2)}, {0.45, kRed}, {1, Shade(kRed, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kDarkRed, 1.8);
    TruckWindows(cr);
    TruckTrim(cr);
    TruckFront(cr);
    TruckWheels(cr);
    TruckRoofSnow(cr);
}

// Bevelled steel plate with a rivet 4 units in from each corner and a faint diagonal glint from
// (8, 24) to (24, 8); snow is only a flag here and passes true for both side flags.
void SteelBlock(cairo_t* cr, bool snow) {
    Bevel(cr, 1, 1, 31, 31, 3, Col(125, 135, 155), 2.0);
    for (auto [x, y] : {std::pair{5.0, 5.0}, {27.0, 5.0}, {5.0, 27.0}, {27.0, 27.0}}) {
        Circle(cr, x, y, 1.6);
        Radial(cr, x - 0.5, y - 0.5, 0, x, y, 1.6, {{0, Lighten(kSteel, 0.6)}, {1, Shade(kSteel, 0.6)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kPipeEdge, 0.7);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 24);
    cairo_line_to(cr, 24, 8);
    Stroke(cr, kWhite, 1.5, 0.3);
    if (snow) SnowTop(cr, 5, true, true, 2.6);
}

// Background blocks (row 13) are drawn a little dimmer and cooler than the
// solid ones, so players can learn which blocks they can stand on.
Rgb Far(Rgb c) {
    // Example: kRed, Col(205, 35, 45), becomes about Col(178, 59, 83), since each channel moves
    // 32% of the way to the grey-violet.
    return Mix(c, Col(120, 110, 165), 0.32);
}

}  // namespace

// Rows 9 to 11.
void DrawBlockTiles(TileSheet& sheet) {
    // Codes run 16 to a row, 145 to 160 on row 9. A piece wider or taller than one cell covers the
    // codes to its right and below it: the 2 by 2 red block at 163 also takes 164, 179 and 180,
    // and the truck at 170 takes 171, 186 and 187, which is why those codes get no piece here.
    Piece(sheet, 145, 1, 1, [](cairo_t* c) { StoneWall(c, kNoSides); });
    Piece(sheet, 146, 1, 1, [](cairo_t* c) { StoneWall(c, kTopLeft); });
    Piece(sheet, 147, 1, 1, [](cairo_t* c) { StoneWall(c, kTop); });
    Piece(sheet, 148, 1, 1, [](cairo_t* c) { StoneWall(c, kTopRight); });
    Piece(sheet, 149, 1, 1, [](cairo_t* c) { EarthBlock(c, kNoSides); });
    Piece(sheet, 150, 1, 1, [](cairo_t* c) { EarthBlock(c, kTopLeft); });
    Piece(sheet, 151, 1, 1, [](cairo_t* c) { EarthBlock(c, kTop); });
    Piece(sheet, 152, 1, 1, [](cairo_t* c) { EarthBlock(c, kTopRight); });
    Piece(sheet, 153, 1, 1, [](cairo_t* c) { PipeStraight(c, false); });
    Piece(sheet, 154, 1, 1, [](cairo_t* c) { PipeStraight(c, true); });
    Piece(sheet, 155, 1, 1, [](cairo_t* c) { PipeElbow(c, 32, 32); });
    Piece(sheet, 156, 1, 1, [](cairo_t* c) { PipeElbow(c, 0, 32); });
    Piece(sheet, 157, 1, 1, [](cairo_t* c) { PipeElbow(c, 32, 0); });
    Piece(sheet, 158, 1, 1, [](cairo_t* c) { PipeElbow(c, 0, 0); });
    // Pipe mouth facing up with snow on it; the snow's 3 to 29 span matches the mouth flange,
    // which runs from x 3 to 29.
    Piece(sheet, 159, 1, 1, [](cairo_t* c) {
        PipeEnd(c, 0);
        SnowTop(c, 3.5, true, true, 1.0, 3, 29);
    });
    Piece(sheet, 160, 1, 1, [](cairo_t* c) { StoneWall(c, kAll); });
    Piece(sheet, 161, 1, 1, [](cairo_t* c) { Chequer(c, kIceMid, kSnow, kIceDark, kNoSides, false); });
    Piece(sheet, 162, 1, 1, [](cairo_t* c) { Chequer(c, kIceMid, kSnow, kIceDark, kNoSides, true); });
    Piece(sheet, 163, 2, 2, [](cairo_t* c) { RedBlock(c, 64, 64, kRed, false); });
    Piece(sheet, 165, 1, 1, [](cairo_t* c) { RedBlock(c, 32, 32, kRed, false); });
    Piece(sheet, 166, 1, 1, [](cairo_t* c) { Chimney(c, true); });
    Piece(sheet, 167, 1, 1, [](cairo_t* c) { IceBlock(c, kTopLeft); });
    Piece(sheet, 168, 1, 1, [](cairo_t* c) { IceBlock(c, kTop); });
    Piece(sheet, 169, 1, 1, [](cairo_t* c) { IceBlock(c, kTopRight); });
    Piece(sheet, 170, 2, 2, Truck);
    Piece(sheet, 172, 1, 1, [](cairo_t* c) { StoneWall(c, kLeft); });
    Piece(sheet, 173, 1, 1, [](cairo_t* c) { StoneWall(c, kRight); });
    Piece(sheet, 174, 1, 1, [](cairo_t* c) { EarthBlock(c, kLeft); });
    Piece(sheet, 175, 1, 1, [](cairo_t* c) { EarthBlock(c, kRight); });
    Piece(sheet, 176, 1, 1, [](cairo_t* c) { PipeEnd(c, -kPi / 2); });
    Piece(sheet, 177, 1, 1, [](cairo_t* c) { Chequer(c, kIceMid, kSnow, kIceDark, kAll, false); });
    Piece(sheet, 178, 1, 1, [](cairo_t* c) { RedBlock(c, 32, 32, kRed, true); });
    Piece(sheet, 181, 1, 1, [](cairo_t* c) { Chequer(c, kIceMid, kSnow, kIceDark, kAll, true); });
    Piece(sheet, 182, 1, 1, [](cairo_t* c) { Chimney(c, false); });
    Piece(sheet, 183, 1, 1, [](cairo_t* c) { SteelBlock(c, false); });
    Piece(sheet, 184, 1, 1, [](cairo_t* c) { EarthBlock(c, kAll); });
    // The same Body call as StoneWall, but with no SnowTop step, whatever the sides.
    Piece(sheet, 185, 1, 1, [](cairo_t* c) {
        Body(
            c, kAll, Shade(kStoneDark, 0.85), [](cairo_t* t) { StoneTexture(t); }, 4);
    });
    Piece(sheet, 188, 1, 1, [](cairo_t* c) { PipeEnd(c, kPi / 2); });
    Piece(sheet, 189, 1, 1, [](cairo_t* c) { PipeEnd(c, kPi); });
    Piece(sheet, 190, 1, 1, [](cairo_t* c) { SteelBlock(c, true); });
    Piece(sheet, 191, 1, 1, [](cairo_t* c) { StoneWall(c, {true, true, false, false}); });
    Piece(sheet, 192, 1, 1, [](cairo_t* c) { StoneWall(c, {true, true, true, false}); });
}

// Row 13: dimmer copies of the chequers and red blocks.
void DrawBackgroundTiles(TileSheet& sheet) {
    // Far is applied to every colour, the edge colour included, so bevel lines and borders dim
    // with the fill. The 2 by 1 red block at 211 also covers 212.
    Piece(sheet, 209, 1, 1, [](cairo_t* c) { Chequer(c, Far(kIceMid), Far(kSnow), Far(kIceDark), kNoSides, false); });
    Piece(sheet, 210, 1, 1, [](cairo_t* c) { Chequer(c, Far(kRed), Far(kSnow), Far(kDarkRed), kNoSides, false); });
    Piece(sheet, 211, 2, 1, [](cairo_t* c) { RedBlock(c, 64, 32, Far(kRed), false); });
    Piece(sheet, 213, 1, 1, [](cairo_t* c) { RedBlock(c, 32, 32, Far(kRed), false); });
    Piece(sheet, 214, 1, 1, [](cairo_t* c) { Chequer(c, Far(kIceMid), Far(kSnow), Far(kIceDark), kNoSides, true); });
    Piece(sheet, 215, 1, 1, [](cairo_t* c) { Chequer(c, Far(kRed), Far(kGold), Far(kDarkRed), kNoSides, false); });
    Piece(sheet, 216, 1, 1, [](cairo_t* c) { Chequer(c, Far(kFir), Far(kSnow), Far(kFirDark), kNoSides, false); });
    Piece(sheet, 217, 1, 1, [](cairo_t* c) { Chequer(c, Far(kIceMid), Far(kSnow), Far(kIceDark), kAll, false); });
    Piece(sheet, 218, 1, 1, [](cairo_t* c) { RedBlock(c, 32, 32, Far(kRed), true); });
}
