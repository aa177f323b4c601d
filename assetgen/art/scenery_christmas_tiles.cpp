// The Christmas scenery: the snowman, the decorated tree, bells and bows, the
// sled and the sleigh, lanterns and candles, strings of lights, bunting and
// garlands, the moon, a gold star, a snowflake and a stocking.
#include "tile_families.h"

#include <tuple>
#include <vector>

namespace {

// Shades the ball from a highlight placed 0.4 r left and 0.45 r up from the centre, so every size
// of ball is lit from the same side. The fill keeps the path, so the outline follows the same
// circle.
void SnowBall(cairo_t* cr, double x, double y, double r) {
    Circle(cr, x, y, r);
    Radial(cr, x - r * 0.4, y - r * 0.45, r * 0.1, x, y, r,
           {{0, kWhite}, {0.5, kSnow}, {1, Mix(kSnow, kSnowShadow, 0.85)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.5);
}

// A red scarf with gold stripes, one end hanging down.
void SnowmanScarf(cairo_t* cr) {
    // The band is a closed strip between two near-parallel curves about 3 units apart, wrapping
    // the neck where the head ball meets the body ball.
    cairo_new_path(cr);
    cairo_move_to(cr, 24.5, 22.5);
    cairo_curve_to(cr, 28, 25.5, 36, 25.5, 39.5, 22.5);
    cairo_line_to(cr, 40, 25.5);
    cairo_curve_to(cr, 36, 28.5, 28, 28.5, 24, 25.5);
    cairo_close_path(cr);
    Linear(cr, 0, 22, 0, 29, {{0, Lighten(kRed, 0.15)}, {1, kRed}});
    cairo_fill_preserve(cr);
    Stroke(cr, kDarkRed, 1.1);
    // The hanging end is a separate quad drawn after the band, so it covers the band where the two
    // overlap.
    cairo_new_path(cr);
    cairo_move_to(cr, 35, 26);
    cairo_line_to(cr, 39.5, 36);
    cairo_line_to(cr, 35.5, 37);
    cairo_line_to(cr, 32.5, 27);
    cairo_close_path(cr);
    Linear(cr, 32, 0, 40, 0, {{0, kRed}, {1, Shade(kRed, 0.85)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kDarkRed, 1.1);
    // Two short strokes across the hanging end make the gold stripes. They run slightly uphill to
    // follow the end's slant.
    cairo_move_to(cr, 34.2, 30.5);
    cairo_line_to(cr, 37.8, 29.6);
    cairo_move_to(cr, 35.2, 33.5);
    cairo_line_to(cr, 38.8, 32.6);
    Stroke(cr, kGold, 1.2);
}

// Coal eyes, a carrot nose, a coal smile and coal buttons.
void SnowmanFace(cairo_t* cr) {
    Rgb coal = Col(52, 52, 66);
    // Both eyes sit at y 14, 3 units either side of the head's centre line at x 32.
    for (double x : {29.0, 35.0}) {
        Circle(cr, x, 14, 1.25);
        Fill(cr, coal);
    }
    // The nose is a triangle pointing right from the face's centre, shaded from orange at its root
    // to a darker orange at the tip.
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 15.6);
    cairo_line_to(cr, 40.5, 17.8);
    cairo_line_to(cr, 32, 18.8);
    cairo_close_path(cr);
    Linear(cr, 32, 0, 40, 0, {{0, Col(250, 150, 50)}, {1, Col(225, 105, 30)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Col(180, 80, 20), 0.9);
    // Five coal dots lie along a lower arc. The angles run from 0.2 pi to 0.8 pi, where the sine
    // is positive, so in cairo's downward y the dots lie below (31.5, 17.5). For example, i = 2
    // gives 0.5 pi and a dot at (31.5, 20.7), the lowest point of the smile.
    for (int i = 0; i < 5; ++i) {
        double a = kPi * (0.2 + 0.15 * i);
        Circle(cr, 32 + std::cos(a) * 4.2 - 0.5, 17.5 + std::sin(a) * 3.2, 0.65);
        Fill(cr, coal);
    }
    // These are the buttons: two on the middle ball (30.5, 35.5) and two on the bottom ball (46,
    // 52).
    for (double y : {30.5, 35.5, 46.0, 52.0}) {
        Circle(cr, 32, y, 1.3);
        Fill(cr, coal);
    }
}

// A top hat with a holly sprig.
void SnowmanHat(cairo_t* cr) {
    // The crown is drawn before the brim, so the brim ellipse covers its lower edge. The red band
    // is a plain rectangle laid over the crown.
    RoundRect(cr, 25.5, 0.8, 38.5, 9.5, 1.5);
    Linear(cr, 25, 0, 39, 0, {{0, Col(85, 85, 110)}, {1, Col(42, 42, 58)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Col(30, 30, 44), 1.0);
    cairo_rectangle(cr, 25.5, 6, 13, 2.4);
    Fill(cr, kRed);
    Ellipse(cr, 32, 9.6, 10.5, 2.0);
    Linear(cr, 21, 0, 43, 0, {{0, Col(85, 85, 110)}, {1, Col(42, 42, 58)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Col(30, 30, 44), 1.0);
    // The holly and berry sit over the band on the hat's left side.
    Holly(cr, 27.5, 6.2, 5.5, 2.8, -0.5);
    Berry(cr, 29.5, 6.0, 1.2);
}

// A little snow heaped round the base.
void SnowmanFootSnow(cairo_t* cr) {
    // The mound runs from x 14 to 50 and its bottom edge is at 64.5, just past the piece's 64-unit
    // height, so no gap shows at the base.
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 64.5);
    cairo_curve_to(cr, 16, 58.5, 24, 59.5, 32, 60.5);
    cairo_curve_to(cr, 40, 59.5, 48, 58.5, 50, 64.5);
    cairo_close_path(cr);
    SnowFillSource(cr, 58, 64);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.3);
}

// The snowman, 64 x 64: arms behind three snowballs, then what he wears.
void Snowman(cairo_t* cr) {
    // arms behind the body
    for (int s : {-1, 1}) {
        // The sign s mirrors each arm. Each arm is a main branch from the body out to the hand
        // plus two twigs, all stroked wide and dark. Then only the main branch is traced again,
        // thin and in wood colour, as a highlight.
        cairo_new_path(cr);
        cairo_move_to(cr, 32 + s * 8, 31);
        cairo_line_to(cr, 32 + s * 22, 21);
        cairo_move_to(cr, 32 + s * 17.5, 24.5);
        cairo_line_to(cr, 32 + s * 19, 18.5);
        cairo_move_to(cr, 32 + s * 20, 22.5);
        cairo_line_to(cr, 32 + s * 25.5, 22);
        Stroke(cr, Shade(kWood, 0.6), 2.8);
        cairo_move_to(cr, 32 + s * 8, 31);
        cairo_line_to(cr, 32 + s * 22, 21);
        Stroke(cr, kWood, 1.3);
    }
    // The balls go from bottom to top, so each smaller ball overlaps the one beneath it. Scarf,
    // face and hat follow so they lie over the balls, and the foot snow comes last to hide the
    // bottom ball's base.
    SnowBall(cr, 32, 50, 13.2);
    SnowBall(cr, 32, 32, 10.5);
    SnowBall(cr, 32, 16, 8.2);
    SnowmanScarf(cr);
    SnowmanFace(cr);
    SnowmanHat(cr);
    SnowmanFootSnow(cr);
}

// The white dot sits up-left of the centre, scaled by r, matching the bright point of the radial
// gradient.
void Bauble(cairo_t* cr, double x, double y, Rgb c, double r = 2.4) {
    Circle(cr, x, y, r);
    Radial(cr, x - r * 0.4, y - r * 0.4, 0, x, y, r, {{0, Lighten(c, 0.6)}, {0.5, c}, {1, Shade(c, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(c, 0.5), 0.8);
    Circle(cr, x - r * 0.35, y - r * 0.4, r * 0.28);
    Fill(cr, kWhite, 0.95);
}

// Builds 2 x points vertices that alternate between the outer radius ro (even i) and the inner
// radius ri (odd i), each pi / points apart. With 5 points that is 10 vertices 36 degrees apart.
// The default rot of -pi/2 puts the first outer point straight up in cairo's downward y.
void StarShape(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rot = -kPi / 2) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = rot + i * kPi / points;
        double r = i % 2 ? ri : ro;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void GoldStar(cairo_t* cr, double cx, double cy, double r) {
    // The inner radius of 0.45 r sets how deep the notches between the points are.
    StarShape(cr, cx, cy, r, r * 0.45, 5);
    Radial(cr, cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r,
           {{0, Lighten(kGold, 0.6)}, {0.6, kGold}, {1, Mix(kGold, kGoldDark, 0.5)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldDark, 1.2);
}

// The tub comes first and the tree second, so the lowest tier overlaps the tub's gold rim.
// Garlands, baubles and finally the star lie on top of the fir.
void ChristmasTree(cairo_t* cr) {  // 64 x 96
    // red tub
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 82);
    cairo_line_to(cr, 42, 82);
    cairo_line_to(cr, 39, 95.5);
    cairo_line_to(cr, 25, 95.5);
    cairo_close_path(cr);
    Linear(cr, 22, 0, 42, 0, {{0, Lighten(kRed, 0.2)}, {0.5, kRed}, {1, kDarkRed}});
    cairo_fill_preserve(cr);
    Stroke(cr, kDarkRed, 1.3);
    RoundRect(cr, 21, 81, 43, 85, 1.5);
    Linear(cr, 0, 81, 0, 85, {{0, Lighten(kGold, 0.3)}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kGoldDark, 0.8), 1.0);
    // The snow amount here is 0.2, less than the 0.42 the plain firs use, so less of each tier
    // turns white and the decorations stay on green.
    Fir(cr, 32, {{9, 38, 13.5}, {24, 60, 21}, {41, 83, 29.5}}, 0.2, Col(35, 130, 75));
    // garlands swinging across the tiers
    cairo_new_path(cr);
    // Each garland curve is traced twice: a wide dark stroke first, then a narrow gold one over
    // the same curves, so the gold shows with a dark edge.
    cairo_move_to(cr, 24, 31);
    cairo_curve_to(cr, 29, 36, 36, 35, 42, 30);
    cairo_move_to(cr, 16, 50);
    cairo_curve_to(cr, 25, 57, 38, 56, 48, 48);
    cairo_move_to(cr, 9, 71);
    cairo_curve_to(cr, 22, 80, 42, 79, 56, 68);
    Stroke(cr, kGoldDark, 2.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 31);
    cairo_curve_to(cr, 29, 36, 36, 35, 42, 30);
    cairo_move_to(cr, 16, 50);
    cairo_curve_to(cr, 25, 57, 38, 56, 48, 48);
    cairo_move_to(cr, 9, 71);
    cairo_curve_to(cr, 22, 80, 42, 79, 56, 68);
    Stroke(cr, kGold, 1.2);
    // The baubles alternate three colours across the tiers. The last one uses radius 2.2 instead
    // of the default 2.4.
    Bauble(cr, 30, 25, kRed);
    Bauble(cr, 37, 42, kIceMid);
    Bauble(cr, 22, 44, kGold);
    Bauble(cr, 43, 58, kRed);
    Bauble(cr, 27, 62, kIceMid);
    Bauble(cr, 15, 66, kRed);
    Bauble(cr, 33, 70, kGold);
    Bauble(cr, 50, 76, kGold);
    Bauble(cr, 20, 79, kIceMid, 2.2);
    // The star is centred at y 8 with radius 7.5, over the tip of the top tier.
    GoldStar(cr, 32, 8, 7.5);
}

// Draws in a local frame moved to (x, y) and turned by angle. The save and restore keep that
// transform from affecting later drawing.
void Bell(cairo_t* cr, double x, double y, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // The clapper is drawn before the body, so only its lower part shows below the rim.
    Circle(cr, 0, 7.3, 1.6);
    Fill(cr, kGoldDark);
    cairo_new_path(cr);
    cairo_move_to(cr, -5.2, 6);
    cairo_curve_to(cr, -3.8, 4.5, -4.5, -5, 0, -5);
    cairo_curve_to(cr, 4.5, -5, 3.8, 4.5, 5.2, 6);
    cairo_curve_to(cr, 2, 7.3, -2, 7.3, -5.2, 6);
    cairo_close_path(cr);
    Linear(cr, -5, -5, 5, 6, {{0, Lighten(kGold, 0.45)}, {0.5, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kGoldDark, 0.75), 1.0);
    // A short white streak down the left side serves as the shine.
    cairo_move_to(cr, -2, -2.5);
    cairo_curve_to(cr, -3, 0, -3, 2, -3.2, 4);
    Stroke(cr, kWhite, 1.0, 0.8);
    cairo_restore(cr);
}

// s scales every offset, so s = 2 gives a bow twice the size about the same centre. side mirrors
// each loop and tail to the left and right.
void Bow(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + side * 2 * s, cy - 4 * s, cx + side * 6.5 * s, cy - 4 * s, cx + side * 6 * s, cy);
        cairo_curve_to(cr, cx + side * 6.5 * s, cy + 3 * s, cx + side * 2 * s, cy + 2.5 * s, cx, cy);
        cairo_close_path(cr);
        Linear(cr, cx, cy - 4 * s, cx, cy + 3 * s, {{0, Lighten(c, 0.25)}, {1, Shade(c, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Shade(c, 0.6), 1.0);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 0.6 * s, cy + 0.5 * s);
        cairo_line_to(cr, cx + side * 3.2 * s, cy + 6.5 * s);
        cairo_line_to(cr, cx + side * 1.6 * s, cy + 6.2 * s);
        cairo_line_to(cr, cx, cy + 1 * s);
        cairo_close_path(cr);
        FillKeep(cr, Shade(c, 0.9));
        Stroke(cr, Shade(c, 0.6), 0.9);
    }
    // The knot is drawn after both loops and tails so it covers the point where they meet at (cx,
    // cy).
    Ellipse(cr, cx, cy, 1.6 * s, 1.8 * s);
    FillKeep(cr, c);
    Stroke(cr, Shade(c, 0.6), 0.9);
}

void Bells(cairo_t* cr) {
    cairo_new_path(cr);
    // The cord starts at y -1, above the tile's top edge, and splits at (16, 9) into two strands
    // that run down to the bells.
    cairo_move_to(cr, 16, -1);
    cairo_line_to(cr, 16, 8);
    cairo_move_to(cr, 16, 9);
    cairo_line_to(cr, 11.5, 16);
    cairo_move_to(cr, 16, 9);
    cairo_line_to(cr, 21, 15);
    Stroke(cr, kDarkRed, 1.6);
    // The two bells tilt in opposite directions so they swing apart. The bow at the split point is
    // drawn last to cover the joins of the strands.
    Bell(cr, 11, 21, 0.25);
    Bell(cr, 21.5, 20, -0.2);
    Holly(cr, 11, 7.5, 7, 3.4, -0.4);
    Holly(cr, 21, 7.5, 7, 3.4, 0.4);
    Bow(cr, 16, 9, 1.0, kRed);
}

void Snowballs(cairo_t* cr) {
    // The balls form a 3-2-1 pile, listed bottom row first, so each higher ball overlaps the two
    // below it.
    for (auto [x, y, r] : {std::tuple{7.5, 26.5, 5.2},
                           {16.5, 27.0, 5.2},
                           {25.0, 26.5, 5.2},
                           {12.0, 18.5, 4.8},
                           {21.0, 18.5, 4.8},
                           {16.5, 10.8, 4.5}})
        SnowBall(cr, x, y, r);
}

// The sled's runner, curled up at the front, and the two struts above it.
void SledRunnerPath(cairo_t* cr) {
    // The path starts fresh each time, so Sled can rebuild the runner for each of its two strokes.
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 27.5);
    cairo_line_to(cr, 24, 27.5);
    cairo_curve_to(cr, 29, 27.5, 31, 23, 29, 19.5);
    cairo_curve_to(cr, 28, 17.5, 25.5, 18.5, 26.5, 21);
    cairo_move_to(cr, 7, 22);
    cairo_line_to(cr, 7, 27.5);
    cairo_move_to(cr, 20, 22);
    cairo_line_to(cr, 20, 27.5);
}

void Sled(cairo_t* cr) {
    // A wide dark stroke goes first and a narrow gold stroke second over the same path, giving a
    // gold runner with a dark edge.
    SledRunnerPath(cr);
    Stroke(cr, Shade(kGoldDark, 0.7), 3.4);
    SledRunnerPath(cr);
    Stroke(cr, kGold, 1.6);
    // Three red slats sit side by side from x 2.5 to 23, each 6.5 wide, resting on the struts that
    // end at y 22.
    for (double x : {2.5, 9.5, 16.5}) {
        RoundRect(cr, x, 18.5, x + 6.5, 22.5, 1.2);
        Linear(cr, 0, 18, 0, 23, {{0, Lighten(kRed, 0.2)}, {1, Shade(kRed, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kDarkRed, 0.9);
    }
    // A snow line runs along the slats' top edge at y 18.5.
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 18.5);
    cairo_line_to(cr, 23, 18.5);
    Stroke(cr, kSnow, 1.5);
}

void GroundLantern(cairo_t* cr) {
    // The snow under the lantern is drawn first, so the lantern stands on it.
    SnowDrift(cr, 4, true, true, 4, 5);
    cairo_new_path(cr);
    // An arc from pi to tau is the upper half of the circle in cairo's downward y; it forms the
    // handle above the cap.
    cairo_arc(cr, 16, 9, 4, kPi, kTau);
    Stroke(cr, kStoneDark, 1.5);
    RoundRect(cr, 9.5, 11, 22.5, 14, 1);
    Fill(cr, kStoneDark);
    RoundRect(cr, 10.5, 13.5, 21.5, 27, 1);
    // The glass glows from a pale centre at (16, 20) out to warm orange at radius 8.
    Radial(cr, 16, 20, 0, 16, 20, 8, {{0, Col(255, 252, 215)}, {0.6, Col(255, 220, 110)}, {1, Col(245, 170, 55)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldDark, 1.4);
    // A vertical bar at x 16 splits the glass into two panes. The flame is drawn last, so it lies
    // over the bar.
    cairo_move_to(cr, 16, 14);
    cairo_line_to(cr, 16, 27);
    Stroke(cr, kGoldDark, 0.9);
    RoundRect(cr, 9, 26.5, 23, 29.5, 1);
    Fill(cr, kStoneDark);
    Flame(cr, 16, 23, 6, 4);
}

void Candles(cairo_t* cr) {
    // Each tuple gives the centre x, the top of the candle and its colour. Both candles end at y
    // 28, inside the holder that starts at y 27, so the red candle stands 4 units taller.
    for (auto [x, top, c] : {std::tuple{11.0, 12.0, kRed}, {21.0, 16.0, kSnow}}) {
        RoundRect(cr, x - 3, top, x + 3, 28, 1);
        Linear(cr, x - 3, 0, x + 3, 0, {{0, Lighten(c, 0.3)}, {0.5, c}, {1, Shade(c, 0.75)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Shade(c, 0.6), 1.0);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 1, top + 0.5);
        cairo_line_to(cr, x - 1, top + 4);
        Stroke(cr, Lighten(c, 0.5), 1.2);
        // The flame sits half a unit above the candle's top.
        Flame(cr, x, top - 0.5, 8, 4.5);
    }
    // The holder is drawn after the candles, so it covers their bottoms.
    RoundRect(cr, 4, 27, 28, 31, 2);
    Linear(cr, 0, 27, 0, 31, {{0, Lighten(kGold, 0.3)}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kGoldDark, 0.75), 1.0);
    Holly(cr, 6, 26, 7, 3.2, -0.3);
    Berry(cr, 8.5, 25.5, 1.4);
}

// A cord hung at both edges of the tile and sagging in between, so a row of
// these tiles makes one long string.
double CordSag(double x) {
    // The cord sags from 3.5 at x 0 to 9.5 at x 16 and back to 3.5 at x 32. Clamping holds any x
    // outside 0..32 at 3.5, so the cord stays level past the edges and neighbouring tiles meet at
    // the same height.
    return 3.5 + 6.0 * std::sin(kPi * std::clamp(x, 0.0, 32.0) / 32);
}

void Cord(cairo_t* cr, Rgb c) {
    cairo_new_path(cr);
    // The cord is traced one unit past each side of the tile, so it reaches both edges.
    TraceX(cr, -1, 33, CordSag);
    Stroke(cr, c, 1.4);
}

void LightString(cairo_t* cr) {
    Cord(cr, kFirDark);
    const Rgb colours[] = {kRed, kGold, kIceMid};
    int i = 0;
    // Three positions take the three colours in turn; i indexes the colours, so adding a position
    // needs another colour in the array.
    for (double x : {6.0, 16.0, 26.0}) {
        double y = CordSag(x);
        Rgb c = colours[i++];
        // The socket straddles the cord's height y at x. The bulb hangs below it, centred 6 units
        // lower.
        RoundRect(cr, x - 1.4, y - 0.5, x + 1.4, y + 2.5, 0.5);
        Fill(cr, kFirDark);
        Ellipse(cr, x, y + 6, 2.6, 3.8);
        Radial(cr, x - 0.8, y + 4.5, 0, x, y + 6, 4.2, {{0, Lighten(c, 0.75)}, {0.5, Lighten(c, 0.2)}, {1, c}});
        cairo_fill_preserve(cr);
        Stroke(cr, Shade(c, 0.6), 0.9);
    }
}

void Bunting(cairo_t* cr) {
    Cord(cr, Shade(kWood, 0.7));
    const Rgb colours[] = {kRed, Col(50, 150, 80), kGold};
    int i = 0;
    for (double x : {5.5, 16.0, 26.5}) {
        double y = CordSag(x);
        Rgb c = colours[i++];
        cairo_new_path(cr);
        // The pennant's two top corners take the cord's height at x - 4.5 and x + 4.5, so its top
        // edge follows the sag. The tip hangs 11 below the cord's height at x.
        cairo_move_to(cr, x - 4.5, CordSag(x - 4.5));
        cairo_line_to(cr, x + 4.5, CordSag(x + 4.5));
        cairo_line_to(cr, x, y + 11);
        cairo_close_path(cr);
        Linear(cr, x - 4, y, x + 4, y + 10, {{0, Lighten(c, 0.25)}, {1, Shade(c, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Shade(c, 0.6), 1.0);
    }
}

void Garland(cairo_t* cr) {
    std::vector<Blob> blobs;
    // Lumps are placed every 4 units from x -4 to 36, 11 in all, each 1.5 below the cord. They
    // reach past both edges so the foliage shows no gap where tiles join.
    for (double x = -4; x <= 36; x += 4) blobs.push_back({x, CordSag(x) + 1.5, 3.6, false});
    LeafMass(cr, blobs, kFir);
    // The berries and the bow sit 2.5 below the cord at their x, on top of the foliage.
    Berry(cr, 9, CordSag(9) + 2.5, 1.6);
    Berry(cr, 23, CordSag(23) + 2.5, 1.6);
    Bow(cr, 16, CordSag(16) + 2.5, 0.9, kRed);
}

// Draws back to front: runners, then the sack, then the body covering the sack's lower part, then
// the trim and snow.
void Sleigh(cairo_t* cr) {  // 64 x 32
    // runners
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, 5, 29);
        cairo_line_to(cr, 50, 29);
        cairo_curve_to(cr, 58, 29, 62, 24, 60, 19.5);
        cairo_curve_to(cr, 59, 16.5, 55, 17, 56, 20.5);
        cairo_move_to(cr, 14, 24);
        cairo_line_to(cr, 14, 29);
        cairo_move_to(cr, 42, 24);
        cairo_line_to(cr, 42, 29);
        if (pass == 0)
            Stroke(cr, Shade(kGoldDark, 0.7), 3.6);
        else
            Stroke(cr, kGold, 1.7);
    }
    // sack in the back
    cairo_new_path(cr);
    cairo_move_to(cr, 13, 15);
    cairo_curve_to(cr, 10, 8, 15, 3.5, 20, 4.5);
    cairo_curve_to(cr, 24, 2, 31, 5, 29, 15);
    cairo_close_path(cr);
    Linear(cr, 10, 3, 30, 15, {{0, Col(190, 150, 100)}, {1, Col(130, 95, 60)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Col(95, 65, 40), 1.2);
    // A red tie across the sack's neck.
    cairo_move_to(cr, 18, 5.5);
    cairo_line_to(cr, 22, 4.5);
    Stroke(cr, kRed, 1.6);
    // body
    cairo_new_path(cr);
    // The outline runs from the curled back at the left, along the seat at y 14.5, up to the
    // curled prow at the right, then down and back along the bottom at y 25.
    cairo_move_to(cr, 3, 11);
    cairo_curve_to(cr, 2.5, 6, 7, 5, 9, 8.5);
    cairo_line_to(cr, 11.5, 14.5);
    cairo_line_to(cr, 40, 14.5);
    cairo_curve_to(cr, 46, 14.5, 50, 9, 54, 8);
    cairo_curve_to(cr, 58.5, 7, 60.5, 11, 57, 12.5);
    cairo_curve_to(cr, 55, 19, 51, 25, 43, 25);
    cairo_line_to(cr, 10, 25);
    cairo_curve_to(cr, 5, 25, 3, 20, 3, 11);
    cairo_close_path(cr);
    Linear(cr, 0, 5, 0, 25, {{0, Lighten(kRed, 0.25)}, {0.5, kRed}, {1, kDarkRed}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kDarkRed, 0.8), 1.5);
    // A gold trim line follows the lower body and curls up at the prow.
    cairo_new_path(cr);
    cairo_move_to(cr, 7, 20.5);
    cairo_line_to(cr, 44, 20.5);
    cairo_curve_to(cr, 49, 20.5, 52, 16, 50.5, 13.5);
    cairo_curve_to(cr, 49.5, 12, 47.5, 13, 48, 14.5);
    Stroke(cr, kGold, 1.6);
    Circle(cr, 5.5, 9.5, 1.8);
    FillKeep(cr, kGold);
    Stroke(cr, kGoldDark, 0.8);
    // The snow line lies along the seat edge at y 14.8, just below the body's top at 14.5.
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 14.8);
    cairo_line_to(cr, 40, 14.8);
    Stroke(cr, kSnow, 1.6);
}

void Moon(cairo_t* cr) {
    // The disc is drawn into a group, and a second, offset disc is cleared out of it with the
    // CLEAR operator, leaving a crescent. The operator is set back to OVER before the pop so later
    // drawing composites normally.
    cairo_push_group(cr);
    Circle(cr, 15, 16, 11.5);
    Radial(cr, 11, 11, 0, 15, 16, 12, {{0, Col(255, 250, 220)}, {1, Col(240, 220, 150)}});
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Circle(cr, 21, 12.5, 10);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The group becomes the source and is painted once onto the tile.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_new_path(cr);
    // The outline follows the outer disc's arc forward and then the cut disc's arc backwards,
    // tracing the crescent's outer and inner edges as one closed shape.
    cairo_arc(cr, 15, 16, 11.5, 0.2, 1.62 * kPi + 0.35);
    cairo_arc_negative(cr, 21, 12.5, 10, 1.08 * kPi, 0.62 * kPi);
    cairo_close_path(cr);
    Stroke(cr, Col(200, 170, 90), 1.2);
    // Two small craters sit on the lit part.
    Circle(cr, 8.5, 19, 1.4);
    Circle(cr, 12, 24, 1.0);
    Fill(cr, Col(225, 200, 130));
}

void Snowflake(cairo_t* cr) {
    // Pass 0 strokes every arm wide in the mid ice colour; pass 1 strokes them narrow and pale
    // over the same path, giving pale arms with a darker edge.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (int i = 0; i < 6; ++i) {
            // There are six arms 60 degrees apart, the first pointing straight up at -pi/2. Each
            // arm runs 13 units from the centre (16, 16).
            double a = i * kPi / 3 - kPi / 2, c = std::cos(a), s = std::sin(a);
            cairo_move_to(cr, 16, 16);
            cairo_line_to(cr, 16 + 13 * c, 16 + 13 * s);
            // Each arm has two pairs of side branches: at 6 out they are 4 long, at 9.5 out they
            // are 3 long. Each branch is turned 0.8 radians to either side of the arm.
            for (double d : {6.0, 9.5}) {
                double l = d == 6.0 ? 4 : 3;
                for (int k : {-1, 1}) {
                    double b = a + k * 0.8;
                    cairo_move_to(cr, 16 + d * c, 16 + d * s);
                    cairo_line_to(cr, 16 + d * c + l * std::cos(b), 16 + d * s + l * std::sin(b));
                }
            }
        }
        if (pass == 0)
            Stroke(cr, kIceMid, 3.2);
        else
            Stroke(cr, Lighten(kIceLight, 0.6), 1.5);
    }
    // A centre disc covers the point where the arms meet.
    Circle(cr, 16, 16, 2.4);
    FillKeep(cr, kWhite);
    Stroke(cr, kIceMid, 1.0);
}

void Stocking(cairo_t* cr) {
    cairo_new_path(cr);
    // A short loop at the top for hanging.
    cairo_move_to(cr, 12, 0);
    cairo_line_to(cr, 14, 4);
    Stroke(cr, kGoldDark, 1.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 9.5, 8);
    cairo_line_to(cr, 9.5, 20);
    cairo_curve_to(cr, 9.5, 26, 12, 29, 18, 29);
    cairo_line_to(cr, 23, 29);
    cairo_curve_to(cr, 28, 29, 28, 22, 23.5, 21.5);
    cairo_line_to(cr, 19.5, 20.5);
    cairo_line_to(cr, 19.5, 8);
    cairo_close_path(cr);
    Linear(cr, 9, 8, 28, 29, {{0, Lighten(kRed, 0.25)}, {0.5, kRed}, {1, kDarkRed}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kDarkRed, 0.8), 1.3);
    // The toe patch is a snow-coloured shape laid over the toe, sharing the toe's outer curve.
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 28.7);
    cairo_curve_to(cr, 27.5, 29, 28, 22, 23.5, 21.5);
    cairo_curve_to(cr, 22, 24, 21, 26, 20, 28.7);
    cairo_close_path(cr);
    FillKeep(cr, kSnow);
    Stroke(cr, kSnowLine, 0.9);
    // The cuff is drawn after the body, so it covers the top opening.
    RoundRect(cr, 7.5, 3.5, 21.5, 9.5, 2.5);
    SnowFillSource(cr, 3, 10);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.1);
    Holly(cr, 18, 13, 6, 3, 0.5);
    Berry(cr, 15.5, 13.5, 1.4);
}

}  // namespace

// Rows 1 to 5, the festive pieces: the snowman (24), the decorated tree
// (56), and 80..96 from the bells to the stocking.
void DrawChristmasScenery(TileSheet& sheet) {
    Piece(sheet, 24, 2, 2, Snowman);
    Piece(sheet, 56, 2, 3, ChristmasTree);
    Piece(sheet, 80, 1, 1, Bells);
    Piece(sheet, 81, 1, 1, Snowballs);
    Piece(sheet, 82, 1, 1, Sled);
    Piece(sheet, 83, 1, 1, GroundLantern);
    Piece(sheet, 84, 1, 1, Candles);
    Piece(sheet, 85, 1, 1, LightString);
    Piece(sheet, 86, 1, 1, Bunting);
    Piece(sheet, 87, 1, 1, Garland);
    Piece(sheet, 90, 2, 1, Sleigh);
    Piece(sheet, 92, 1, 1, Moon);
    // These lambdas fix the star's centre and radius, and the bow's size and colour, for their
    // single tiles.
    Piece(sheet, 93, 1, 1, [](cairo_t* c) { GoldStar(c, 16, 17, 13); });
    Piece(sheet, 94, 1, 1, Snowflake);
    Piece(sheet, 95, 1, 1, [](cairo_t* c) { Bow(c, 16, 14, 2.0, kRed); });
    Piece(sheet, 96, 1, 1, Stocking);
}
