// Items and specials (codes 225..240): the four presents, the exit star,
// the split chequer, the flame bowls and the arched door; and the last row
// (241..255), the NOEL label and the cross, the markers left black.
#include "tile_families.h"

#include <utility>

namespace {

// Draws a wrapped box in a 0..32 cell in this order: body, then a wider lid overlapping its top,
// then ribbon, bow and shine, each layer painting over the last. box colours the paper and ribbon
// the band and bow; the outline colours are darker versions of each.
void Present(cairo_t* cr, Rgb box, Rgb ribbon) {
    Rgb boxEdge = Shade(box, 0.5), ribEdge = Shade(ribbon, 0.55);
    // body
    RoundRect(cr, 6, 15, 26, 29.5, 1.8);
    Linear(cr, 6, 15, 26, 29.5, {{0, Lighten(box, 0.15)}, {1, Shade(box, 0.78)}});
    cairo_fill_preserve(cr);
    Stroke(cr, boxEdge, 1.6);
    // lid
    RoundRect(cr, 4.5, 10.5, 27.5, 16.5, 1.8);
    Linear(cr, 4.5, 10.5, 27.5, 16.5, {{0, Lighten(box, 0.35)}, {1, box}});
    cairo_fill_preserve(cr);
    Stroke(cr, boxEdge, 1.6);
    // ribbon
    cairo_rectangle(cr, 14, 11.3, 4, 17.5);
    cairo_rectangle(cr, 6.8, 21, 18.4, 3.5);
    Linear(cr, 14, 0, 18, 0, {{0, Lighten(ribbon, 0.3)}, {1, Shade(ribbon, 0.85)}});
    cairo_fill(cr);
    // The ribbon's edge lines are laid as separate segments that stop at the crossing and at the
    // lid, so no outline runs through the square where the bands meet.
    cairo_move_to(cr, 14, 11.3);
    cairo_line_to(cr, 14, 21);
    cairo_move_to(cr, 18, 11.3);
    cairo_line_to(cr, 18, 21);
    cairo_move_to(cr, 14, 24.5);
    cairo_line_to(cr, 14, 28.8);
    cairo_move_to(cr, 18, 24.5);
    cairo_line_to(cr, 18, 28.8);
    cairo_move_to(cr, 6.8, 21);
    cairo_line_to(cr, 14, 21);
    cairo_move_to(cr, 18, 21);
    cairo_line_to(cr, 25.2, 21);
    cairo_move_to(cr, 6.8, 24.5);
    cairo_line_to(cr, 14, 24.5);
    cairo_move_to(cr, 18, 24.5);
    cairo_line_to(cr, 25.2, 24.5);
    Stroke(cr, ribEdge, 0.9);
    // bow
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 16, 10.5);
        cairo_curve_to(cr, 16 + s * 2, 3, 16 + s * 10, 1.5, 16 + s * 9, 7.5);
        cairo_curve_to(cr, 16 + s * 8.5, 10.5, 16 + s * 4, 11, 16, 10.5);
        cairo_close_path(cr);
        Linear(cr, 16, 2, 16, 11, {{0, Lighten(ribbon, 0.35)}, {1, Shade(ribbon, 0.85)}});
        cairo_fill_preserve(cr);
        Stroke(cr, ribEdge, 1.2);
        cairo_new_path(cr);
        cairo_move_to(cr, 16 + s * 2.5, 8.5);
        cairo_curve_to(cr, 16 + s * 4, 6, 16 + s * 6, 5.5, 16 + s * 6.5, 7);
        Stroke(cr, ribEdge, 0.9, 0.8);
    }
    // The knot comes after both loops so it covers the place where they meet.
    Ellipse(cr, 16, 10.2, 2.4, 2.0);
    FillKeep(cr, ribbon);
    Stroke(cr, ribEdge, 1.0);
    // shine
    cairo_new_path(cr);
    cairo_move_to(cr, 7, 14.5);
    cairo_line_to(cr, 7, 13);
    cairo_line_to(cr, 11, 13);
    Stroke(cr, kWhite, 1.2, 0.8);
    cairo_move_to(cr, 8.3, 18);
    cairo_line_to(cr, 8.3, 20);
    Stroke(cr, kWhite, 1.2, 0.6);
}

// The outline starts at the bottom tip (16, 29), climbs the left lobe to the notch at (16, 9) and
// comes down the right lobe. The gradient's inner circle sits at the upper left, so the heart is
// lightest there and darkest toward the lower right, with two white dots for the glint.
void Heart(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 16, 29);
    cairo_curve_to(cr, 7, 22.5, 2, 16.5, 3.5, 10.5);
    cairo_curve_to(cr, 5, 4.5, 12.5, 3.5, 16, 9);
    cairo_curve_to(cr, 19.5, 3.5, 27, 4.5, 28.5, 10.5);
    cairo_curve_to(cr, 30, 16.5, 25, 22.5, 16, 29);
    cairo_close_path(cr);
    Radial(cr, 10, 10, 1, 15, 15, 17, {{0, Col(250, 120, 125)}, {0.45, kRed}, {1, Col(150, 22, 32)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kDarkRed, 1.8);
    Ellipse(cr, 9.3, 10.5, 2.8, 1.6, -0.75);
    Fill(cr, kWhite, 0.95);
    Circle(cr, 12.3, 8.0, 0.9);
    Fill(cr, kWhite, 0.9);
}

void CandyCane(cairo_t* cr) {
    // The path is rebuilt for each stroke. It runs up from (20, 29) to (20, 11), arcs over the top
    // around (14, 11) with radius 6 and comes down to (8, 15.5).
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 20, 29);
        cairo_line_to(cr, 20, 11);
        cairo_arc_negative(cr, 14, 11, 6, 0, -kPi);
        cairo_line_to(cr, 8, 15.5);
    };
    path();
    // The wide dark stroke goes straight onto the tile. The 5.4-wide white stroke in the group
    // then leaves a 1.1-wide dark rim on each side once the group is painted over it.
    Stroke(cr, kDarkRed, 7.6);
    cairo_push_group(cr);
    path();
    Stroke(cr, kSnow, 5.4);
    // ATOP paints only where the group already holds the white stick, so the stripes and the
    // shading land inside the cane without a clip.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    // Each stripe is a 2.6-wide band rising at 45 degrees across the whole cell; k from -40 to 44
    // in steps of 6 gives 15 bands, reaching both diagonal corners.
    for (double k = -40; k < 50; k += 6) {
        cairo_new_path(cr);
        cairo_move_to(cr, k, 34);
        cairo_line_to(cr, k + 34, 0);
        cairo_line_to(cr, k + 36.6, 0);
        cairo_line_to(cr, k + 2.6, 34);
        cairo_close_path(cr);
        Fill(cr, kRed);
    }
    // round shading: dark on the right of the stick, a shine on the left
    cairo_new_path(cr);
    cairo_move_to(cr, 21.6, 29);
    cairo_line_to(cr, 21.6, 11);
    Stroke(cr, Shade(kDarkRed, 0.9), 1.6, 0.35);
    cairo_new_path(cr);
    cairo_move_to(cr, 18.6, 28);
    cairo_line_to(cr, 18.6, 11);
    cairo_arc_negative(cr, 14, 11, 4.6, 0, -kPi * 0.7);
    Stroke(cr, kWhite, 1.1, 0.7);
    // Only now is the striped stick composited onto the tile, over the dark outline.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void ExitStar(cairo_t* cr) {
    const double cx = 16, cy = 16;
    // star draws a four-pointed star with tips at radius ro straight up, right, down and left.
    // Between each pair of tips a curve runs with both control points at radius waist, 0.3 radians
    // either side of the diagonal, pinching the sides inward.
    auto star = [&](double ro, double waist) {
        cairo_new_path(cr);
        for (int i = 0; i < 4; ++i) {
            double a = -kPi / 2 + i * kPi / 2, b = a + kPi / 2, m = a + kPi / 4;
            if (i == 0) cairo_move_to(cr, cx + ro * std::cos(a), cy + ro * std::sin(a));
            cairo_curve_to(cr, cx + waist * std::cos(m - 0.3), cy + waist * std::sin(m - 0.3),
                           cx + waist * std::cos(m + 0.3), cy + waist * std::sin(m + 0.3), cx + ro * std::cos(b),
                           cy + ro * std::sin(b));
        }
        cairo_close_path(cr);
    };
    // small twinkles in the corners
    for (int i = 0; i < 4; ++i) {
        double a = kPi / 4 + i * kPi / 2;
        double x = cx + 11 * std::cos(a), y = cy + 11 * std::sin(a);
        Circle(cr, x, y, 1.4);
        FillKeep(cr, Col(255, 245, 200));
        Stroke(cr, Col(205, 170, 80), 0.8);
    }
    star(15, 4.5);
    Radial(cr, cx - 2, cy - 2, 0.5, cx, cy, 14,
           {{0, kWhite}, {0.25, Col(255, 255, 245)}, {0.6, Col(235, 245, 255)}, {1, Col(200, 225, 250)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Col(95, 135, 205), 1.7);
    // A smaller star of radius 7 and waist 2.5 fills the centre with a warmer white, and a dot up
    // and left of centre marks the brightest point.
    star(7, 2.5);
    Fill(cr, Col(255, 250, 225));
    Circle(cr, cx - 1.5, cy - 1.5, 1.4);
    Fill(cr, kWhite);
}

// Blue and white chequer torn in two by a gap with a red wire through it.
void SplitChequer(cairo_t* cr, int part) {  // 0 left, 1 middle, 2 right
    // There are two bands, the top at y 1..12.5 and the bottom at y 19.5..31, with a 7-high gap
    // between them. Only an outer end is closed: part 0 starts at x 1 with rounded left corners
    // and part 2 ends at 31 with rounded right ones. Otherwise a band runs to -4 or 36, past the
    // cell, so neighbouring parts join without an edge.
    for (auto [y0, y1] : {std::pair{1.0, 12.5}, {19.5, 31.0}}) {
        double x0 = part == 0 ? 1 : -4, x1 = part == 2 ? 31 : 36;
        cairo_save(cr);
        RoundRect4(cr, x0, y0, x1, y1, part == 0 ? 2.5 : 0, part == 2 ? 2.5 : 0, part == 2 ? 2.5 : 0,
                   part == 0 ? 2.5 : 0);
        // The chequer and the two shading lines are clipped to the band. cairo_restore drops the
        // clip before the outline is rebuilt and stroked, so the clip does not cut the stroke in
        // half.
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        // A full 4 by 4 grid of 8-px squares is painted, and the clip keeps only the band's part;
        // (i + j) % 2 alternates the two colours.
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                cairo_rectangle(cr, i * 8, j * 8, 8, 8);
                Fill(cr, (i + j) % 2 ? kSnow : kIceMid);
            }
        cairo_move_to(cr, -4, y0 + 1.5);
        cairo_line_to(cr, 36, y0 + 1.5);
        Stroke(cr, kWhite, 1.8, 0.5);
        cairo_move_to(cr, -4, y1 - 1.5);
        cairo_line_to(cr, 36, y1 - 1.5);
        Stroke(cr, kIceDark, 1.8, 0.35);
        cairo_restore(cr);
        RoundRect4(cr, x0, y0, x1, y1, part == 0 ? 2.5 : 0, part == 2 ? 2.5 : 0, part == 2 ? 2.5 : 0,
                   part == 0 ? 2.5 : 0);
        Stroke(cr, kIceDark, 1.6);
    }
    // jagged torn edges facing the gap
    cairo_new_path(cr);
    // Sawtooth teeth come every 4 px: the top band's teeth point down to 14.2 and the bottom
    // band's point up to 17.8, each reaching 1.7 into the gap. Each tooth is an open two-segment
    // subpath, and the fill closes each one into a triangle.
    for (double x = -4; x < 36; x += 4) {
        cairo_move_to(cr, x, 12.5);
        cairo_line_to(cr, x + 2, 14.2);
        cairo_line_to(cr, x + 4, 12.5);
        cairo_move_to(cr, x, 19.5);
        cairo_line_to(cr, x + 2, 17.8);
        cairo_line_to(cr, x + 4, 19.5);
    }
    SetColour(cr, kIceMid);
    cairo_fill_preserve(cr);
    Stroke(cr, kIceDark, 1.0);
    // The wire crosses the gap at y 16. It stops at x 1 or 31 on a closed end and runs slightly
    // past the cell otherwise.
    cairo_move_to(cr, part == 0 ? 1 : -2, 16);
    cairo_line_to(cr, part == 2 ? 31 : 34, 16);
    Stroke(cr, kRed, 1.6);
}

// A flame bowl on a fixed stand, the bowl turned by `tilt` (negative: its
// mouth to the upper left, so it flings to the left).
void FlameBowl(cairo_t* cr, double tilt, Rgb body, Rgb rim) {
    // the pivot moves away from the lean so the whole bowl stays in the cell
    const double px = 16 - (tilt < 0 ? -1.5 : tilt > 0 ? 1.5 : 0), py = 26.5;
    // The stand is drawn unrotated, as a trapezoid 14 wide at the cell's foot (y 31.5) narrowing
    // to 5 at the pivot height. With tilt 0.6 the pivot is at x 14.5; with -0.6 it is at 17.5.
    cairo_new_path(cr);
    cairo_move_to(cr, px - 7, 31.5);
    cairo_line_to(cr, px + 7, 31.5);
    cairo_line_to(cr, px + 2.5, py);
    cairo_line_to(cr, px - 2.5, py);
    cairo_close_path(cr);
    Linear(cr, 9, 0, 23, 0, {{0, Lighten(kStoneDark, 0.35)}, {1, Shade(kStoneDark, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kStoneDark, 0.6), 1.0);
    cairo_save(cr);
    // Everything up to cairo_restore is in the bowl's own frame: origin on the pivot, turned by
    // tilt radians and shrunk to 0.8, with the mouth upward at y -10. At that scale the cup's
    // 21-wide mouth spans 16.8 px.
    cairo_translate(cr, px, py);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, 0.8, 0.8);
    // cup
    cairo_new_path(cr);
    cairo_move_to(cr, -10.5, -10);
    cairo_curve_to(cr, -10.5, -3, -5.5, 0.5, 0, 0.5);
    cairo_curve_to(cr, 5.5, 0.5, 10.5, -3, 10.5, -10);
    cairo_close_path(cr);
    Linear(cr, -10, -10, 10, 0, {{0, Lighten(body, 0.4)}, {0.45, body}, {1, Shade(body, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(body, 0.5), 1.4);
    // the flame streams out of the mouth, bending further the way it flings
    Flame(cr, 0, -9.5, 21, 15, tilt * 6);
    // rim band in front of the flame's foot
    RoundRect(cr, -11.5, -11.5, 11.5, -8, 1.6);
    Linear(cr, 0, -11.5, 0, -8, {{0, Lighten(rim, 0.4)}, {1, Shade(rim, 0.85)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(rim, 0.55), 1.1);
    // a chevron on the cup, pointing the way the bowl throws
    cairo_new_path(cr);
    // The chevron is stroked twice along the same points, wide and dark and then narrow and light,
    // which gives the light stroke a dark border.
    cairo_move_to(cr, -4, -2);
    cairo_line_to(cr, 0, -6);
    cairo_line_to(cr, 4, -2);
    Stroke(cr, Shade(body, 0.45), 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, -4, -2);
    cairo_line_to(cr, 0, -6);
    cairo_line_to(cr, 4, -2);
    Stroke(cr, Lighten(kGold, 0.55), 1.4);
    // Restoring before the pin keeps the pin unrotated, centred 2.2 below the pivot on the stand.
    cairo_restore(cr);
    // pivot pin on the stand
    Circle(cr, px, py + 2.2, 1.2);
    FillKeep(cr, kGold);
    Stroke(cr, kGoldDark, 0.8);
}

// Both states share the stone frame. open picks between a closed ice door and an open doorway that
// shows a dark interior, a lit threshold and the leaf swung inward.
void ArchDoor(cairo_t* cr, bool open) {
    // arch builds a round-topped opening: straight sides from the bottom up to top + radius, then
    // a half circle from angle pi to 2 pi. Because cairo's y runs downward, that arc passes
    // through the highest point (cx, top). The frame gives radius 13.5 about (16, 15), and the
    // door gives 9.5 about the same centre.
    auto arch = [&](double l, double r, double top, double bottom) {
        double cx = (l + r) / 2, rad = (r - l) / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, l, bottom);
        cairo_line_to(cr, l, top + rad);
        cairo_arc(cr, cx, top + rad, rad, kPi, kTau);
        cairo_line_to(cr, r, bottom);
        cairo_close_path(cr);
    };
    // stone frame
    arch(2.5, 29.5, 1.5, 31.5);
    Linear(cr, 2, 1, 30, 31, {{0, Lighten(kStone, 0.3)}, {1, Shade(kStone, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kStoneDark, 1.6);
    cairo_new_path(cr);
    // Four joints between the arch stones sit at 1.2 to 1.8 pi about (16, 15). Each runs from
    // radius 9.5, the door's edge, to 13.5, the frame's outer edge.
    for (double a : {1.2, 1.4, 1.6, 1.8}) {
        cairo_move_to(cr, 16 + 9.5 * std::cos(a * kPi), 15 + 9.5 * std::sin(a * kPi));
        cairo_line_to(cr, 16 + 13.5 * std::cos(a * kPi), 15 + 13.5 * std::sin(a * kPi));
    }
    cairo_move_to(cr, 2.5, 22);
    cairo_line_to(cr, 6.5, 22);
    cairo_move_to(cr, 25.5, 22);
    cairo_line_to(cr, 29.5, 22);
    Stroke(cr, kStoneDark, 1.0);
    if (!open) {
        arch(6.5, 25.5, 5.5, 31.5);
        Linear(cr, 6, 5, 26, 31, {{0, Lighten(kIceMid, 0.2)}, {0.5, Mix(kIceMid, kIceDark, 0.4)}, {1, kIceDark}});
        cairo_fill_preserve(cr);
        Stroke(cr, Shade(kIceDark, 0.7), 1.3);
        cairo_new_path(cr);
        // These are the plank lines; the middle one starts higher, at y 6, because the arch top is
        // highest there.
        for (double x : {11.2, 16.0, 20.8}) {
            cairo_move_to(cr, x, x == 16.0 ? 6 : 7.5);
            cairo_line_to(cr, x, 31);
        }
        Stroke(cr, Shade(kIceDark, 0.75), 0.9);
        // Two dark hinge straps go on the left at y 12 and 25; the knob follows on the right at
        // (22, 19).
        for (double y : {12.0, 25.0}) {
            RoundRect(cr, 6.5, y, 17, y + 2.2, 1);
            Fill(cr, kStoneDark);
        }
        Circle(cr, 22, 19, 1.5);
        Radial(cr, 21.5, 18.5, 0, 22, 19, 1.5, {{0, Lighten(kGold, 0.5)}, {1, kGoldDark}});
        cairo_fill(cr);
        cairo_move_to(cr, 8.5, 29);
        cairo_line_to(cr, 8.5, 14);
        Stroke(cr, kWhite, 1.0, 0.3);
    } else {
        arch(6.5, 25.5, 5.5, 31.5);
        Linear(cr, 0, 5, 0, 31, {{0, Col(45, 36, 78)}, {1, Col(22, 18, 42)}});
        cairo_fill(cr);
        // warm light spilling over the threshold
        cairo_new_path(cr);
        cairo_move_to(cr, 6.5, 31.5);
        cairo_line_to(cr, 25.5, 31.5);
        cairo_line_to(cr, 22, 26);
        cairo_line_to(cr, 12, 26);
        cairo_close_path(cr);
        Linear(cr, 0, 26, 0, 31.5, {{0, kWarmLight, 0.3}, {1, kWarmLight, 0.9}});
        cairo_fill(cr);
        // the door leaf, swung inward and seen edge-on at the left
        cairo_new_path(cr);
        cairo_move_to(cr, 6.5, 31.5);
        cairo_line_to(cr, 6.5, 12);
        cairo_curve_to(cr, 7, 8, 9, 6.5, 11.5, 7.5);
        cairo_line_to(cr, 11.5, 29.5);
        cairo_close_path(cr);
        Linear(cr, 6, 0, 12, 0, {{0, kIceMid}, {1, kIceDark}});
        cairo_fill_preserve(cr);
        Stroke(cr, Shade(kIceDark, 0.7), 1.1);
        Circle(cr, 10, 19.5, 1.0);
        Fill(cr, kGold);
    }
}

// Draws a parchment plate with a dark dot near its left end. The word is centred at (17.5, 16),
// right of the middle, leaving room for the dot.
void Label(cairo_t* cr) {
    RoundRect(cr, 2, 9, 30, 23, 3);
    Linear(cr, 2, 9, 30, 23, {{0, Col(250, 235, 190)}, {1, Col(220, 195, 140)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldDark, 1.4);
    Circle(cr, 5.5, 16, 1.3);
    Fill(cr, kGoldDark);
    Word(cr, "NOEL", 17.5, 16, 1.05, 1.2, kRed, Lighten(kRed, 0.85));
}

// The cross is filled as two overlapping rectangles but outlined as one twelve-point polygon
// traced around its edge, so no lines show where the arms overlap.
void CrossOnBlue(cairo_t* cr) {
    RoundRect(cr, 2, 2, 30, 30, 4);
    Linear(cr, 2, 2, 30, 30, {{0, Lighten(kIceMid, 0.1)}, {1, kIceDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kIceDark, 0.7), 1.5);
    cairo_new_path(cr);
    cairo_rectangle(cr, 12.5, 6.5, 7, 19);
    cairo_rectangle(cr, 6.5, 12.5, 19, 7);
    SetColour(cr, kWhite);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 12.5, 6.5);
    cairo_line_to(cr, 19.5, 6.5);
    cairo_line_to(cr, 19.5, 12.5);
    cairo_line_to(cr, 25.5, 12.5);
    cairo_line_to(cr, 25.5, 19.5);
    cairo_line_to(cr, 19.5, 19.5);
    cairo_line_to(cr, 19.5, 25.5);
    cairo_line_to(cr, 12.5, 25.5);
    cairo_line_to(cr, 12.5, 19.5);
    cairo_line_to(cr, 6.5, 19.5);
    cairo_line_to(cr, 6.5, 12.5);
    cairo_line_to(cr, 12.5, 12.5);
    cairo_close_path(cr);
    Stroke(cr, kSnowShadow, 1.0);
}

}  // namespace

// Rows 14 and 15.
void DrawItemTiles(TileSheet& sheet) {
    // Each call gives a tile code, a size of 1 by 1 and the drawing for it. The two presents
    // differ only in colour: a red box with a yellow ribbon, then a gold box with a red ribbon.
    Piece(sheet, 225, 1, 1, [](cairo_t* c) { Present(c, kRed, Col(250, 215, 70)); });
    Piece(sheet, 226, 1, 1, [](cairo_t* c) { Present(c, kGold, kRed); });
    Piece(sheet, 227, 1, 1, Heart);
    Piece(sheet, 228, 1, 1, CandyCane);
    Piece(sheet, 229, 1, 1, ExitStar);
    // Codes 230, 231 and 232 take the left, middle and right parts of the split chequer, so they
    // join in that order.
    for (int i = 0; i < 3; ++i) Piece(sheet, 230 + i, 1, 1, [i](cairo_t* c) { SplitChequer(c, i); });
    // 233 to 235 are gold bowls tilted left, upright and right; 236 to 238 repeat that order with
    // red bodies and gold rims.
    const double tilt = 0.6;  // about 34 degrees
    Piece(sheet, 233, 1, 1, [tilt](cairo_t* c) { FlameBowl(c, -tilt, kGold, kGold); });
    Piece(sheet, 234, 1, 1, [](cairo_t* c) { FlameBowl(c, 0, kGold, kGold); });
    Piece(sheet, 235, 1, 1, [tilt](cairo_t* c) { FlameBowl(c, tilt, kGold, kGold); });
    Piece(sheet, 236, 1, 1, [tilt](cairo_t* c) { FlameBowl(c, -tilt, kRed, kGold); });
    Piece(sheet, 237, 1, 1, [](cairo_t* c) { FlameBowl(c, 0, kRed, kGold); });
    Piece(sheet, 238, 1, 1, [tilt](cairo_t* c) { FlameBowl(c, tilt, kRed, kGold); });
    // 239 is the closed door and 240 the open one.
    Piece(sheet, 239, 1, 1, [](cairo_t* c) { ArchDoor(c, false); });
    Piece(sheet, 240, 1, 1, [](cairo_t* c) { ArchDoor(c, true); });
    // the last row: the label and the cross; the marker cells stay empty
    Piece(sheet, 251, 1, 1, Label);
    Piece(sheet, 253, 1, 1, CrossOnBlue);
}
