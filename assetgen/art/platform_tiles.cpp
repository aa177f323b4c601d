// Platforms (codes 97..144): Santa stands on top and passes through them
// sideways and from below. Grass and snow banks, floating islands, barrels
// and crates, the crumbling snow bridge and stone, boards, logs and ledges.
#include "tile_families.h"

#include <utility>
#include <vector>

namespace {

// Outline colour for earth, shared by GrassTop and Island.
const Rgb kEarthEdge = Shade(kEarth, 0.55);

// Grass green, lightened at the top of GrassBand and blended to kFir below.
const Rgb kGrass = Col(60, 145, 70);

// Gives the lower edge of the grass band as a y value for any x. The fmod term is a triangle wave
// between 0 and 2 with period 4, offset by 64 so that x down to -64 stays positive. The sine has
// period 32, so x and x + 32 give the same y and tiles meet seamlessly. At x 0 the triangle is 2,
// giving 8.5 + 2.8 + sin 0.7, about 11.9; at x 2 it is 0, giving about 9.4.
double GrassLower(double x) {
    double tri = std::fabs(std::fmod(x + 64, 4.0) - 2.0);  // blade tips every 4 px
    return 8.5 + tri * 1.4 + 1.0 * std::sin(kTau * x / 32 + 0.7);
}

// The band of grass along the top of a tile, its blades' tips outlined.
void GrassBand(cairo_t* cr) {
    // The band is closed from above the cell (y -4, x -4 to 36) back along GrassLower, so the fill
    // reaches past both sides for the caller's clip to trim. The lower edge is then traced again
    // to be outlined without the top.
    cairo_new_path(cr);
    cairo_move_to(cr, -4, -4);
    cairo_line_to(cr, 36, -4);
    TraceX(cr, 36, -4, GrassLower, 0.5);
    cairo_close_path(cr);
    Linear(cr, 0, 0, 0, 12, {{0, Lighten(kGrass, 0.3)}, {0.5, kGrass}, {1, kFir}});
    cairo_fill(cr);
    cairo_new_path(cr);
    TraceX(cr, -4, 36, GrassLower, 0.5);
    Stroke(cr, kFirDark, 1.1);
}

// Grass on earth. The grass band follows the open sides; snow may lie on it.
void GrassTop(cairo_t* cr, Sides s, bool snow) {
    // The earth body comes first. The grass is then clipped to the same side shape so it cannot
    // spill past a closed side.
    Body(cr, s, kEarthEdge, [](cairo_t* c) { EarthTexture(c); });
    cairo_save(cr);
    SidesPath(cr, s);
    cairo_clip(cr);
    GrassBand(cr);
    // On an open left or right side, a grass strip runs 11 px down the edge.
    if (s.left) {
        cairo_rectangle(cr, 0, 0, 3.5, 11);
        Linear(cr, 0, 0, 0, 11, {{0, kGrass}, {1, kFir}});
        cairo_fill(cr);
    }
    if (s.right) {
        cairo_rectangle(cr, 28.5, 0, 4, 11);
        Linear(cr, 0, 0, 0, 11, {{0, kGrass}, {1, kFir}});
        cairo_fill(cr);
    }
    cairo_restore(cr);
    SidesPath(cr, s);
    // The outline is dark green only for an open top without snow; otherwise it takes the earth
    // edge colour.
    Stroke(cr, s.top && !snow ? kFirDark : kEarthEdge, 2.0);
    if (snow) {
        SnowTop(cr, 6.5, s.left, s.right);
    } else {
        // tufts poking up along the top
        cairo_new_path(cr);
        // Tufts come every 5 px, kept clear of open corners. With only the left open they start at
        // 5 and fall at 5, 10, 15, 20, 25 and 30; an open right stops them before 28.
        for (double x = s.left ? 5 : 2; x < (s.right ? 28 : 32); x += 5) {
            cairo_move_to(cr, x, 2.5);
            cairo_line_to(cr, x + 1, 0.6);
            cairo_line_to(cr, x + 2, 2.5);
        }
        Stroke(cr, Lighten(kGrass, 0.35), 1.0);
    }
}

// Floating island: grass and snow on top, earth tapering away beneath.
void Island(cairo_t* cr, bool leftEnd, bool rightEnd) {
    // mid is the wavy underside for a middle piece, near y 21, built from sines of period 32 and
    // 16 so pieces join. ramp eases from 0 at t 0 to 1 at t 1; since t is clamped, ramp stays at 1
    // from 15 px inward.
    auto mid = [](double x) { return 21 + 2 * std::sin(kTau * x / 32) + 1.5 * std::sin(kTau * x / 16 + 1); };
    auto ramp = [](double t) { return std::pow(std::sin(std::clamp(t, 0.0, 1.0) * kPi / 2), 0.7); };
    auto bottom = [&](double x) {
        double y = mid(x);
        // At an end the underside is pulled up toward y 7. It is exactly 7 at the end's outer x
        // and reaches full depth 15 px in. At x 8.5 on a left end, t = 0.5 and ramp is about 0.78,
        // so a mid of about 21.6 becomes about 18.4.
        if (leftEnd) y = 7 + (y - 7) * ramp((x - 1) / 15);
        if (rightEnd) y = 7 + (y - 7) * ramp((31 - x) / 15);
        return y;
    };
    double x0 = leftEnd ? 1 : -4, x1 = rightEnd ? 31 : 36;
    auto path = [&] {
        cairo_new_path(cr);
        // An end gets a rounded top corner, from (1, 5) to (5, 1) on the left or (27, 1) to (31,
        // 5) on the right. A middle runs from -4 to 36, past the cell.
        cairo_move_to(cr, x0, leftEnd ? 5 : 1);
        if (leftEnd) cairo_curve_to(cr, x0, 2.8, 2.8, 1, 5, 1);
        cairo_line_to(cr, rightEnd ? 27 : x1, 1);
        if (rightEnd) cairo_curve_to(cr, 29.2, 1, 31, 2.8, 31, 5);
        cairo_line_to(cr, x1, bottom(x1));
        TraceX(cr, x1, x0, bottom, 0.5);
        cairo_close_path(cr);
    };
    // dangling roots first, behind the earth
    cairo_new_path(cr);
    // Roots hang from 1 px above the underside. They are drawn before the earth so its fill covers
    // their upper ends. On a right end the root at x 27 is left out.
    for (double x : {9.0, 20.0, 27.0}) {
        if ((leftEnd && x < 8) || (rightEnd && x > 24)) continue;
        double y = bottom(x) - 1;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 1.5, y + 2, x - 1, y + 3.5, x + 0.5, y + 5.5);
    }
    Stroke(cr, Col(120, 80, 50), 1.3);
    cairo_save(cr);
    // Texture, grass and the underside shade are all clipped to the island's outline; after
    // restore the outline is rebuilt and stroked unclipped.
    path();
    cairo_clip(cr);
    EarthTexture(cr);
    GrassBand(cr);
    // underside in shade
    cairo_new_path(cr);
    // The shade's centre sits 1.5 above the underside, so the 3-wide stroke ends right at the
    // edge.
    TraceX(
        cr, x0, x1, [&](double x) { return bottom(x) - 1.5; }, 0.5);
    Stroke(cr, Shade(kEarth, 0.5), 3.0, 0.35);
    cairo_restore(cr);
    path();
    Stroke(cr, kEarthEdge, 2.0);
    SnowTop(cr, 5.5, leftEnd, rightEnd);
}

void Barrel(cairo_t* cr, bool snow) {
    // side gives the x of the stave outline at height y, with s -1 for the left side and 1 for the
    // right. The sine term is 0 at y 3 and 31 and 1 at y 17. So the half-width grows from 11 at
    // the rims to 13.2 at the belly: x runs from 5 to 27 at the rims and from 2.8 to 29.2 at the
    // belly.
    auto side = [&](double s, double y) {  // bulge of the staves
        return 16 + s * (11.0 + 2.2 * std::sin(kPi * (y - 3) / 28));
    };
    cairo_new_path(cr);
    cairo_move_to(cr, side(-1, 3), 3);
    // The outline steps 1 px down the left side and back up the right. The 31.01 and 2.99 limits
    // let the last step land despite rounding in the loop.
    for (double y = 3; y <= 31.01; y += 1) cairo_line_to(cr, side(-1, y), y);
    for (double y = 31; y >= 2.99; y -= 1) cairo_line_to(cr, side(1, y), y);
    cairo_close_path(cr);
    Linear(cr, 3, 0, 29, 0,
           {{0, Shade(kWood, 0.72)}, {0.28, Lighten(kWood, 0.28)}, {0.55, kWood}, {1, Shade(kWood, 0.6)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.5), 1.4);
    cairo_new_path(cr);
    // Stave lines keep fixed fractions of the bulging half-width, so they curve with it; at y 17
    // the line for k -0.55 lies at 16 - 0.55 * 13.2, about 8.7.
    for (double k : {-0.55, -0.15, 0.25, 0.62}) {
        cairo_move_to(cr, 16 + k * 11, 5);
        for (double y = 5; y <= 30; y += 1) cairo_line_to(cr, 16 + k * (side(1, y) - 16), y);
    }
    Stroke(cr, Shade(kWood, 0.62), 0.9);
    // There are two hoops. Each is a 3-high band whose corners follow side, so it hugs the bulge.
    for (double y : {7.5, 25.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, side(-1, y - 1.5), y - 1.5);
        cairo_line_to(cr, side(1, y - 1.5), y - 1.5);
        cairo_line_to(cr, side(1, y + 1.5), y + 1.5);
        cairo_line_to(cr, side(-1, y + 1.5), y + 1.5);
        cairo_close_path(cr);
        Linear(cr, 3, 0, 29, 0, {{0, Shade(kSteel, 0.6)}, {0.3, Lighten(kSteel, 0.3)}, {1, Shade(kSteel, 0.55)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Shade(kStoneDark, 0.8), 0.9);
    }
    Ellipse(cr, 16, 3.3, 10.8, 2.3);
    Linear(cr, 5, 0, 27, 0, {{0, Col(215, 170, 110)}, {1, Col(170, 115, 65)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.5), 1.2);
    // The snow cap is a lumpy shape over the lid, drawn only for the snowy barrel.
    if (snow) {
        cairo_new_path(cr);
        cairo_move_to(cr, 4.2, 5);
        cairo_curve_to(cr, 4, 0.8, 10, 0.6, 16, 1.0);
        cairo_curve_to(cr, 22, 0.6, 28, 0.8, 27.8, 5);
        cairo_curve_to(cr, 25, 7.5, 23, 5.5, 20, 6.5);
        cairo_curve_to(cr, 16, 8.5, 12, 5.5, 9, 7);
        cairo_curve_to(cr, 7, 7.5, 5, 6.5, 4.2, 5);
        cairo_close_path(cr);
        SnowFillSource(cr, 0, 8);
        cairo_fill_preserve(cr);
        Stroke(cr, kSnowLine, 1.1);
    }
}

void Crate(cairo_t* cr) {
    Rgb w = Col(190, 135, 80);
    RoundRect(cr, 1, 2, 31, 31, 2);
    Linear(cr, 1, 2, 31, 31, {{0, Lighten(w, 0.2)}, {1, Shade(w, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.55), 1.5);
    // Plank seams at y 11.5 and 21.5.
    cairo_new_path(cr);
    for (double y : {11.5, 21.5}) {
        cairo_move_to(cr, 5, y);
        cairo_line_to(cr, 27, y);
    }
    Stroke(cr, Shade(w, 0.65), 0.9);
    // The diagonal brace, and then the inner frame, are each stroked twice on the same path: wide
    // and dark, then narrow and lighter, giving each a dark border.
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 27);
    cairo_line_to(cr, 26, 6);
    Stroke(cr, Shade(kWood, 0.55), 4.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 27);
    cairo_line_to(cr, 26, 6);
    Stroke(cr, Lighten(w, 0.1), 2.4);
    RoundRect(cr, 2.5, 3.5, 29.5, 29.5, 1);
    Stroke(cr, Shade(w, 0.7), 3.0);
    RoundRect(cr, 2.5, 3.5, 29.5, 29.5, 1);
    Stroke(cr, w, 1.6);
    // Nails at the four inner corners.
    for (auto [x, y] : {std::pair{4.0, 5.0}, {28.0, 5.0}, {4.0, 28.0}, {28.0, 28.0}}) {
        Circle(cr, x, y, 0.9);
        Fill(cr, kStoneDark);
    }
    SnowTop(cr, 4.5, true, true, 0.6);
}

void SnowBank(cairo_t* cr, Sides s) {
    // Snow body; snow is heaped on top only when the top side is open.
    Body(
        cr, s, kSnowLine, [](cairo_t* c) { SnowTexture(c); }, 6);
    if (s.top) SnowTop(cr, 6, s.left, s.right, 1.2);
}

// The snow bridge, whole at stage 0 and nearly gone at stage 7. It is cut
// into chunks along cracks; later stages open the cracks, drop chunks and
// shrink what is left, so each bite of crumbling shows.
const double kBridgeCuts[] = {-4, 5, 11, 17, 22.5, 27, 36};
// Seven cut positions give six chunks, the first and last running past the cell to -4 and 36.
// kBridgeLean shifts each cut right by its value at the top and left by it at the bottom, so the
// inner cracks slant; the outer cuts have 0. The two arrays must stay the same length.
const double kBridgeLean[] = {0, 1.5, -1.2, 1.0, -1.4, 1.2, 0};

// Top surface near y 1.3 with period 16, so it repeats every 32 px like the underside.
double BridgeTop(double x) {
    return 1.3 + 0.7 * std::sin(kTau * x / 16 + 0.4);
}
// Underside near y 11.5 with periods 32 and 8, ranging roughly from 9.5 to 13.5.
double BridgeBottom(double x) {
    return 11.5 + 1.2 * std::sin(kTau * x / 32 + 1.1) + 0.8 * std::sin(kTau * x / 8);
}

// The outline of chunk i, between cut i and cut i + 1, its cracks leaning.
void BridgeChunkPath(cairo_t* cr, int i) {
    // Chunk 1, for example, runs along the top from x 6.5 to 9.8 and back along the bottom from
    // 12.2 to 3.5. Neighbours share each slanted crack, so the chunks fit together. i must be 0 to
    // 5.
    double a = kBridgeCuts[i], b = kBridgeCuts[i + 1];
    cairo_new_path(cr);
    cairo_move_to(cr, a + kBridgeLean[i], BridgeTop(a));
    TraceX(cr, a + kBridgeLean[i], b + kBridgeLean[i + 1], BridgeTop, 0.5);
    cairo_line_to(cr, b - kBridgeLean[i + 1], BridgeBottom(b));
    TraceX(cr, b - kBridgeLean[i + 1], a - kBridgeLean[i], BridgeBottom, 0.5);
    cairo_close_path(cr);
}

// Fills the path with the bridge's snow; outlines it or lets it go.
void PaintBridgeChunk(cairo_t* cr, bool outline) {
    // The gradient spans y 0 to 14, the slab's full depth.
    Linear(cr, 0, 0, 0, 14, {{0, kWhite}, {0.35, kSnow}, {0.75, Mix(kSnow, kIceLight, 0.6)}, {1, kIceLight}});
    cairo_fill_preserve(cr);
    // When not outlining, the path is cleared so that the next shape does not carry it along.
    if (outline)
        Stroke(cr, kSnowLine, 1.3);
    else
        cairo_new_path(cr);
}

// Icicles under the slab; fewer as it weakens.
void BridgeIcicles(cairo_t* cr, int stage) {
    const double icx[] = {4, 10, 16, 23, 28};
    const double icl[] = {6, 8, 5, 7, 6};
    // Holds the icicle counts for stages 0 to 7; stage must lie in that range. The index (i * 3 +
    // 1) % 5 visits 1, 4, 2, 0, 3, so icicles appear at x 10, 28, 16, 4 and 23 in that order. Each
    // later stage loses the last one still shown.
    const int icicles[] = {5, 4, 3, 2, 1, 0, 0, 0};
    for (int i = 0; i < icicles[stage]; ++i) {
        int k = (i * 3 + 1) % 5;
        // Each icicle hangs from 1 px above the underside, and the slab drawn afterwards covers
        // its root.
        double x = icx[k], y = BridgeBottom(x) - 1;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 2, y);
        cairo_line_to(cr, x + 0.3, y + icl[k]);
        cairo_line_to(cr, x + 2, y);
        cairo_close_path(cr);
        Linear(cr, x - 2, 0, x + 2, 0, {{0, Lighten(kIceLight, 0.4)}, {1, kIceMid}});
        cairo_fill_preserve(cr);
        Stroke(cr, Shade(kIceMid, 0.8), 0.9);
    }
}

// Stages 0 to 2: the slab whole, cracking, then bitten from below.
void WholeBridge(cairo_t* cr, int stage) {
    cairo_new_path(cr);
    cairo_move_to(cr, -4, BridgeTop(-4));
    TraceX(cr, -4, 36, BridgeTop, 0.5);
    TraceX(cr, 36, -4, BridgeBottom, 0.5);
    cairo_close_path(cr);
    // The slab is filled without an outline, then the same shape is traced again for the outline.
    PaintBridgeChunk(cr, false);
    cairo_new_path(cr);
    TraceX(cr, -4, 36, BridgeTop, 0.5);
    TraceX(cr, 36, -4, BridgeBottom, 0.5);
    cairo_close_path(cr);
    Stroke(cr, kSnowLine, 1.3);
    cairo_new_path(cr);
    TraceX(cr, -2, 34, [](double x) { return BridgeTop(x) + 1.7; });
    Stroke(cr, kWhite, 1.0, 0.9);
    // cracks
    const int cracksShown[] = {0, 2, 5};
    for (int c = 0; c < cracksShown[stage]; ++c) {
        int i = stage == 1 ? (c == 0 ? 2 : 4) : c + 1;
        double x = kBridgeCuts[i];
        double len = stage == 1 ? 0.6 : 1.0;
        cairo_new_path(cr);
        cairo_move_to(cr, x + kBridgeLean[i], BridgeTop(x) + 0.5);
        double y1 = BridgeTop(x) + (BridgeBottom(x) - BridgeTop(x)) * len;
        // Each crack zigzags through points at 40 and 70 percent of its length, then ends at the
        // cut's lower end, x - lean.
        cairo_line_to(cr, x + kBridgeLean[i] * 0.2 + 0.8, BridgeTop(x) + (y1 - BridgeTop(x)) * 0.4);
        cairo_line_to(cr, x - kBridgeLean[i] * 0.4 - 0.6, BridgeTop(x) + (y1 - BridgeTop(x)) * 0.7);
        cairo_line_to(cr, x - kBridgeLean[i], y1);
        Stroke(cr, kIceDark, 1.3);
    }
    if (stage == 2) {  // a bite out of the underside
        Ellipse(cr, 19.5, BridgeBottom(19.5) + 0.5, 3.2, 2.6);
        // CLEAR erases an ellipse at x 19.5 on the underside, through everything painted so far.
        // OVER is then restored and the upper half of the ellipse is outlined as the bite's edge.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_new_path(cr);
        cairo_arc(cr, 19.5, BridgeBottom(19.5) + 0.5, 3.2, kPi, kTau);
        Stroke(cr, kSnowLine, 1.1);
    }
}

// From stage 3 the chunks come apart, drop and shrink, and crumbs fall away.
void BrokenBridge(cairo_t* cr, int stage) {
    // A kept chunk: which one it is, its size factor, how far it has dropped in px and its turn in
    // radians.
    struct Keep {
        int chunk;
        double scale, drop, tilt;
    };
    std::vector<Keep> keep;
    // Each later stage keeps fewer chunks, smaller, lower and more turned: stage 3 loses chunk 2,
    // and stage 4 loses chunks 2 and 4. Any stage above 6 takes the default, which keeps only
    // chunks 1 and 4.
    switch (stage) {
        case 3:
            keep = {{0, 1, 0, 0}, {1, 0.95, 0.5, 0.03}, {3, 0.95, 0.5, -0.04}, {4, 0.95, 0, 0.03}, {5, 1, 0, 0}};
            break;
        case 4: keep = {{0, 0.95, 0.5, 0}, {1, 0.85, 1.5, 0.1}, {3, 0.85, 1.5, -0.1}, {5, 0.95, 0.5, 0}}; break;
        case 5: keep = {{0, 0.85, 1.5, 0.05}, {3, 0.75, 3, -0.15}, {5, 0.85, 1.5, 0.05}}; break;
        case 6: keep = {{0, 0.7, 3, 0.1}, {3, 0.6, 4.5, -0.2}}; break;
        default: keep = {{1, 0.45, 6, 0.25}, {4, 0.4, 7, -0.3}}; break;
    }
    for (const Keep& k : keep) {
        // The pivot is the chunk's centre clamped to the cell, at mid-slab height 6.5; for chunk 0
        // the cuts -4 and 5 give (2.5, 6.5). Translating there, turning, scaling and translating
        // back turns and shrinks the chunk about that point, with the drop added on the way.
        double a = std::max(kBridgeCuts[k.chunk], 0.0), b = std::min(kBridgeCuts[k.chunk + 1], 32.0);
        double cx = (a + b) / 2, cy = 6.5;
        cairo_save(cr);
        cairo_translate(cr, cx, cy + k.drop);
        cairo_rotate(cr, k.tilt);
        cairo_scale(cr, k.scale, k.scale);
        cairo_translate(cr, -cx, -cy);
        BridgeChunkPath(cr, k.chunk);
        PaintBridgeChunk(cr, true);
        cairo_restore(cr);
    }
    // crumbs falling away
    const int crumbs = stage - 2;
    for (int i = 0; i < crumbs; ++i) {
        double x = 6 + std::fmod(i * 11.3 + stage * 3.7, 22), y = 14 + std::fmod(i * 5.9 + stage * 2.3, 15);
        double r = std::max(0.9, 1.5 - 0.15 * i);
        Ellipse(cr, x, y, r + 0.4, r);
        FillKeep(cr, kSnow);
        Stroke(cr, kSnowLine, 0.7);
    }
}

void SnowBridge(cairo_t* cr, int stage) {
    // Icicles go first so the slab paints over their roots.
    BridgeIcicles(cr, stage);
    if (stage <= 2)
        WholeBridge(cr, stage);
    else
        BrokenBridge(cr, stage);
}

void StoneBlock(cairo_t* cr, bool cracked) {
    // The whole block is a rounded square. The cracked one keeps round corners only at the top
    // left and bottom right; its top right and bottom left are chipped.
    auto path = [&] {
        cairo_new_path(cr);
        if (!cracked) {
            RoundRect(cr, 1, 1, 31, 31, 4);
            return;
        }
        cairo_move_to(cr, 5, 1);
        cairo_line_to(cr, 22, 1);
        cairo_line_to(cr, 24, 4);
        cairo_line_to(cr, 27.5, 3.5);
        cairo_line_to(cr, 31, 7.5);
        cairo_line_to(cr, 31, 27);
        cairo_arc(cr, 27, 27, 4, 0, kPi / 2);
        cairo_line_to(cr, 9, 31);
        cairo_line_to(cr, 7, 28.5);
        cairo_line_to(cr, 3.5, 29.5);
        cairo_line_to(cr, 1, 26);
        cairo_line_to(cr, 1, 5);
        cairo_arc(cr, 5, 5, 4, kPi, 1.5 * kPi);
        cairo_close_path(cr);
    };
    path();
    Linear(cr, 1, 1, 25, 31, {{0, Lighten(kStone, 0.3)}, {0.5, kStone}, {1, Shade(kStone, 0.72)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kStoneDark, 2.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 27);
    cairo_line_to(cr, 4, 6);
    cairo_line_to(cr, 26, 6);
    // An L of light along the left and top edges.
    Stroke(cr, kWhite, 1.2, 0.35);
    Ellipse(cr, 21, 20, 2.2, 1.3);
    Ellipse(cr, 10, 14, 1.5, 1.0);
    Fill(cr, Shade(kStone, 0.75));
    // The crack is stroked dark, then its upper part is stroked again 1 px to the right in a light
    // tone as the lit edge.
    if (cracked) {
        cairo_new_path(cr);
        cairo_move_to(cr, 14, 1.5);
        cairo_line_to(cr, 16, 8);
        cairo_line_to(cr, 13, 13);
        cairo_line_to(cr, 17, 19);
        cairo_line_to(cr, 15, 25);
        cairo_move_to(cr, 13, 13);
        cairo_line_to(cr, 7, 16);
        cairo_move_to(cr, 17, 19);
        cairo_line_to(cr, 24, 21);
        cairo_line_to(cr, 30.5, 19);
        Stroke(cr, Shade(kStoneDark, 0.7), 1.6);
        cairo_new_path(cr);
        cairo_move_to(cr, 15, 2);
        cairo_line_to(cr, 17, 8);
        cairo_line_to(cr, 14, 13);
        Stroke(cr, Lighten(kStone, 0.4), 0.8);
    }
    // The cracked block's top edge is straight only to x 22, and it passes 21 rather than 31 here.
    SnowTop(cr, 5, true, true, 2.0, 1, cracked ? 21 : 31);
}

const Rgb kPlank = Col(175, 118, 65);

void Boards(cairo_t* cr, bool leftEnd, bool rightEnd, bool snow) {
    // A left or right end stops 1 px inside the cell with rounded corners. Otherwise the plank
    // runs past the cell so joined boards meet.
    double x0 = leftEnd ? 1 : -4, x1 = rightEnd ? 31 : 36;
    // batten underneath
    RoundRect(cr, leftEnd ? 4 : -4, 10, rightEnd ? 28 : 36, 15.5, 1.5);
    Linear(cr, 0, 10, 0, 15.5, {{0, Shade(kWood, 0.85)}, {1, Shade(kWood, 0.6)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.45), 1.1);
    RoundRect4(cr, x0, 1, x1, 11.5, leftEnd ? 2.5 : 0, rightEnd ? 2.5 : 0, rightEnd ? 2.5 : 0, leftEnd ? 2.5 : 0);
    Linear(cr, 0, 1, 0, 11.5, {{0, Lighten(kPlank, 0.3)}, {0.4, kPlank}, {1, Shade(kPlank, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.5), 1.4);
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + 2, 4.5);
    cairo_curve_to(cr, 10, 3.8, 14, 5.5, 20, 4.8);
    cairo_curve_to(cr, 25, 4.3, 28, 5, x1 - 2, 4.8);
    cairo_move_to(cr, x0 + 3, 8);
    cairo_curve_to(cr, 9, 8.6, 15, 7.4, 22, 8.2);
    Stroke(cr, Shade(kPlank, 0.72), 0.8);
    // a seam between planks at every tile joint, with nails
    if (!leftEnd) {
        cairo_move_to(cr, 0.5, 1.5);
        cairo_line_to(cr, 0.5, 11);
        Stroke(cr, Shade(kWood, 0.5), 1.0);
    }
    // Two nails go at each end of the plank, 1 px further in at a closed end.
    for (double x : {leftEnd ? 4.0 : 3.0, rightEnd ? 28.0 : 29.0})
        for (double y : {4.0, 8.5}) {
            Circle(cr, x, y, 0.9);
            Fill(cr, kStoneDark);
        }
    // A closed left end shows its end grain as a narrow ellipse.
    if (leftEnd) {
        Ellipse(cr, 2.2, 6.2, 1.2, 4);
        Stroke(cr, Shade(kPlank, 0.7), 0.8);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + 2, 2.3);
    cairo_line_to(cr, x1 - 2, 2.3);
    Stroke(cr, kWhite, 1.0, 0.35);
    if (snow) SnowTop(cr, 4.2, leftEnd, rightEnd, 0.8);
}

void Log(cairo_t* cr, bool leftEnd, bool rightEnd) {
    double x0 = leftEnd ? 3 : -4, x1 = rightEnd ? 29 : 36;
    // Only the right end is rounded, with radius 7; a left end is flat and capped by LogEnd, drawn
    // afterwards.
    RoundRect4(cr, x0, 1, x1, 16, 0, rightEnd ? 7 : 0, rightEnd ? 7 : 0, 0);
    Linear(cr, 0, 1, 0, 16, {{0, Lighten(kWood, 0.3)}, {0.35, kWood}, {1, Shade(kWood, 0.6)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Shade(kWood, 0.5), 1.4);
    cairo_save(cr);
    RoundRect4(cr, x0, 1, x1, 16, 0, rightEnd ? 7 : 0, rightEnd ? 7 : 0, 0);
    cairo_clip(cr);
    // The grain is drawn by a lambda that takes a horizontal offset dx; it is handed to WrappedX
    // inside the log's clip.
    WrappedX([&](double dx) {
        cairo_new_path(cr);
        cairo_move_to(cr, dx + 2, 6);
        cairo_curve_to(cr, dx + 8, 5, dx + 12, 7, dx + 18, 6);
        cairo_move_to(cr, dx + 14, 11);
        cairo_curve_to(cr, dx + 20, 12, dx + 26, 10, dx + 31, 11.5);
        cairo_move_to(cr, dx + 22, 3.5);
        cairo_line_to(cr, dx + 28, 3.8);
        Stroke(cr, Shade(kWood, 0.65), 0.9);
        Ellipse(cr, dx + 9, 11, 2, 1.4);
        FillKeep(cr, Shade(kWood, 0.75));
        Stroke(cr, Shade(kWood, 0.5), 0.7);
    });
    cairo_restore(cr);
    if (leftEnd) LogEnd(cr, 3.5, 8.5, 7);
    SnowTop(cr, 4.5, leftEnd, rightEnd, 1.6, leftEnd ? 1 : 1, rightEnd ? 27 : 31);
}

// Draws a stone plate with a recessed panel and EXIT centred across width w. w is 32 for one cell
// and 64 for two; u and lw go to Word with the text.
void Plaque(cairo_t* cr, double w, double u, double lw) {
    Bevel(cr, 1, 2, w - 1, 31, 4, kStone);
    RoundRect(cr, 4.5, 7, w - 4.5, 27.5, 2.5);
    Linear(cr, 0, 7, 0, 27.5, {{0, Shade(kStoneDark, 0.8)}, {1, kStoneDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Lighten(kStone, 0.3), 1.0);
    Word(cr, "EXIT", w / 2, 17.5, u, lw, kGold, Shade(kGoldDark, 0.8));
    SnowTop(cr, 4.5, true, true, 0.3, 1, w - 1);
}

void StoneSlab(cairo_t* cr, bool leftEnd, bool rightEnd) {
    double x0 = leftEnd ? 1 : -4, x1 = rightEnd ? 31 : 36;
    // As with Boards, a closed end is inset to 1 or 31 with corner radius 4, and an open side runs
    // past the cell.
    RoundRect4(cr, x0, 1, x1, 15, leftEnd ? 4 : 0, rightEnd ? 4 : 0, rightEnd ? 4 : 0, leftEnd ? 4 : 0);
    Linear(cr, 0, 1, 0, 15, {{0, Lighten(kStone, 0.3)}, {0.5, kStone}, {1, Shade(kStone, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kStoneDark, 1.8);
    // A piece joined on its left draws the joint there: a dark line with a faint light one just
    // inside it.
    if (!leftEnd) {
        cairo_move_to(cr, 0.5, 2);
        cairo_line_to(cr, 0.5, 14);
        Stroke(cr, kStoneDark, 1.2);
        cairo_move_to(cr, 1.8, 4);
        cairo_line_to(cr, 1.8, 13);
        Stroke(cr, kWhite, 0.9, 0.3);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + 3, 12.5);
    cairo_line_to(cr, x1 - 3, 12.5);
    Stroke(cr, Shade(kStone, 0.62), 1.0, 0.8);
    Ellipse(cr, 12, 9, 2, 1.1);
    Ellipse(cr, 25, 7, 1.3, 0.9);
    Fill(cr, Shade(kStone, 0.75));
    SnowTop(cr, 5, leftEnd, rightEnd, 0.9);
}

void StonePillar(cairo_t* cr) {
    // The clip keeps the two blocks' strokes inside x 7 to 25. Restore comes before the side
    // lines, which run from y -1 to 33, past the cell, so stacked pillars read as one column.
    cairo_save(cr);
    cairo_rectangle(cr, 7, -2, 18, 36);
    cairo_clip(cr);
    for (double y : {0.0, 16.0}) {
        RoundRect(cr, 7.5, y + 0.8, 24.5, y + 15.2, 2);
        Linear(cr, 7, 0, 25, 0, {{0, Lighten(kStone, 0.3)}, {0.5, kStone}, {1, Shade(kStone, 0.7)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kStoneDark, 1.3);
    }
    cairo_restore(cr);
    cairo_move_to(cr, 7.5, -1);
    cairo_line_to(cr, 7.5, 33);
    cairo_move_to(cr, 24.5, -1);
    cairo_line_to(cr, 24.5, 33);
    Stroke(cr, kStoneDark, 1.6);
}

}  // namespace

// Rows 6 to 8.
void DrawPlatformTiles(TileSheet& sheet) {
    // The Sides value passed to GrassTop, SnowBank and EarthFill picks which edges are open.
    Piece(sheet, 97, 1, 1, [](cairo_t* c) { GrassTop(c, kTopLeft, true); });
    Piece(sheet, 98, 1, 1, [](cairo_t* c) { GrassTop(c, kTop, true); });
    Piece(sheet, 99, 1, 1, [](cairo_t* c) { GrassTop(c, kTopRight, true); });
    Piece(sheet, 100, 1, 1, [](cairo_t* c) { EarthFill(c, kNoSides); });
    Piece(sheet, 101, 1, 1, [](cairo_t* c) { Barrel(c, false); });
    Piece(sheet, 102, 1, 1, [](cairo_t* c) { SnowBank(c, kTopLeft); });
    Piece(sheet, 103, 1, 1, [](cairo_t* c) { SnowBank(c, kTop); });
    Piece(sheet, 104, 1, 1, [](cairo_t* c) { SnowBank(c, kTopRight); });
    // Codes 105 to 112 are bridge stages 0 to 7, which keeps stage inside the range that the
    // bridge arrays cover.
    for (int stage = 0; stage < 8; ++stage)
        Piece(sheet, 105 + stage, 1, 1, [stage](cairo_t* c) { SnowBridge(c, stage); });
    Piece(sheet, 113, 1, 1, [](cairo_t* c) { StoneBlock(c, false); });
    Piece(sheet, 114, 1, 1, [](cairo_t* c) { StoneBlock(c, true); });
    Piece(sheet, 115, 1, 1, [](cairo_t* c) { Boards(c, true, false, false); });
    Piece(sheet, 116, 1, 1, [](cairo_t* c) { Boards(c, false, false, false); });
    Piece(sheet, 117, 1, 1, [](cairo_t* c) { Boards(c, false, true, false); });
    Piece(sheet, 118, 1, 1, [](cairo_t* c) { Boards(c, true, true, false); });
    // The plaque at 119 is two cells wide, so 120 gets no call of its own; 141 is the one-cell
    // version with smaller text settings.
    Piece(sheet, 119, 2, 1, [](cairo_t* c) { Plaque(c, 64, 2.5, 2.4); });
    Piece(sheet, 121, 1, 1, [](cairo_t* c) { StoneSlab(c, true, false); });
    Piece(sheet, 122, 1, 1, [](cairo_t* c) { StoneSlab(c, false, false); });
    Piece(sheet, 123, 1, 1, [](cairo_t* c) { StoneSlab(c, false, true); });
    Piece(sheet, 124, 1, 1, [](cairo_t* c) { GrassTop(c, kTopLeft, false); });
    Piece(sheet, 125, 1, 1, [](cairo_t* c) { GrassTop(c, kTop, false); });
    Piece(sheet, 126, 1, 1, [](cairo_t* c) { GrassTop(c, kTopRight, false); });
    Piece(sheet, 127, 1, 1, [](cairo_t* c) { EarthFill(c, kLeft); });
    Piece(sheet, 128, 1, 1, [](cairo_t* c) { EarthFill(c, kRight); });
    Piece(sheet, 129, 1, 1, [](cairo_t* c) { SnowBank(c, kNoSides); });
    Piece(sheet, 130, 1, 1, [](cairo_t* c) { SnowBank(c, kAll); });
    Piece(sheet, 131, 1, 1, [](cairo_t* c) { Island(c, true, true); });
    Piece(sheet, 132, 1, 1, [](cairo_t* c) { Island(c, true, false); });
    Piece(sheet, 133, 1, 1, [](cairo_t* c) { Island(c, false, false); });
    Piece(sheet, 134, 1, 1, [](cairo_t* c) { Island(c, false, true); });
    Piece(sheet, 135, 1, 1, [](cairo_t* c) { Barrel(c, true); });
    Piece(sheet, 136, 1, 1, Crate);
    Piece(sheet, 137, 1, 1, [](cairo_t* c) { Log(c, true, false); });
    Piece(sheet, 138, 1, 1, [](cairo_t* c) { Log(c, false, false); });
    Piece(sheet, 139, 1, 1, [](cairo_t* c) { Log(c, false, true); });
    Piece(sheet, 140, 1, 1, StonePillar);
    Piece(sheet, 141, 1, 1, [](cairo_t* c) { Plaque(c, 32, 1.3, 1.5); });
    // 142 and 143 spell out their Sides value field by field instead of using a named constant.
    Piece(sheet, 142, 1, 1, [](cairo_t* c) { GrassTop(c, {true, true, true, false}, true); });
    Piece(sheet, 143, 1, 1, [](cairo_t* c) { SnowBank(c, {true, true, true, false}); });
    Piece(sheet, 144, 1, 1, [](cairo_t* c) { Boards(c, false, false, true); });
}
