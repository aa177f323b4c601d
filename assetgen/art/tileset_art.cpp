// make-tileset: draws the game's tileset (assets/tileset.png) with cairo.
//
//   make-tileset OUTPUT_FOLDER     writes OUTPUT_FOLDER/tileset.png
//
// The sheet is 512 x 512: 16 x 16 cells of 32 x 32. Tile code m (2..255)
// shows cell m - 1, counted row by row, so code m sits in column (m-1) % 16
// of row (m-1) / 16. Black (0,0,0) is the colour key; every drawn pixel is
// at least (8,8,8) so none turns into the key on the 16-bit screen.
//
// Multi-cell pieces are given by their top-left code "WxH": the cell to the
// right of code m is m+1, the cell below is m+16. Place them in the level in
// the same arrangement and they join without a seam. "L/M/R" pieces are a
// left end, a middle that repeats as often as needed, and a right end.
// Every ground and wall texture repeats every 32 px both ways, so fill
// pieces stack and sit side by side, and top pieces sit on their fills.
//
// SCENERY (2..96, no effect in play)
//   1      never drawn (left empty)
//   2      small snow mound          3/4/5  snow drift L/M/R (sits on the ground)
//   6/7/8  thin snow cap L/M/R: put it in the cell above a block top
//   9      icicles hanging from the cell top (under a ledge)
//   10/11/12 green hedge L/M/R       13  single round hedge
//   14     snowy bush                15  holly bush with berries   16  snowy rocks
//   17     red brick wall (repeats)  18  brick wall + burning torch
//   19     brick wall top with snow  20  brick wall + wreath
//   21     dark brick arch, 3x2: 21 22 23 / 37 38 39 (opening in the middle
//          column, ground at the bottom); its sides join dark brick 33
//   24     snowman, 2x2: 24 25 / 40 41
//   26     log cabin, 4x3: roof with snow and chimney 26 27 28 29 /
//          wall with lit window, red door top, lantern 42 43 44 45 /
//          base with the door bottom and step 58 59 60 61
//   30     snow-laden fir, 2x3: 30 31 / 46 47 / 62 63 (trunk at the bottom)
//   32     small snowy fir           33  dark brick wall (repeats)
//   34     dark brick + torch        35  brick wall + lit arched window
//   36     dark brick + barred window
//   48     round tree, 1x2: crown 48 / trunk 64
//   49     back earth (darker than the solid earth blocks; repeats)
//   50     back earth, snowy top     65/66  back earth snowy top, left/right end
//   51     cave mouth in back earth, 2x2: 51 52 / 67 68 (snowy top row)
//   53     back earth with a small cave hole      69  back earth, roots, stone
//   54     street lamp, 1x2: lamp 54 / post 70
//   55     signpost                  56  decorated Christmas tree, 2x3:
//                                        56 57 / 72 73 / 88 89
//   71     log pile                  74/75/76  picket fence L/M/R
//   77     red mailbox               78  tree stump      79  grass tuft in snow
//   80     hanging bells             81  snowball pile   82  sled
//   83     lantern on the ground     84  candles
//   85     string of lights          86  bunting         87  fir garland
//          (85-87 hang from the cell top and repeat side by side)
//   90     Santa's sleigh, 2x1: 90 91
//   92     moon   93 gold star   94 snowflake   95 red bow   96 stocking
//   Codes not named above (37-47, 52, 57-64, 67-68, 70, 72-73, 88-89, 91)
//   are the other cells of the multi-cell pieces.
//
// PLATFORMS (97..144: stand on top, pass through sideways and from below)
//   97/98/99    grass with snow, top L/M/R     100  earth fill (under them)
//   127/128     earth fill, left/right edge    142  grass + snow, 1 wide top
//   124/125/126 grass without snow, top L/M/R (same earth fill below)
//   131    floating island, single   132/133/134  floating island L/M/R
//   101    barrel                    135  barrel with snow     136  crate
//   102/103/104 snow bank top L/M/R  129  snow bank fill
//   130    snow bank, single block   143  snow bank, 1 wide top
//   105..112 snow bridge, whole (105) to nearly gone (112); repeats L/M/R
//   113    stone (crumbles to 114)   114  cracked stone
//   115/116/117 wooden boards L/M/R  118  single board   144  boards + snow (M)
//   119    stone sign EXIT, 2x1: 119 120               141  EXIT sign, 1 cell
//   121/122/123 stone ledge L/M/R    140  stone pillar (stacks under a ledge)
//   137/138/139 log L/M/R
//
// BLOCKS (145..192: solid)
//   145    grey stone wall fill      146/147/148  stone wall, snowy top L/M/R
//   172/173 stone wall fill, left/right edge      160  stone block, single
//   185    stone block without snow  191  stone pillar (left+right edges)
//   192    stone pillar top with snow (put 191 below)
//   149    earth fill                150/151/152  earth, snowy top L/M/R
//   174/175 earth fill, left/right edge           184  earth block, single
//   153    pipe across               154  pipe up-down
//   155/156/157/158 pipe bends: right+down, left+down, right+up, left+up
//   159    pipe open end at the top (snowy)   189  open end at the bottom
//   176    pipe open end on the left          188  open end on the right
//   166    chimney top (snowy)       182  chimney shaft (repeats down)
//   161    blue/white chequer        162  chequer with snow on top
//   177    chequer, single block     181  chequer single with snow
//   163    large red block, 2x2: 163 164 / 179 180
//   165    red block                 178  red block with snow
//   167/168/169 ICE L/M/R (slippery)
//   170    front of Santa's red truck, 2x2: 170 171 / 186 187
//   183    riveted steel block       190  steel block with snow
//
// HAZARDS (193..208: touching kills)
//   193 spikes up (repeats)   194 spikes down   203 spikes left   204 spikes right
//   195 lava surface (repeats)  196 lava fill   206/207 lava with stone rim L/R
//   197 ice shards (repeats)  198 big ice crystal   202 fire
//   199 red rock with glowing cracks   200 red block with spikes on top
//   201 chequer block with spikes on top   205 red studded block
//   208 red hot chequer
//
// BACKGROUND BLOCKS (209..224, no effect; dimmer than the solid ones)
//   209 chequer  210 red/white chequer  211 large red block, 2x1: 211 212
//   213 red block  214 chequer + snow  215 red/gold chequer
//   216 green/white chequer  217 chequer single  218 red block + snow
//   219..224 empty. Do not place 224: it counts as a present that nothing
//   collects, and the exit would never open.
//
// ITEMS AND SPECIALS (225..240)
//   225 red present   226 yellow present   227 heart   228 candy cane
//   229 white star: the exit (appears on 252 once every item is taken)
//   230/231/232 split chequer L/M/R (black gap, red wire)
//   233/234/235 turning gold flame bowl: flings left / up / right
//   236/237/238 fixed red flame bowl:    flings left / up / right
//   239 blue arched door, closed   240 the same door, open
//
// LAST ROW (241..255)
//   251 small NOEL label   253 white cross on blue
//   252 exit marker and 254 start marker: invisible (all black)
//   241..250, 255 empty
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "image_io.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;
constexpr int kCell = 32;

struct Rgb {
    double r, g, b;
};
constexpr Rgb Col(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}

// The palette every artist on the game shares.
constexpr Rgb kSnow = Col(245, 250, 255);
constexpr Rgb kSnowShadow = Col(185, 205, 235);
constexpr Rgb kIceLight = Col(170, 225, 250);
constexpr Rgb kIceMid = Col(100, 170, 225);
constexpr Rgb kIceDark = Col(40, 90, 160);
constexpr Rgb kRed = Col(205, 35, 45);
constexpr Rgb kDarkRed = Col(130, 20, 30);
constexpr Rgb kGold = Col(245, 195, 60);
constexpr Rgb kGoldDark = Col(170, 110, 20);
constexpr Rgb kFir = Col(40, 120, 70);
constexpr Rgb kFirDark = Col(20, 70, 45);
constexpr Rgb kStone = Col(140, 140, 150);
constexpr Rgb kStoneDark = Col(80, 80, 95);
constexpr Rgb kWood = Col(150, 95, 50);
constexpr Rgb kEarth = Col(110, 70, 40);

// Tones derived from the palette.
constexpr Rgb kWhite = Col(255, 255, 255);
constexpr Rgb kSnowLine = Col(135, 160, 210);
constexpr Rgb kFlameRed = Col(230, 75, 30);
constexpr Rgb kFlameOrange = Col(250, 150, 40);
constexpr Rgb kFlameYellow = Col(255, 225, 110);
constexpr Rgb kFlameCore = Col(255, 250, 215);
constexpr Rgb kBrick = Col(170, 80, 58);
constexpr Rgb kDarkBrick = Col(92, 80, 110);
constexpr Rgb kSteel = Col(150, 165, 185);
constexpr Rgb kWarmLight = Col(255, 215, 110);

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Dk(Rgb a, double f = 0.65) {
    return {a.r * f, a.g * f, a.b * f};
}
Rgb Lt(Rgb a, double t = 0.3) {
    return Mix(a, kWhite, t);
}

void Set(cairo_t* cr, Rgb c, double a = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

struct Stop {
    double at;
    Rgb c;
    double a = 1.0;
};

void AddStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(p, s.at, s.c.r, s.c.g, s.c.b, s.a);
}

void Linear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void Radial(cairo_t* cr, double fx, double fy, double r0, double cx, double cy, double r1,
            std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, r0, cx, cy, r1);
    AddStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void Stroke(cairo_t* cr, Rgb c, double w, double a = 1.0) {
    Set(cr, c, a);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}
void Fill(cairo_t* cr, Rgb c, double a = 1.0) {
    Set(cr, c, a);
    cairo_fill(cr);
}
void FillKeep(cairo_t* cr, Rgb c, double a = 1.0) {
    Set(cr, c, a);
    cairo_fill_preserve(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0.0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, kTau);
    cairo_close_path(cr);
}

// Rounded rectangle with its own radius per corner (top-left, top-right,
// bottom-right, bottom-left).
void RoundRect4(cairo_t* cr, double x0, double y0, double x1, double y1, double tl, double tr, double br, double bl) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0 + tl, y0);
    cairo_line_to(cr, x1 - tr, y0);
    if (tr > 0) cairo_arc(cr, x1 - tr, y0 + tr, tr, -kPi / 2, 0);
    cairo_line_to(cr, x1, y1 - br);
    if (br > 0) cairo_arc(cr, x1 - br, y1 - br, br, 0, kPi / 2);
    cairo_line_to(cr, x0 + bl, y1);
    if (bl > 0) cairo_arc(cr, x0 + bl, y1 - bl, bl, kPi / 2, kPi);
    cairo_line_to(cr, x0, y0 + tl);
    if (tl > 0) cairo_arc(cr, x0 + tl, y0 + tl, tl, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}
void RoundRect(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
    RoundRect4(cr, x0, y0, x1, y1, r, r, r, r);
}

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

void SidesPath(cairo_t* cr, Sides s, double inset = 1.0, double r = 5.0) {
    double x0 = s.left ? inset : -4, x1 = s.right ? kCell - inset : kCell + 4;
    double y0 = s.top ? inset : -4, y1 = s.bottom ? kCell - inset : kCell + 4;
    RoundRect4(cr, x0, y0, x1, y1, (s.left && s.top) ? r : 0, (s.right && s.top) ? r : 0, (s.right && s.bottom) ? r : 0,
               (s.left && s.bottom) ? r : 0);
}

// Calls f(dx, dy) for the tile and its eight neighbours, so a texture drawn
// through it wraps: what leaves one edge comes back in at the opposite one.
template <class F>
void Wrapped(F f) {
    for (int dy = -kCell; dy <= kCell; dy += kCell)
        for (int dx = -kCell; dx <= kCell; dx += kCell) f(double(dx), double(dy));
}
template <class F>
void WrappedOver(double w, double h, F f) {
    for (int dy = -kCell; dy <= h; dy += kCell)
        for (int dx = -kCell; dx <= w; dx += kCell) f(double(dx), double(dy));
}
template <class F>
void WrappedX(F f) {
    for (int dx = -kCell; dx <= kCell; dx += kCell) f(double(dx));
}

// Cells drawn so far, to catch two pictures landing in the same cell.
std::array<int, 256> gCellOwner{};

// Draws one picture that covers w x h cells starting at the cell of tile
// code `code`; the drawing sees its own top-left corner as (0, 0).
template <class F>
void Piece(cairo_t* cr, int code, int w, int h, F draw) {
    int k = code - 1;
    int col = k % 16, row = k / 16;
    if (code < 1 || col + w > 16 || row + h > 16) {
        std::fprintf(stderr, "tileset: piece at code %d (%dx%d) leaves the sheet\n", code, w, h);
        return;
    }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int cell = (row + j) * 16 + col + i;
            if (gCellOwner[cell] != 0)
                std::fprintf(stderr, "tileset: cell %d drawn by codes %d and %d\n", cell, gCellOwner[cell], code);
            gCellOwner[cell] = code;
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

// A bump of height 1 at c, repeated every tile width.
double PeriodicBump(double x, double c, double width) {
    double d = std::fmod(x - c, double(kCell));
    if (d > kCell / 2.0) d -= kCell;
    if (d < -kCell / 2.0) d += kCell;
    return std::exp(-(d * d) / (2 * width * width));
}

// Traces y = f(x) from x0 to x1 (line_to, continuing the current path).
template <class F>
void TraceX(cairo_t* cr, double x0, double x1, F f, double step = 1.0) {
    int n = std::max(1, int(std::ceil(std::fabs(x1 - x0) / step)));
    for (int i = 0; i <= n; ++i) {
        double x = x0 + (x1 - x0) * i / n;
        cairo_line_to(cr, x, f(x));
    }
}

// ---------------------------------------------------------------- snow ---

double SnowUpper(double x, double phase) {
    return 1.3 + 0.6 * std::sin(kTau * x / 16 + 0.5 + phase);
}
double SnowLower(double x, double depth, double phase) {
    return depth + 1.2 * std::sin(kTau * x / 16 + phase) + 0.8 * std::sin(kTau * x * 3 / 32 + 1.3 + phase) +
           3.0 * PeriodicBump(x, 9 + phase * 3, 1.7) + 2.0 * PeriodicBump(x, 24 - phase * 2, 1.4);
}

void SnowFillSource(cairo_t* cr, double y0, double y1) {
    Linear(cr, 0, y0, 0, y1, {{0, Col(252, 253, 255)}, {0.5, kSnow}, {1, Mix(kSnow, kSnowShadow, 0.7)}});
}

// Snow lying on top of something, from x0 to x1. Its surface stays near y = 1
// so a player standing on the tile stands on the snow; the lower edge hangs
// down to about `depth` with a few drips. Ends that are not rounded run on
// past x0 / x1 so the neighbouring tile continues the same snow.
void SnowTop(cairo_t* cr, double depth, bool leftEnd, bool rightEnd, double phase = 0, double x0 = 1,
             double x1 = kCell - 1) {
    auto up = [&](double x) { return SnowUpper(x, phase); };
    auto lo = [&](double x) { return SnowLower(x, depth, phase); };
    double a = leftEnd ? x0 + 5 : x0 - 4;
    double b = rightEnd ? x1 - 5 : x1 + 4;
    double la = leftEnd ? x0 : a, lb = rightEnd ? x1 : b;

    // A soft shadow on whatever the snow lies on.
    cairo_new_path(cr);
    TraceX(cr, la + 1, lb - 1, [&](double x) { return lo(x) + 1.4; });
    Stroke(cr, Col(30, 25, 50), 2.4, 0.22);

    cairo_new_path(cr);
    if (leftEnd) {
        cairo_move_to(cr, x0 - 0.8, lo(x0) + 1.5);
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
    TraceX(cr, lb, la, lo);
    cairo_close_path(cr);
    SnowFillSource(cr, 0, depth + 4);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.4);

    cairo_new_path(cr);
    TraceX(cr, a + 1, b - 1, [&](double x) { return up(x) + 1.7; });
    Stroke(cr, kWhite, 1.1, 0.9);
}

// Profile of a drift's upper edge, repeating every tile.
double DriftProfile(double x, double base, double height) {
    return base - height + 2.0 * std::sin(kTau * x / 32 + 0.4) + 1.0 * std::sin(kTau * x / 16 + 1.7);
}

// A drift resting on the bottom of the cell. Ends fall to the ground in a
// rounded slope; a middle piece repeats without a seam.
void SnowDrift(cairo_t* cr, double height, bool leftEnd, bool rightEnd, double inset = 2, double rampLength = 20) {
    auto ramp = [&](double x) {
        double t = std::clamp((x - inset) / rampLength, 0.0, 1.0);
        return std::pow(std::sin(t * kPi / 2), 0.55);
    };
    auto top = [&](double x) {
        double y = DriftProfile(x, kCell, height);
        double k = 1;
        if (leftEnd) k *= ramp(x);
        if (rightEnd) k *= ramp(kCell - x);
        return kCell - (kCell - y) * k;
    };
    double a = leftEnd ? inset : -3, b = rightEnd ? kCell - inset : kCell + 3;
    cairo_new_path(cr);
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

// Flat snow filling a whole tile (the inside of a snow bank).
void SnowTexture(cairo_t* cr) {
    Set(cr, Mix(kSnow, kSnowShadow, 0.25));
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
        for (auto [x, y] : {std::pair{6.0, 4.0}, {21.0, 13.0}, {12.0, 25.0}, {28.0, 28.0}}) {
            Circle(cr, x + dx, y, 0.9);
            Fill(cr, kWhite);
        }
    });
}

// ------------------------------------------------------- earth and stone ---

void EarthTexture(cairo_t* cr, Rgb base = kEarth, double w = kCell, double h = kCell) {
    Set(cr, base);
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
            Circle(cr, x + dx, y + dy, r);
        }
        Fill(cr, Dk(base, 0.72));
        for (auto [x, y, rx, ry] : {std::tuple{6.0, 8.0, 2.6, 1.8},
                                    {22.0, 5.0, 2.0, 1.5},
                                    {14.0, 20.0, 3.0, 2.0},
                                    {28.0, 25.0, 2.2, 1.6},
                                    {4.5, 27.0, 1.8, 1.3}}) {
            Ellipse(cr, x + dx, y + dy, rx, ry);
            Radial(cr, x + dx - rx * 0.4, y + dy - ry * 0.5, 0, x + dx, y + dy, rx * 1.2,
                   {{0, Lt(Mix(base, kStone, 0.6), 0.3)}, {1, Mix(base, kStone, 0.45)}});
            cairo_fill_preserve(cr);
            Stroke(cr, Dk(base, 0.6), 0.9);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, dx + 17, dy + 12);
        cairo_curve_to(cr, dx + 20, dy + 13, dx + 21, dy + 15, dx + 24, dy + 15);
        cairo_move_to(cr, dx + 3, dy + 13);
        cairo_curve_to(cr, dx + 5, dy + 15, dx + 7, dy + 14, dx + 9, dy + 16);
        Stroke(cr, Dk(base, 0.7), 1.0);
    });
}

struct StoneSpan {
    double x0, x1, y0, y1;
};

// Dressed grey stones in two courses per tile; the pattern repeats every
// tile both ways so walls of any size join.
void StoneTexture(cairo_t* cr, Rgb base = kStone) {
    Set(cr, Dk(kStoneDark, 0.95));
    cairo_paint(cr);
    const StoneSpan stones[] = {{0, 14, 0, 16}, {14, 32, 0, 16}, {-7, 10, 16, 32}, {10, 25, 16, 32}};
    WrappedX([&](double dx) {
        int i = 0;
        for (const StoneSpan& s : stones) {
            Rgb c = Mix(base, i % 2 ? Col(150, 145, 160) : Col(135, 140, 150), 0.5);
            ++i;
            double x0 = s.x0 + dx + 1, x1 = s.x1 + dx - 1, y0 = s.y0 + 1, y1 = s.y1 - 1;
            RoundRect(cr, x0, y0, x1, y1, 3);
            Linear(cr, x0, y0, x0 + (x1 - x0) * 0.6, y1, {{0, Lt(c, 0.28)}, {0.5, c}, {1, Dk(c, 0.82)}});
            cairo_fill_preserve(cr);
            Stroke(cr, Dk(kStoneDark, 0.85), 0.9);
            cairo_move_to(cr, x0 + 2.5, y1 - 3);
            cairo_line_to(cr, x0 + 2.5, y0 + 3);
            cairo_curve_to(cr, x0 + 2.5, y0 + 2.3, x0 + 3, y0 + 2, x0 + 4, y0 + 2);
            cairo_line_to(cr, x1 - 3, y0 + 2);
            Stroke(cr, kWhite, 1.1, 0.4);
            // a chip or two, so the wall does not look printed
            Ellipse(cr, (x0 + x1) / 2 + 1.5, (y0 + y1) / 2 + 2, 1.6, 0.9);
            Fill(cr, Dk(c, 0.75), 0.8);
        }
    });
}

// Bricks of 16 x 8 in running bond over a w x h area; the pattern repeats
// every 32 pixels so walls of any size join.
void BrickTexture(cairo_t* cr, Rgb brick, Rgb mortar, double w = kCell, double h = kCell) {
    Set(cr, mortar);
    cairo_paint(cr);
    for (int j = 0; j * 8 < h; ++j) {
        double y0 = j * 8;
        double offset = (j % 2) ? 8 : 0;
        for (double x0 = offset - 16; x0 < w; x0 += 16) {
            int phase = (int(std::lround(x0)) % 32 + 32) % 32;
            double tone = ((phase / 8 + j * 3) % 4) * 0.05 - 0.06;
            Rgb c = tone > 0 ? Lt(brick, tone) : Dk(brick, 1 + tone);
            RoundRect(cr, x0 + 0.9, y0 + 0.9, x0 + 15.1, y0 + 7.1, 1.6);
            Linear(cr, 0, y0, 0, y0 + 8, {{0, Lt(c, 0.2)}, {0.6, c}, {1, Dk(c, 0.85)}});
            cairo_fill_preserve(cr);
            Stroke(cr, Dk(c, 0.62), 0.8);
            cairo_move_to(cr, x0 + 2.5, y0 + 2.2);
            cairo_line_to(cr, x0 + 9, y0 + 2.2);
            Stroke(cr, kWhite, 0.9, 0.3);
        }
    }
}

// Bricks for a single-cell tile.
void BrickCell(cairo_t* cr, Rgb brick = kBrick) {
    BrickTexture(cr, brick, Mix(Dk(brick, 0.55), kStoneDark, 0.4));
}

// ------------------------------------------------------------- helpers ---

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
        Set(cr, Dk(outline, 0.6), 0.18);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    SidesPath(cr, s, inset, r);
    Stroke(cr, outline, 2.0);
}

// A bevelled block: lit from the top left, shaded to the bottom right.
void Bevel(cairo_t* cr, double x0, double y0, double x1, double y1, double r, Rgb base, double lw = 1.5) {
    RoundRect(cr, x0, y0, x1, y1, r);
    Linear(cr, x0, y0, x1, y1, {{0, Lt(base, 0.28)}, {0.45, base}, {1, Dk(base, 0.78)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(base, 0.55), lw);
    cairo_move_to(cr, x0 + 2.5, y1 - r - 1);
    cairo_line_to(cr, x0 + 2.5, y0 + r);
    cairo_arc(cr, x0 + r, y0 + r, r - 2.5, kPi, 1.5 * kPi);
    cairo_line_to(cr, x1 - r - 1, y0 + 2.5);
    Stroke(cr, kWhite, 1.3, 0.45);
    cairo_move_to(cr, x1 - 2.5, y0 + r + 1);
    cairo_line_to(cr, x1 - 2.5, y1 - r);
    cairo_arc(cr, x1 - r, y1 - r, r - 2.5, 0, kPi / 2);
    cairo_line_to(cr, x0 + r + 1, y1 - 2.5);
    Stroke(cr, Dk(base, 0.5), 1.3, 0.45);
}

// A flame standing on (cx, base), `h` tall and `w` wide, its tip leaning by
// `lean` pixels.
void Flame(cairo_t* cr, double cx, double base, double h, double w, double lean = 0) {
    struct Layer {
        double s;
        Rgb c;
    };
    const Layer layers[] = {{1.0, kFlameRed}, {0.74, kFlameOrange}, {0.5, kFlameYellow}, {0.26, kFlameCore}};
    for (const Layer& L : layers) {
        double hh = h * L.s, ww = w * 0.5 * (0.35 + 0.65 * L.s);
        double by = base - (1 - L.s) * h * 0.08;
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
        if (L.s == 1.0) {
            Linear(cr, 0, ty, 0, by, {{0, Col(225, 60, 25)}, {1, Col(240, 95, 35)}});
            cairo_fill_preserve(cr);
            Stroke(cr, Col(175, 45, 20), 1.2);
        } else {
            Fill(cr, L.c);
        }
    }
}

// Round leafy lumps: hedges, bushes and tree crowns. Every lump is outlined
// first, so only the silhouette of the whole mass keeps an outline.
struct Blob {
    double x, y, r;
    bool snow;
};
void LeafMass(cairo_t* cr, const std::vector<Blob>& blobs, Rgb base, double dx = 0) {
    Rgb edge = Dk(base, 0.5);
    cairo_new_path(cr);
    for (const Blob& b : blobs) Circle(cr, b.x + dx, b.y, b.r);
    Stroke(cr, edge, 3.0);
    for (const Blob& b : blobs) {
        double x = b.x + dx;
        Circle(cr, x, b.y, b.r);
        Radial(cr, x - b.r * 0.4, b.y - b.r * 0.45, b.r * 0.1, x, b.y, b.r * 1.05,
               {{0, Lt(base, 0.32)}, {0.55, base}, {1, Dk(base, 0.72)}});
        cairo_fill(cr);
        // a leafy crease along the lower right
        cairo_new_path(cr);
        cairo_arc(cr, x, b.y, b.r * 0.72, 0.15 * kPi, 0.8 * kPi);
        Stroke(cr, Dk(base, 0.62), 1.1, 0.75);
        cairo_new_path(cr);
        cairo_arc(cr, x - b.r * 0.2, b.y - b.r * 0.1, b.r * 0.55, 1.1 * kPi, 1.45 * kPi);
        Stroke(cr, Lt(base, 0.45), 1.0, 0.6);
        if (b.snow) {
            cairo_save(cr);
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

// Straight-stroked capital letters on a grid of 4 x 6 units, for signs.
void Letter(cairo_t* cr, char ch, double x, double y, double u) {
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
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, x + 2 * u, y + 3 * u);
            cairo_scale(cr, 2 * u, 3 * u);
            cairo_arc(cr, 0, 0, 1, 0, kTau);
            cairo_restore(cr);
            break;
        default: break;
    }
}
double LetterAdvance(char ch) {
    return ch == 'I' ? 2.4 : 5.5;
}

// A word in shaded, outlined strokes, centred on (cx, cy).
void Word(cairo_t* cr, const char* text, double cx, double cy, double u, double lw, Rgb fill, Rgb edge) {
    double w = 0;
    for (const char* p = text; *p; ++p) w += LetterAdvance(*p);
    w -= 1.5;
    double x = cx - w * u / 2, y = cy - 3 * u;
    for (int pass = 0; pass < 2; ++pass) {
        double xx = x;
        cairo_new_path(cr);
        for (const char* p = text; *p; ++p) {
            Letter(cr, *p, xx, y, u);
            xx += LetterAdvance(*p) * u;
        }
        if (pass == 0)
            Stroke(cr, edge, lw + 2.0);
        else
            Stroke(cr, fill, lw);
    }
}

// ================================================= scenery, rows 0 to 5 ===

void Icicles(cairo_t* cr) {
    struct Ic {
        double x, len, w;
    };
    const Ic ics[] = {{4, 13, 5}, {10.5, 21, 6}, {16.5, 9, 4.5}, {22.5, 17, 5.5}, {28.5, 11, 5}};
    for (const Ic& c : ics) {
        double l = c.x - c.w / 2, r = c.x + c.w / 2, tip = 3 + c.len;
        cairo_new_path(cr);
        cairo_move_to(cr, l, 2);
        cairo_curve_to(cr, l, 3 + c.len * 0.45, c.x - 0.6, tip - 3, c.x + 0.3, tip);
        cairo_curve_to(cr, c.x + 0.9, tip - 3, r, 3 + c.len * 0.45, r, 2);
        cairo_close_path(cr);
        Linear(cr, l, 0, r, 0, {{0, Lt(kIceLight, 0.4)}, {0.45, kIceLight}, {1, kIceMid}});
        cairo_fill_preserve(cr);
        Stroke(cr, Dk(kIceMid, 0.78), 1.1);
        cairo_move_to(cr, l + 1.3, 4);
        cairo_line_to(cr, c.x - 0.3, tip - c.len * 0.35);
        Stroke(cr, kWhite, 1.0, 0.9);
    }
    // the frozen lip they hang from
    cairo_new_path(cr);
    cairo_move_to(cr, -3, -2);
    cairo_line_to(cr, 35, -2);
    TraceX(cr, 35, -3, [](double x) { return 4.0 + 1.2 * std::sin(kTau * x / 16 + 0.8); });
    cairo_close_path(cr);
    SnowFillSource(cr, 0, 6);
    cairo_fill(cr);
    cairo_new_path(cr);
    TraceX(cr, -3, 35, [](double x) { return 4.0 + 1.2 * std::sin(kTau * x / 16 + 0.8); });
    Stroke(cr, kSnowLine, 1.3);
}

// Hedge lumps, listed lower lumps first so the snowy upper ones lie on top.
std::vector<Blob> Shifted(const std::vector<Blob>& v, double dx) {
    std::vector<Blob> out = v;
    for (Blob& b : out) b.x += dx;
    return out;
}
std::vector<Blob> Joined(std::initializer_list<std::vector<Blob>> parts) {
    std::vector<Blob> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
const std::vector<Blob> kHedgeLow = {{5, 26, 9, false}, {16, 26, 10, false}, {27, 26, 9, false}};
const std::vector<Blob> kHedgeHigh = {{0, 19, 9, true}, {10.5, 13, 9.5, true}, {21.5, 15, 10, true}};
const Rgb kHedge = Col(45, 128, 72);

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
    LeafMass(cr, Joined({low, high}), kHedge);
}

void Holly(cairo_t* cr, double cx, double cy, double len, double wid, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    double L = len / 2, W = wid / 2;
    struct P {
        double x, y;
    };
    const P pts[] = {{-L, 0}, {-L * 0.45, -W},    {L * 0.1, -W * 1.05}, {L * 0.6, -W * 0.8},
                     {L, 0},  {L * 0.6, W * 0.8}, {L * 0.1, W * 1.05},  {-L * 0.45, W}};
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (int i = 1; i <= 8; ++i) {
        P a = pts[i - 1], b = pts[i % 8];
        double mx = (a.x + b.x) / 2 * 0.7, my = (a.y + b.y) / 2 * 0.55;
        cairo_curve_to(cr, mx, my, mx, my, b.x, b.y);
    }
    cairo_close_path(cr);
    Linear(cr, -L, -W, L, W, {{0, Lt(kFir, 0.3)}, {1, kFirDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kFirDark, 0.75), 1.0);
    cairo_move_to(cr, -L * 0.8, 0);
    cairo_line_to(cr, L * 0.8, 0);
    Stroke(cr, Lt(kFir, 0.35), 0.8);
    cairo_restore(cr);
}

void Berry(cairo_t* cr, double x, double y, double r = 2.2) {
    Circle(cr, x, y, r);
    Radial(cr, x - r * 0.4, y - r * 0.4, 0, x, y, r, {{0, Col(245, 90, 90)}, {0.5, kRed}, {1, kDarkRed}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kDarkRed, 0.8), 0.8);
    Circle(cr, x - r * 0.35, y - r * 0.35, r * 0.3);
    Fill(cr, kWhite, 0.9);
}

void Rock(cairo_t* cr, double x0, double x1, double top, double bottom, bool snow) {
    double w = x1 - x0;
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, bottom);
        cairo_curve_to(cr, x0 - 1, bottom - (bottom - top) * 0.6, x0 + w * 0.2, top, x0 + w * 0.5, top);
        cairo_curve_to(cr, x0 + w * 0.85, top, x1 + 1, top + (bottom - top) * 0.45, x1, bottom);
        cairo_close_path(cr);
    };
    path();
    Radial(cr, x0 + w * 0.3, top + 2, 1, x0 + w * 0.5, top + (bottom - top) * 0.5, w * 0.7,
           {{0, Lt(kStone, 0.35)}, {0.6, kStone}, {1, Dk(kStone, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kStoneDark, 1.5);
    cairo_move_to(cr, x0 + w * 0.55, top + 4);
    cairo_curve_to(cr, x0 + w * 0.6, top + 8, x0 + w * 0.7, top + 9, x0 + w * 0.72, bottom - 2);
    Stroke(cr, Dk(kStone, 0.7), 1.0);
    if (snow) {
        cairo_save(cr);
        path();
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x0 - 2, top - 2);
        cairo_line_to(cr, x1 + 2, top - 2);
        TraceX(cr, x1 + 2, x0 - 2,
               [&](double x) { return top + (bottom - top) * 0.32 + 1.5 * std::sin((x - x0) / w * kTau * 1.5); });
        cairo_close_path(cr);
        SnowFillSource(cr, top, top + 8);
        cairo_fill_preserve(cr);
        Stroke(cr, kSnowLine, 1.2);
        cairo_restore(cr);
        path();
        Stroke(cr, kStoneDark, 1.5);
    }
}

void TorchOnWall(cairo_t* cr) {
    // the glow dies out before the cell edges, so the wall beside stays even
    Radial(cr, 16, 12, 0, 16, 12, 16, {{0, kWarmLight, 0.6}, {0.4, kWarmLight, 0.22}, {0.74, kWarmLight, 0.0}});
    cairo_paint(cr);
    // wall plate and handle
    RoundRect(cr, 12.5, 19, 19.5, 29, 1.5);
    Linear(cr, 12, 19, 20, 29, {{0, Lt(kStoneDark, 0.3)}, {1, Dk(kStoneDark, 0.8)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kStoneDark, 0.6), 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 14.6, 27);
    cairo_line_to(cr, 17.4, 27);
    cairo_line_to(cr, 18.8, 13);
    cairo_line_to(cr, 13.2, 13);
    cairo_close_path(cr);
    Linear(cr, 13, 0, 19, 0, {{0, Lt(kWood, 0.3)}, {1, Dk(kWood, 0.8)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.55), 1.0);
    RoundRect(cr, 12.5, 20.5, 19.5, 23, 1);
    Fill(cr, kStoneDark);
    cairo_new_path(cr);
    cairo_move_to(cr, 10.5, 10);
    cairo_line_to(cr, 21.5, 10);
    cairo_line_to(cr, 19.5, 14.5);
    cairo_line_to(cr, 12.5, 14.5);
    cairo_close_path(cr);
    Linear(cr, 10, 0, 22, 0, {{0, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kGoldDark, 0.7), 1.0);
    Flame(cr, 16, 11, 10.5, 9.5, 1.0);
    for (auto [x, y] : {std::pair{10.5, 3.0}, {21.5, 1.5}, {19.5, 5.0}}) {
        Circle(cr, x, y, 0.8);
        Fill(cr, kFlameYellow);
    }
}

// A wreath hung on a ribbon from (cx, hangY).
void Wreath(cairo_t* cr, double cx, double cy, double r, double hangY) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, hangY);
    cairo_line_to(cr, cx, cy - r);
    Stroke(cr, kDarkRed, 2.0);
    Circle(cr, cx, hangY, 1.0);
    Fill(cr, kGoldDark);
    Circle(cr, cx, cy, r);
    Stroke(cr, Dk(kFirDark, 0.8), r * 0.85);
    Circle(cr, cx, cy, r);
    Linear(cr, cx - r, cy - r, cx + r, cy + r, {{0, Lt(kFir, 0.25)}, {1, kFirDark}});
    cairo_set_line_width(cr, r * 0.6);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        double a = i * kTau / 12 + 0.2;
        Ellipse(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.28, r * 0.14, a + 0.9);
        Fill(cr, i % 2 ? Lt(kFir, 0.35) : kFirDark);
    }
    for (double a : {-2.4, -0.9, 0.5}) Berry(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, 1.5);
    // bow
    double by = cy + r;
    for (int s : {-1, 1}) {
        Ellipse(cr, cx + s * 3.2, by - 0.5, 3.2, 2.0, s * 0.35);
        FillKeep(cr, kRed);
        Stroke(cr, kDarkRed, 1.0);
        cairo_move_to(cr, cx + s * 0.8, by + 1);
        cairo_line_to(cr, cx + s * 3.2, by + 5.5);
        Stroke(cr, kRed, 1.8);
    }
    Circle(cr, cx, by, 1.5);
    FillKeep(cr, kRed);
    Stroke(cr, kDarkRed, 0.8);
}

const Rgb kDarkMortar = Col(48, 42, 62);

void DarkArch(cairo_t* cr) {  // 96 x 64
    BrickTexture(cr, kDarkBrick, kDarkMortar, 96, 64);
    const double cx = 48, cy = 36, ri = 22.5, ro = 32;
    Rgb voussoir = Col(128, 120, 140);
    // the dark opening
    cairo_new_path(cr);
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
    for (int i = 0; i < n; ++i) {
        double a0 = kPi + i * kPi / n + 0.012, a1 = kPi + (i + 1) * kPi / n - 0.012;
        bool key = i == n / 2;
        double outer = key ? ro + 2.5 : ro;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, outer, a0, a1);
        cairo_arc_negative(cr, cx, cy, ri, a1, a0);
        cairo_close_path(cr);
        Rgb c = key ? Lt(voussoir, 0.2) : voussoir;
        Linear(cr, cx - ro, cy - ro, cx + ro, cy, {{0, Lt(c, 0.25)}, {1, Dk(c, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Dk(c, 0.5), 1.0);
    }
    // jamb stones down to the ground
    for (double x0 : {cx - ro + 0.5, cx + ri + 0.5}) {
        for (int j = 0; j < 3; ++j) {
            double y0 = cy + j * 9.4 + 0.5, y1 = y0 + 8.6;
            RoundRect(cr, x0, y0, x0 + (ro - ri) - 1, y1, 1.8);
            Linear(cr, x0, y0, x0 + 9, y1, {{0, Lt(voussoir, 0.25)}, {1, Dk(voussoir, 0.8)}});
            cairo_fill_preserve(cr);
            Stroke(cr, Dk(voussoir, 0.5), 1.0);
        }
    }
}

void SnowBall(cairo_t* cr, double x, double y, double r) {
    Circle(cr, x, y, r);
    Radial(cr, x - r * 0.4, y - r * 0.45, r * 0.1, x, y, r,
           {{0, kWhite}, {0.5, kSnow}, {1, Mix(kSnow, kSnowShadow, 0.85)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.5);
}

void Snowman(cairo_t* cr) {  // 64 x 64
    Rgb coal = Col(52, 52, 66);
    // arms behind the body
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 32 + s * 8, 31);
        cairo_line_to(cr, 32 + s * 22, 21);
        cairo_move_to(cr, 32 + s * 17.5, 24.5);
        cairo_line_to(cr, 32 + s * 19, 18.5);
        cairo_move_to(cr, 32 + s * 20, 22.5);
        cairo_line_to(cr, 32 + s * 25.5, 22);
        Stroke(cr, Dk(kWood, 0.6), 2.8);
        cairo_move_to(cr, 32 + s * 8, 31);
        cairo_line_to(cr, 32 + s * 22, 21);
        Stroke(cr, kWood, 1.3);
    }
    SnowBall(cr, 32, 50, 13.2);
    SnowBall(cr, 32, 32, 10.5);
    SnowBall(cr, 32, 16, 8.2);
    // scarf
    cairo_new_path(cr);
    cairo_move_to(cr, 24.5, 22.5);
    cairo_curve_to(cr, 28, 25.5, 36, 25.5, 39.5, 22.5);
    cairo_line_to(cr, 40, 25.5);
    cairo_curve_to(cr, 36, 28.5, 28, 28.5, 24, 25.5);
    cairo_close_path(cr);
    Linear(cr, 0, 22, 0, 29, {{0, Lt(kRed, 0.15)}, {1, kRed}});
    cairo_fill_preserve(cr);
    Stroke(cr, kDarkRed, 1.1);
    cairo_new_path(cr);
    cairo_move_to(cr, 35, 26);
    cairo_line_to(cr, 39.5, 36);
    cairo_line_to(cr, 35.5, 37);
    cairo_line_to(cr, 32.5, 27);
    cairo_close_path(cr);
    Linear(cr, 32, 0, 40, 0, {{0, kRed}, {1, Dk(kRed, 0.85)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kDarkRed, 1.1);
    cairo_move_to(cr, 34.2, 30.5);
    cairo_line_to(cr, 37.8, 29.6);
    cairo_move_to(cr, 35.2, 33.5);
    cairo_line_to(cr, 38.8, 32.6);
    Stroke(cr, kGold, 1.2);
    // face
    for (double x : {29.0, 35.0}) {
        Circle(cr, x, 14, 1.25);
        Fill(cr, coal);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 15.6);
    cairo_line_to(cr, 40.5, 17.8);
    cairo_line_to(cr, 32, 18.8);
    cairo_close_path(cr);
    Linear(cr, 32, 0, 40, 0, {{0, Col(250, 150, 50)}, {1, Col(225, 105, 30)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Col(180, 80, 20), 0.9);
    for (int i = 0; i < 5; ++i) {
        double a = kPi * (0.2 + 0.15 * i);
        Circle(cr, 32 + std::cos(a) * 4.2 - 0.5, 17.5 + std::sin(a) * 3.2, 0.65);
        Fill(cr, coal);
    }
    for (double y : {30.5, 35.5, 46.0, 52.0}) {
        Circle(cr, 32, y, 1.3);
        Fill(cr, coal);
    }
    // top hat with a holly sprig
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
    Holly(cr, 27.5, 6.2, 5.5, 2.8, -0.5);
    Berry(cr, 29.5, 6.0, 1.2);
    // a little snow heaped round the base
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 64.5);
    cairo_curve_to(cr, 16, 58.5, 24, 59.5, 32, 60.5);
    cairo_curve_to(cr, 40, 59.5, 48, 58.5, 50, 64.5);
    cairo_close_path(cr);
    SnowFillSource(cr, 58, 64);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.3);
}

void LogEnd(cairo_t* cr, double x, double y, double r) {
    Circle(cr, x, y, r);
    Radial(cr, x - r * 0.3, y - r * 0.3, 0, x, y, r, {{0, Col(228, 190, 130)}, {0.8, Col(205, 155, 95)}, {1, kWood}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.6), 1.6);
    for (double k : {0.35, 0.65}) {
        Circle(cr, x + 0.3, y + 0.2, r * k);
        Stroke(cr, Col(170, 120, 70), 0.8);
    }
}

void House(cairo_t* cr) {  // 128 x 96: roof row, wall row, base row
    const double wl = 7, wr = 121, eave = 31;
    // log walls
    cairo_save(cr);
    cairo_rectangle(cr, wl, 26, wr - wl, 62);
    cairo_clip(cr);
    Rgb log = Col(165, 105, 58);
    for (double y = 26; y < 88; y += 7.5) {
        RoundRect(cr, wl - 4, y + 0.4, wr + 4, y + 7.1, 3.4);
        Linear(cr, 0, y, 0, y + 7.5, {{0, Lt(log, 0.22)}, {0.5, log}, {1, Dk(log, 0.72)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Dk(log, 0.55), 1.0);
        cairo_move_to(cr, wl + 10 + std::fmod(y * 7, 30), y + 3.2);
        cairo_line_to(cr, wl + 22 + std::fmod(y * 7, 30), y + 3.2);
        Stroke(cr, Dk(log, 0.7), 0.8, 0.7);
    }
    cairo_restore(cr);
    // log ends at the corners
    for (double y = 26; y < 88; y += 7.5)
        for (double x : {wl + 1.5, wr - 1.5}) {
            Ellipse(cr, x, y + 3.75, 3.0, 3.4);
            Radial(cr, x - 0.8, y + 3, 0, x, y + 3.75, 3.4, {{0, Col(228, 190, 130)}, {1, Col(190, 140, 85)}});
            cairo_fill_preserve(cr);
            Stroke(cr, Dk(log, 0.55), 1.0);
        }
    // stone footing
    for (int i = 0; i < 9; ++i) {
        double x0 = 4 + i * 13.4;
        RoundRect(cr, x0, 87.5, x0 + 12.8, 95.5, 3);
        Linear(cr, x0, 87, x0 + 8, 96, {{0, Lt(kStone, 0.3)}, {1, Dk(kStone, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kStoneDark, 1.1);
    }
    // window, lit from inside
    const double winL = 30, winR = 58, winT = 41, winB = 70;
    RoundRect(cr, winL - 2.5, winT - 2.5, winR + 2.5, winB + 2.5, 2);
    Linear(cr, 0, winT, 0, winB, {{0, Col(215, 165, 100)}, {1, Col(170, 115, 60)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.55), 1.2);
    cairo_rectangle(cr, winL, winT, winR - winL, winB - winT);
    Radial(cr, 40, 52, 1, 44, 56, 20, {{0, Col(255, 250, 200)}, {0.5, Col(255, 220, 110)}, {1, Col(240, 160, 55)}});
    cairo_fill(cr);
    // curtains
    for (int s : {0, 1}) {
        double x = s ? winR : winL, d = s ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, x, winT);
        cairo_line_to(cr, x + d * 9, winT);
        cairo_curve_to(cr, x + d * 6, winT + 9, x + d * 2, winT + 14, x + d * 2.5, winB);
        cairo_line_to(cr, x, winB);
        cairo_close_path(cr);
        Linear(cr, 0, winT, 0, winB, {{0, kRed}, {1, Dk(kRed, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kDarkRed, 0.9);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, (winL + winR) / 2, winT);
    cairo_line_to(cr, (winL + winR) / 2, winB);
    cairo_move_to(cr, winL, 55);
    cairo_line_to(cr, winR, 55);
    Stroke(cr, Col(150, 95, 50), 2.2);
    // snow on the sill
    cairo_new_path(cr);
    cairo_move_to(cr, winL - 4, winB + 4.5);
    cairo_curve_to(cr, winL - 4, winB + 0.5, winL, winB - 0.5, winL + 6, winB + 0.5);
    cairo_curve_to(cr, winL + 12, winB - 0.5, winR - 8, winB + 1, winR, winB);
    cairo_curve_to(cr, winR + 4, winB, winR + 4, winB + 2, winR + 4, winB + 4.5);
    cairo_close_path(cr);
    SnowFillSource(cr, winB - 1, winB + 5);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.1);
    // door, red, with a little wreath
    const double dl = 69, dr = 93, dt = 47, db = 88;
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
    Linear(cr, dl, dt, dr, db, {{0, Lt(kRed, 0.2)}, {0.5, kRed}, {1, Dk(kRed, 0.8)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kDarkRed, 1.4);
    for (double x : {dl + 6, dl + 12, dl + 18}) {
        cairo_move_to(cr, x, dt + 3 + (x == dl + 12 ? -2 : 0));
        cairo_line_to(cr, x, db - 1);
    }
    Stroke(cr, Dk(kRed, 0.75), 1.0);
    RoundRect(cr, dl + 3, 61, dr - 3, 64, 1);
    RoundRect(cr, dl + 3, 78, dr - 3, 81, 1);
    Fill(cr, Col(95, 90, 105));
    Circle(cr, dr - 4.5, 70, 1.8);
    Radial(cr, dr - 5, 69.4, 0, dr - 4.5, 70, 1.8, {{0, Lt(kGold, 0.5)}, {1, kGoldDark}});
    cairo_fill(cr);
    Wreath(cr, (dl + dr) / 2, 56, 4.5, 50);
    // door step
    RoundRect(cr, dl - 5, 86, dr + 5, 91, 1.5);
    Linear(cr, 0, 86, 0, 91, {{0, Lt(kStone, 0.3)}, {1, kStone}});
    cairo_fill_preserve(cr);
    Stroke(cr, kStoneDark, 1.0);
    // lantern beside the door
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
    Stroke(cr, Dk(kStoneDark, 0.7), 1.0);
    // roof: red shingles under a thick blanket of snow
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
    for (double y : {17.0, 21.5, 26.0, 30.5}) {
        cairo_new_path(cr);
        for (double x = -4 + std::fmod(y, 2) * 3; x < 132; x += 6) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 3, y - 1.8, 3, 0.1 * kPi, 0.9 * kPi);
        }
        Stroke(cr, Dk(kDarkRed, 0.8), 1.1);
        cairo_new_path(cr);
        for (double x = -4 + std::fmod(y, 2) * 3; x < 132; x += 6) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 3, y - 3.2, 3, 0.25 * kPi, 0.75 * kPi);
        }
        Stroke(cr, Lt(kRed, 0.25), 0.8, 0.6);
    }
    cairo_restore(cr);
    roof();
    Stroke(cr, Dk(kDarkRed, 0.75), 1.5);
    // wooden fascia along the eaves
    RoundRect(cr, 0.5, eave - 1.5, 127.5, eave + 2, 1);
    Linear(cr, 0, eave - 2, 0, eave + 2, {{0, Lt(kWood, 0.2)}, {1, Dk(kWood, 0.8)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.55), 1.0);
    // snow: heaped on the ridge, hanging down the slope in drips
    auto lower = [](double x) {
        return 21.5 + 1.6 * std::sin(x * 0.35) + 2.8 * PeriodicBump(x, 7, 1.6) + 2.0 * PeriodicBump(x, 20, 1.3);
    };
    cairo_new_path(cr);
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
    TraceX(cr, 20, 108, [](double x) { return 10.2 + 0.8 * std::sin(x * 0.4); });
    Stroke(cr, kWhite, 1.1, 0.9);
    // chimney, rising out of the snow on the roof
    cairo_save(cr);
    cairo_rectangle(cr, 88, 5, 12, 13);
    cairo_clip(cr);
    cairo_translate(cr, 88, 5);
    cairo_scale(cr, 0.5, 0.5);
    BrickTexture(cr, kBrick, Mix(Dk(kBrick, 0.55), kStoneDark, 0.4), 24, 40);
    cairo_restore(cr);
    cairo_rectangle(cr, 88, 5, 12, 13);
    Stroke(cr, Dk(kBrick, 0.55), 1.2);
    RoundRect(cr, 86.5, 3.5, 101.5, 7, 1);
    Linear(cr, 0, 3, 0, 7, {{0, Lt(kStone, 0.3)}, {1, kStone}});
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
    Ellipse(cr, 94, 17.5, 9, 2.6);
    SnowFillSource(cr, 15, 20);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.0);
    // icicles under the eaves
    for (double x : {6.0, 15.0, 36.0, 61.0, 98.0, 112.0, 122.0}) {
        double len = 4 + std::fmod(x * 1.7, 5);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 1.6, eave + 2);
        cairo_line_to(cr, x + 0.2, eave + 2 + len);
        cairo_line_to(cr, x + 1.6, eave + 2);
        cairo_close_path(cr);
        FillKeep(cr, kIceLight);
        Stroke(cr, Dk(kIceMid, 0.8), 0.8);
    }
}

struct Tier {
    double top, bottom, half;
};

void TierPath(cairo_t* cr, double cx, const Tier& t) {
    double h = t.bottom - t.top;
    int n = std::max(2, int(std::lround(t.half / 5.5)));
    cairo_new_path(cr);
    cairo_move_to(cr, cx, t.top);
    cairo_curve_to(cr, cx - t.half * 0.25, t.top + h * 0.45, cx - t.half * 0.7, t.bottom - h * 0.15, cx - t.half,
                   t.bottom - 1.5);
    double step = 2 * t.half / n;
    for (int i = 0; i < n; ++i) {
        double x0 = cx - t.half + i * step, x1 = x0 + step;
        cairo_curve_to(cr, x0 + step * 0.15, t.bottom + 2.5, x1 - step * 0.15, t.bottom + 2.5, x1, t.bottom - 1.5);
    }
    cairo_curve_to(cr, cx + t.half * 0.7, t.bottom - h * 0.15, cx + t.half * 0.25, t.top + h * 0.45, cx, t.top);
    cairo_close_path(cr);
}

// A fir of stacked tiers, drawn largest first. `snow` is how far down each
// tier the snow reaches (0 for none).
void Fir(cairo_t* cr, double cx, std::initializer_list<Tier> tiers, double snow, Rgb green = kFir) {
    std::vector<Tier> ts(tiers);
    for (auto it = ts.rbegin(); it != ts.rend(); ++it) {
        const Tier& t = *it;
        double h = t.bottom - t.top;
        TierPath(cr, cx, t);
        Linear(cr, cx - t.half, t.top, cx + t.half * 0.8, t.bottom,
               {{0, Lt(green, 0.25)}, {0.5, green}, {1, Dk(kFirDark, 0.95)}});
        cairo_fill(cr);
        cairo_save(cr);
        TierPath(cr, cx, t);
        cairo_clip(cr);
        // boughs: darker creases fanning out from the top
        cairo_new_path(cr);
        for (double k : {-0.6, -0.2, 0.2, 0.6}) {
            cairo_move_to(cr, cx + k * t.half * 0.2, t.top + h * 0.35);
            cairo_curve_to(cr, cx + k * t.half * 0.45, t.top + h * 0.6, cx + k * t.half * 0.8, t.bottom - 3,
                           cx + k * t.half * 1.05, t.bottom + 1);
        }
        Stroke(cr, Dk(green, 0.6), 1.2, 0.7);
        if (snow > 0) {
            double sl = t.top + h * snow;
            cairo_new_path(cr);
            cairo_move_to(cr, cx - t.half - 2, t.top - 2);
            cairo_line_to(cr, cx + t.half + 2, t.top - 2);
            TraceX(cr, cx + t.half + 2, cx - t.half - 2, [&](double x) {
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
        TierPath(cr, cx, t);
        Stroke(cr, Dk(kFirDark, 0.8), 1.4);
    }
}

void Trunk(cairo_t* cr, double x0, double x1, double y0, double y1) {
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    Linear(cr, x0, 0, x1, 0, {{0, Lt(kWood, 0.2)}, {0.4, kWood}, {1, Dk(kWood, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.55), 1.2);
}

void BigFir(cairo_t* cr) {  // 64 x 96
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
    Fir(cr, 16, {{1.5, 15, 8}, {7, 27, 12.5}}, 0.42);
}

void RoundTree(cairo_t* cr) {  // 32 x 64
    // trunk with flared roots
    cairo_new_path(cr);
    cairo_move_to(cr, 13, 26);
    cairo_line_to(cr, 19, 26);
    cairo_curve_to(cr, 19, 45, 19.5, 56, 25, 63.5);
    cairo_line_to(cr, 7, 63.5);
    cairo_curve_to(cr, 12.5, 56, 13, 45, 13, 26);
    cairo_close_path(cr);
    Linear(cr, 8, 0, 24, 0, {{0, Lt(kWood, 0.2)}, {0.45, kWood}, {1, Dk(kWood, 0.65)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.5), 1.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 15, 36);
    cairo_curve_to(cr, 14.5, 42, 16, 46, 15.5, 52);
    cairo_move_to(cr, 17.5, 48);
    cairo_line_to(cr, 18, 56);
    Stroke(cr, Dk(kWood, 0.65), 0.9);
    LeafMass(cr,
             {{7.5, 25, 6.5, false},
              {24.5, 25, 6.5, false},
              {16, 23, 10, false},
              {8, 16, 7, true},
              {24, 15, 7.5, true},
              {16, 9, 8.5, true}},
             Col(55, 135, 75));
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
    mouth(0);
    Linear(cr, 0, cy - ry, 0, 64, {{0, Col(52, 36, 36)}, {1, Col(26, 18, 22)}});
    cairo_fill(cr);
    mouth(6);
    Linear(cr, 0, cy - ry, 0, 64, {{0, Col(34, 24, 28)}, {1, Col(18, 13, 18)}});
    cairo_fill(cr);
    // stalactites
    for (auto [x, len] : {std::pair{24.0, 6.0}, {31.0, 8.5}, {38.0, 5.0}}) {
        double y = cy - ry * std::sqrt(std::max(0.0, 1 - std::pow((x - cx) / rx, 2))) + 1;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 2.2, y - 1);
        cairo_line_to(cr, x, y + len);
        cairo_line_to(cr, x + 2.2, y - 1);
        cairo_close_path(cr);
        Fill(cr, Dk(kBackEarth, 0.85));
    }
    // rocks round the rim
    std::vector<std::tuple<double, double, double>> rocks;
    for (double a : {1.0, 1.17, 1.33, 1.5, 1.67, 1.83, 2.0})
        rocks.push_back({cx + rx * std::cos(a * kPi), cy + ry * std::sin(a * kPi), 4.2});
    for (double y : {44.0, 54.0, 62.0}) {
        rocks.push_back({cx - rx, y, 3.8});
        rocks.push_back({cx + rx, y + 3, 3.8});
    }
    for (auto [x, y, r] : rocks) {
        Ellipse(cr, x, y, r * 1.15, r * 0.95);
        Radial(cr, x - r * 0.4, y - r * 0.4, 0, x, y, r * 1.2, {{0, Lt(kStone, 0.3)}, {1, Dk(kStone, 0.75)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kStoneDark, 1.1);
    }
    SnowTop(cr, 7, false, false, 0, 1, 63);
}

void SmallHole(cairo_t* cr) {
    EarthTexture(cr, kBackEarth);
    Ellipse(cr, 16, 17, 9.5, 8.5);
    Linear(cr, 0, 8, 0, 26, {{0, Col(48, 34, 34)}, {1, Col(22, 16, 20)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kBackEarth, 0.6), 1.6);
    for (double a : {0.9, 1.25, 1.6, 1.95, 2.3}) {
        double x = 16 + 9.5 * std::cos(a * kPi), y = 17 + 8.5 * std::sin(a * kPi);
        Ellipse(cr, x, y, 3.2, 2.6);
        Radial(cr, x - 1, y - 1, 0, x, y, 3.5, {{0, Lt(kStone, 0.3)}, {1, Dk(kStone, 0.75)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kStoneDark, 1.0);
    }
}

void RootsEarth(cairo_t* cr) {
    EarthTexture(cr, kBackEarth);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, -1);
    cairo_curve_to(cr, 6, 8, 12, 10, 13, 17);
    cairo_curve_to(cr, 14, 22, 11, 26, 12, 33);
    cairo_move_to(cr, 9, 11);
    cairo_curve_to(cr, 5, 14, 3, 16, 1, 22);
    cairo_move_to(cr, 13, 18);
    cairo_curve_to(cr, 17, 20, 19, 23, 24, 24);
    Stroke(cr, Col(135, 95, 60), 1.7);
    Ellipse(cr, 24, 11, 5, 3.8, 0.2);
    Radial(cr, 22, 9, 0, 24, 11, 5.5, {{0, Lt(kStone, 0.3)}, {1, Dk(kStone, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kStoneDark, 1.1);
}

void StreetLamp(cairo_t* cr) {  // 32 x 64
    cairo_rectangle(cr, 14.5, 19, 3, 39);
    Linear(cr, 14, 0, 18, 0, {{0, Lt(kStoneDark, 0.35)}, {1, Dk(kStoneDark, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kStoneDark, 0.6), 1.0);
    RoundRect(cr, 13, 38, 19, 41, 1);
    Fill(cr, kStoneDark);
    cairo_new_path(cr);
    cairo_move_to(cr, 9.5, 63.5);
    cairo_line_to(cr, 22.5, 63.5);
    cairo_line_to(cr, 19, 55.5);
    cairo_line_to(cr, 13, 55.5);
    cairo_close_path(cr);
    Linear(cr, 9, 0, 23, 0, {{0, Lt(kStoneDark, 0.35)}, {1, Dk(kStoneDark, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kStoneDark, 0.6), 1.0);
    // lantern head
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 8);
    cairo_line_to(cr, 22, 8);
    cairo_line_to(cr, 20, 19);
    cairo_line_to(cr, 12, 19);
    cairo_close_path(cr);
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
    Linear(cr, 8, 2, 24, 9, {{0, Lt(kStoneDark, 0.35)}, {1, Dk(kStoneDark, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kStoneDark, 0.6), 1.0);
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
    cairo_rectangle(cr, 14.5, 12, 3.5, 20);
    Linear(cr, 14, 0, 18, 0, {{0, Lt(kWood, 0.2)}, {1, Dk(kWood, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.55), 1.1);
    cairo_new_path(cr);
    cairo_move_to(cr, 3.5, 6.5);
    cairo_line_to(cr, 23.5, 6.5);
    cairo_line_to(cr, 29.5, 12);
    cairo_line_to(cr, 23.5, 17.5);
    cairo_line_to(cr, 3.5, 17.5);
    cairo_close_path(cr);
    Linear(cr, 0, 6, 0, 18, {{0, Col(200, 145, 85)}, {1, Col(160, 105, 58)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.55), 1.3);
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
    SnowDrift(cr, 4, true, true, 7, 5);
}

void Bauble(cairo_t* cr, double x, double y, Rgb c, double r = 2.4) {
    Circle(cr, x, y, r);
    Radial(cr, x - r * 0.4, y - r * 0.4, 0, x, y, r, {{0, Lt(c, 0.6)}, {0.5, c}, {1, Dk(c, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(c, 0.5), 0.8);
    Circle(cr, x - r * 0.35, y - r * 0.4, r * 0.28);
    Fill(cr, kWhite, 0.95);
}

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
    StarShape(cr, cx, cy, r, r * 0.45, 5);
    Radial(cr, cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r,
           {{0, Lt(kGold, 0.6)}, {0.6, kGold}, {1, Mix(kGold, kGoldDark, 0.5)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldDark, 1.2);
}

void ChristmasTree(cairo_t* cr) {  // 64 x 96
    // red tub
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 82);
    cairo_line_to(cr, 42, 82);
    cairo_line_to(cr, 39, 95.5);
    cairo_line_to(cr, 25, 95.5);
    cairo_close_path(cr);
    Linear(cr, 22, 0, 42, 0, {{0, Lt(kRed, 0.2)}, {0.5, kRed}, {1, kDarkRed}});
    cairo_fill_preserve(cr);
    Stroke(cr, kDarkRed, 1.3);
    RoundRect(cr, 21, 81, 43, 85, 1.5);
    Linear(cr, 0, 81, 0, 85, {{0, Lt(kGold, 0.3)}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kGoldDark, 0.8), 1.0);
    Fir(cr, 32, {{9, 38, 13.5}, {24, 60, 21}, {41, 83, 29.5}}, 0.2, Col(35, 130, 75));
    // garlands swinging across the tiers
    cairo_new_path(cr);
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
    Bauble(cr, 30, 25, kRed);
    Bauble(cr, 37, 42, kIceMid);
    Bauble(cr, 22, 44, kGold);
    Bauble(cr, 43, 58, kRed);
    Bauble(cr, 27, 62, kIceMid);
    Bauble(cr, 15, 66, kRed);
    Bauble(cr, 33, 70, kGold);
    Bauble(cr, 50, 76, kGold);
    Bauble(cr, 20, 79, kIceMid, 2.2);
    GoldStar(cr, 32, 8, 7.5);
}

void LogPile(cairo_t* cr) {
    for (auto [x, y] : {std::pair{6.5, 26.0}, {16.0, 26.0}, {25.5, 26.0}, {11.2, 17.5}, {20.8, 17.5}, {16.0, 9.0}})
        LogEnd(cr, x, y, 5.2);
    for (auto [x, y] : {std::pair{16.0, 4.2}, {11.2, 12.7}, {20.8, 12.7}}) {
        Ellipse(cr, x, y, 3.8, 1.6);
        FillKeep(cr, kSnow);
        Stroke(cr, kSnowLine, 0.9);
    }
}

const Rgb kFenceWood = Col(180, 125, 72);

void Fence(cairo_t* cr, bool leftEnd, bool rightEnd) {
    double x0 = leftEnd ? 2 : -4, x1 = rightEnd ? 30 : 36;
    for (double y : {12.5, 23.5}) {
        RoundRect(cr, x0, y, x1, y + 3.5, 1.2);
        Linear(cr, 0, y, 0, y + 3.5, {{0, Lt(kFenceWood, 0.15)}, {1, Dk(kFenceWood, 0.75)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Dk(kWood, 0.6), 1.0);
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + 0.5, y + 0.2);
        cairo_line_to(cr, x1 - 0.5, y + 0.2);
        Stroke(cr, kSnow, 1.6);
    }
    for (double x : {4.0, 12.0, 20.0, 28.0}) {
        double l = x - 2.6, r = x + 2.6;
        cairo_new_path(cr);
        cairo_move_to(cr, l, 31.5);
        cairo_line_to(cr, l, 9);
        cairo_line_to(cr, x, 5.5);
        cairo_line_to(cr, r, 9);
        cairo_line_to(cr, r, 31.5);
        cairo_close_path(cr);
        Linear(cr, l, 0, r, 0, {{0, Lt(kFenceWood, 0.25)}, {1, Dk(kFenceWood, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Dk(kWood, 0.6), 1.0);
        cairo_new_path(cr);
        cairo_move_to(cr, l - 0.3, 9.3);
        cairo_line_to(cr, x, 5.2);
        cairo_line_to(cr, r + 0.3, 9.3);
        cairo_curve_to(cr, x + 1, 8.5, x - 1, 10, l - 0.3, 9.3);
        cairo_close_path(cr);
        FillKeep(cr, kSnow);
        Stroke(cr, kSnowLine, 0.8);
    }
    SnowDrift(cr, 4.5, leftEnd, rightEnd, 0.5, 6);
}

void Mailbox(cairo_t* cr) {
    cairo_rectangle(cr, 14.5, 18, 3.5, 14);
    Linear(cr, 14, 0, 18, 0, {{0, Lt(kWood, 0.2)}, {1, Dk(kWood, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.55), 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 6.5, 19.5);
    cairo_line_to(cr, 6.5, 12);
    cairo_arc(cr, 12, 12, 5.5, kPi, 1.5 * kPi);
    cairo_line_to(cr, 26, 6.5);
    cairo_line_to(cr, 26, 19.5);
    cairo_close_path(cr);
    Linear(cr, 6, 6, 26, 20, {{0, Lt(kRed, 0.25)}, {0.5, kRed}, {1, kDarkRed}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kDarkRed, 0.8), 1.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 6.5, 19.5);
    cairo_line_to(cr, 6.5, 12);
    cairo_arc(cr, 12, 12, 5.5, kPi, 1.5 * kPi);
    Stroke(cr, Dk(kDarkRed, 0.8), 1.3);
    Ellipse(cr, 12, 13.5, 3.5, 4.5);
    Stroke(cr, Dk(kRed, 0.7), 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 15);
    cairo_line_to(cr, 24, 4);
    cairo_line_to(cr, 29, 4);
    cairo_line_to(cr, 29, 7.5);
    cairo_line_to(cr, 24, 7.5);
    Set(cr, kGold);
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldDark, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 7, 8.5);
    cairo_curve_to(cr, 8, 4.5, 12, 5, 15, 5.5);
    cairo_curve_to(cr, 19, 5.2, 23, 5.2, 24, 7.5);
    cairo_curve_to(cr, 18, 8.2, 12, 7.5, 7, 8.5);
    cairo_close_path(cr);
    SnowFillSource(cr, 4, 9);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 0.9);
}

void Stump(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 7, 17);
    cairo_line_to(cr, 7, 27);
    cairo_curve_to(cr, 6, 29, 4, 31, 2.5, 31.5);
    cairo_line_to(cr, 29.5, 31.5);
    cairo_curve_to(cr, 28, 31, 26, 29, 25, 27);
    cairo_line_to(cr, 25, 17);
    cairo_close_path(cr);
    Linear(cr, 4, 0, 28, 0, {{0, Lt(kWood, 0.2)}, {0.45, kWood}, {1, Dk(kWood, 0.6)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.5), 1.3);
    cairo_new_path(cr);
    for (double x : {11.0, 16.5, 21.5}) {
        cairo_move_to(cr, x, 20);
        cairo_line_to(cr, x + 0.5, 29);
    }
    Stroke(cr, Dk(kWood, 0.65), 0.9);
    Ellipse(cr, 16, 17, 9, 3.3);
    Radial(cr, 14, 16, 0, 16, 17, 9, {{0, Col(228, 190, 130)}, {1, Col(195, 145, 88)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.55), 1.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 17.5);
    cairo_curve_to(cr, 10, 11, 22, 10.5, 23, 16.5);
    cairo_curve_to(cr, 19, 18.5, 14, 18.5, 10, 17.5);
    cairo_close_path(cr);
    SnowFillSource(cr, 11, 18);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.0);
}

void GrassTuft(cairo_t* cr) {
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
    SnowDrift(cr, 7, true, true, 3, 8);
}

void Bell(cairo_t* cr, double x, double y, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    Circle(cr, 0, 7.3, 1.6);
    Fill(cr, kGoldDark);
    cairo_new_path(cr);
    cairo_move_to(cr, -5.2, 6);
    cairo_curve_to(cr, -3.8, 4.5, -4.5, -5, 0, -5);
    cairo_curve_to(cr, 4.5, -5, 3.8, 4.5, 5.2, 6);
    cairo_curve_to(cr, 2, 7.3, -2, 7.3, -5.2, 6);
    cairo_close_path(cr);
    Linear(cr, -5, -5, 5, 6, {{0, Lt(kGold, 0.45)}, {0.5, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kGoldDark, 0.75), 1.0);
    cairo_move_to(cr, -2, -2.5);
    cairo_curve_to(cr, -3, 0, -3, 2, -3.2, 4);
    Stroke(cr, kWhite, 1.0, 0.8);
    cairo_restore(cr);
}

void Bow(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + side * 2 * s, cy - 4 * s, cx + side * 6.5 * s, cy - 4 * s, cx + side * 6 * s, cy);
        cairo_curve_to(cr, cx + side * 6.5 * s, cy + 3 * s, cx + side * 2 * s, cy + 2.5 * s, cx, cy);
        cairo_close_path(cr);
        Linear(cr, cx, cy - 4 * s, cx, cy + 3 * s, {{0, Lt(c, 0.25)}, {1, Dk(c, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Dk(c, 0.6), 1.0);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 0.6 * s, cy + 0.5 * s);
        cairo_line_to(cr, cx + side * 3.2 * s, cy + 6.5 * s);
        cairo_line_to(cr, cx + side * 1.6 * s, cy + 6.2 * s);
        cairo_line_to(cr, cx, cy + 1 * s);
        cairo_close_path(cr);
        FillKeep(cr, Dk(c, 0.9));
        Stroke(cr, Dk(c, 0.6), 0.9);
    }
    Ellipse(cr, cx, cy, 1.6 * s, 1.8 * s);
    FillKeep(cr, c);
    Stroke(cr, Dk(c, 0.6), 0.9);
}

void Bells(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 16, -1);
    cairo_line_to(cr, 16, 8);
    cairo_move_to(cr, 16, 9);
    cairo_line_to(cr, 11.5, 16);
    cairo_move_to(cr, 16, 9);
    cairo_line_to(cr, 21, 15);
    Stroke(cr, kDarkRed, 1.6);
    Bell(cr, 11, 21, 0.25);
    Bell(cr, 21.5, 20, -0.2);
    Holly(cr, 11, 7.5, 7, 3.4, -0.4);
    Holly(cr, 21, 7.5, 7, 3.4, 0.4);
    Bow(cr, 16, 9, 1.0, kRed);
}

void Snowballs(cairo_t* cr) {
    for (auto [x, y, r] : {std::tuple{7.5, 26.5, 5.2},
                           {16.5, 27.0, 5.2},
                           {25.0, 26.5, 5.2},
                           {12.0, 18.5, 4.8},
                           {21.0, 18.5, 4.8},
                           {16.5, 10.8, 4.5}})
        SnowBall(cr, x, y, r);
}

void Sled(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 27.5);
    cairo_line_to(cr, 24, 27.5);
    cairo_curve_to(cr, 29, 27.5, 31, 23, 29, 19.5);
    cairo_curve_to(cr, 28, 17.5, 25.5, 18.5, 26.5, 21);
    cairo_move_to(cr, 7, 22);
    cairo_line_to(cr, 7, 27.5);
    cairo_move_to(cr, 20, 22);
    cairo_line_to(cr, 20, 27.5);
    Stroke(cr, Dk(kGoldDark, 0.7), 3.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 27.5);
    cairo_line_to(cr, 24, 27.5);
    cairo_curve_to(cr, 29, 27.5, 31, 23, 29, 19.5);
    cairo_curve_to(cr, 28, 17.5, 25.5, 18.5, 26.5, 21);
    cairo_move_to(cr, 7, 22);
    cairo_line_to(cr, 7, 27.5);
    cairo_move_to(cr, 20, 22);
    cairo_line_to(cr, 20, 27.5);
    Stroke(cr, kGold, 1.6);
    for (double x : {2.5, 9.5, 16.5}) {
        RoundRect(cr, x, 18.5, x + 6.5, 22.5, 1.2);
        Linear(cr, 0, 18, 0, 23, {{0, Lt(kRed, 0.2)}, {1, Dk(kRed, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kDarkRed, 0.9);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 18.5);
    cairo_line_to(cr, 23, 18.5);
    Stroke(cr, kSnow, 1.5);
}

void GroundLantern(cairo_t* cr) {
    SnowDrift(cr, 4, true, true, 4, 5);
    cairo_new_path(cr);
    cairo_arc(cr, 16, 9, 4, kPi, kTau);
    Stroke(cr, kStoneDark, 1.5);
    RoundRect(cr, 9.5, 11, 22.5, 14, 1);
    Fill(cr, kStoneDark);
    RoundRect(cr, 10.5, 13.5, 21.5, 27, 1);
    Radial(cr, 16, 20, 0, 16, 20, 8, {{0, Col(255, 252, 215)}, {0.6, Col(255, 220, 110)}, {1, Col(245, 170, 55)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldDark, 1.4);
    cairo_move_to(cr, 16, 14);
    cairo_line_to(cr, 16, 27);
    Stroke(cr, kGoldDark, 0.9);
    RoundRect(cr, 9, 26.5, 23, 29.5, 1);
    Fill(cr, kStoneDark);
    Flame(cr, 16, 23, 6, 4);
}

void Candles(cairo_t* cr) {
    for (auto [x, top, c] : {std::tuple{11.0, 12.0, kRed}, {21.0, 16.0, kSnow}}) {
        RoundRect(cr, x - 3, top, x + 3, 28, 1);
        Linear(cr, x - 3, 0, x + 3, 0, {{0, Lt(c, 0.3)}, {0.5, c}, {1, Dk(c, 0.75)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Dk(c, 0.6), 1.0);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 1, top + 0.5);
        cairo_line_to(cr, x - 1, top + 4);
        Stroke(cr, Lt(c, 0.5), 1.2);
        Flame(cr, x, top - 0.5, 8, 4.5);
    }
    RoundRect(cr, 4, 27, 28, 31, 2);
    Linear(cr, 0, 27, 0, 31, {{0, Lt(kGold, 0.3)}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kGoldDark, 0.75), 1.0);
    Holly(cr, 6, 26, 7, 3.2, -0.3);
    Berry(cr, 8.5, 25.5, 1.4);
}

// A cord hung at both edges of the tile and sagging in between, so a row of
// these tiles makes one long string.
double CordSag(double x) {
    return 3.5 + 6.0 * std::sin(kPi * std::clamp(x, 0.0, 32.0) / 32);
}

void Cord(cairo_t* cr, Rgb c) {
    cairo_new_path(cr);
    TraceX(cr, -1, 33, CordSag);
    Stroke(cr, c, 1.4);
}

void LightString(cairo_t* cr) {
    Cord(cr, kFirDark);
    const Rgb colours[] = {kRed, kGold, kIceMid};
    int i = 0;
    for (double x : {6.0, 16.0, 26.0}) {
        double y = CordSag(x);
        Rgb c = colours[i++];
        RoundRect(cr, x - 1.4, y - 0.5, x + 1.4, y + 2.5, 0.5);
        Fill(cr, kFirDark);
        Ellipse(cr, x, y + 6, 2.6, 3.8);
        Radial(cr, x - 0.8, y + 4.5, 0, x, y + 6, 4.2, {{0, Lt(c, 0.75)}, {0.5, Lt(c, 0.2)}, {1, c}});
        cairo_fill_preserve(cr);
        Stroke(cr, Dk(c, 0.6), 0.9);
    }
}

void Bunting(cairo_t* cr) {
    Cord(cr, Dk(kWood, 0.7));
    const Rgb colours[] = {kRed, Col(50, 150, 80), kGold};
    int i = 0;
    for (double x : {5.5, 16.0, 26.5}) {
        double y = CordSag(x);
        Rgb c = colours[i++];
        cairo_new_path(cr);
        cairo_move_to(cr, x - 4.5, CordSag(x - 4.5));
        cairo_line_to(cr, x + 4.5, CordSag(x + 4.5));
        cairo_line_to(cr, x, y + 11);
        cairo_close_path(cr);
        Linear(cr, x - 4, y, x + 4, y + 10, {{0, Lt(c, 0.25)}, {1, Dk(c, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Dk(c, 0.6), 1.0);
    }
}

void Garland(cairo_t* cr) {
    std::vector<Blob> blobs;
    for (double x = -4; x <= 36; x += 4) blobs.push_back({x, CordSag(x) + 1.5, 3.6, false});
    LeafMass(cr, blobs, kFir);
    Berry(cr, 9, CordSag(9) + 2.5, 1.6);
    Berry(cr, 23, CordSag(23) + 2.5, 1.6);
    Bow(cr, 16, CordSag(16) + 2.5, 0.9, kRed);
}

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
            Stroke(cr, Dk(kGoldDark, 0.7), 3.6);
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
    cairo_move_to(cr, 18, 5.5);
    cairo_line_to(cr, 22, 4.5);
    Stroke(cr, kRed, 1.6);
    // body
    cairo_new_path(cr);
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
    Linear(cr, 0, 5, 0, 25, {{0, Lt(kRed, 0.25)}, {0.5, kRed}, {1, kDarkRed}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kDarkRed, 0.8), 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 7, 20.5);
    cairo_line_to(cr, 44, 20.5);
    cairo_curve_to(cr, 49, 20.5, 52, 16, 50.5, 13.5);
    cairo_curve_to(cr, 49.5, 12, 47.5, 13, 48, 14.5);
    Stroke(cr, kGold, 1.6);
    Circle(cr, 5.5, 9.5, 1.8);
    FillKeep(cr, kGold);
    Stroke(cr, kGoldDark, 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 14.8);
    cairo_line_to(cr, 40, 14.8);
    Stroke(cr, kSnow, 1.6);
}

void Moon(cairo_t* cr) {
    cairo_push_group(cr);
    Circle(cr, 15, 16, 11.5);
    Radial(cr, 11, 11, 0, 15, 16, 12, {{0, Col(255, 250, 220)}, {1, Col(240, 220, 150)}});
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    Circle(cr, 21, 12.5, 10);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 15, 16, 11.5, 0.2, 1.62 * kPi + 0.35);
    cairo_arc_negative(cr, 21, 12.5, 10, 1.08 * kPi, 0.62 * kPi);
    cairo_close_path(cr);
    Stroke(cr, Col(200, 170, 90), 1.2);
    Circle(cr, 8.5, 19, 1.4);
    Circle(cr, 12, 24, 1.0);
    Fill(cr, Col(225, 200, 130));
}

void Snowflake(cairo_t* cr) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (int i = 0; i < 6; ++i) {
            double a = i * kPi / 3 - kPi / 2, c = std::cos(a), s = std::sin(a);
            cairo_move_to(cr, 16, 16);
            cairo_line_to(cr, 16 + 13 * c, 16 + 13 * s);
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
            Stroke(cr, Lt(kIceLight, 0.6), 1.5);
    }
    Circle(cr, 16, 16, 2.4);
    FillKeep(cr, kWhite);
    Stroke(cr, kIceMid, 1.0);
}

void Stocking(cairo_t* cr) {
    cairo_new_path(cr);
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
    Linear(cr, 9, 8, 28, 29, {{0, Lt(kRed, 0.25)}, {0.5, kRed}, {1, kDarkRed}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kDarkRed, 0.8), 1.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 28.7);
    cairo_curve_to(cr, 27.5, 29, 28, 22, 23.5, 21.5);
    cairo_curve_to(cr, 22, 24, 21, 26, 20, 28.7);
    cairo_close_path(cr);
    FillKeep(cr, kSnow);
    Stroke(cr, kSnowLine, 0.9);
    RoundRect(cr, 7.5, 3.5, 21.5, 9.5, 2.5);
    SnowFillSource(cr, 3, 10);
    cairo_fill_preserve(cr);
    Stroke(cr, kSnowLine, 1.1);
    Holly(cr, 18, 13, 6, 3, 0.5);
    Berry(cr, 15.5, 13.5, 1.4);
}

// ============================================= platforms, codes 97..144 ===

const Rgb kEarthEdge = Dk(kEarth, 0.55);
const Rgb kGrass = Col(60, 145, 70);

double GrassLower(double x) {
    double tri = std::fabs(std::fmod(x + 64, 4.0) - 2.0);  // blade tips every 4 px
    return 8.5 + tri * 1.4 + 1.0 * std::sin(kTau * x / 32 + 0.7);
}

// Grass on earth. The grass band follows the open sides; snow may lie on it.
void GrassTop(cairo_t* cr, Sides s, bool snow) {
    Body(cr, s, kEarthEdge, [](cairo_t* c) { EarthTexture(c); });
    cairo_save(cr);
    SidesPath(cr, s);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -4, -4);
    cairo_line_to(cr, 36, -4);
    TraceX(cr, 36, -4, GrassLower, 0.5);
    cairo_close_path(cr);
    Linear(cr, 0, 0, 0, 12, {{0, Lt(kGrass, 0.3)}, {0.5, kGrass}, {1, kFir}});
    cairo_fill(cr);
    cairo_new_path(cr);
    TraceX(cr, -4, 36, GrassLower, 0.5);
    Stroke(cr, kFirDark, 1.1);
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
    Stroke(cr, s.top && !snow ? kFirDark : kEarthEdge, 2.0);
    if (snow) {
        SnowTop(cr, 6.5, s.left, s.right);
    } else {
        // tufts poking up along the top
        cairo_new_path(cr);
        for (double x = s.left ? 5 : 2; x < (s.right ? 28 : 32); x += 5) {
            cairo_move_to(cr, x, 2.5);
            cairo_line_to(cr, x + 1, 0.6);
            cairo_line_to(cr, x + 2, 2.5);
        }
        Stroke(cr, Lt(kGrass, 0.35), 1.0);
    }
}

void EarthFill(cairo_t* cr, Sides s, Rgb base = kEarth) {
    Body(cr, s, Dk(base, 0.55), [&](cairo_t* c) { EarthTexture(c, base); });
}

// Floating island: grass and snow on top, earth tapering away beneath.
void Island(cairo_t* cr, bool leftEnd, bool rightEnd) {
    auto mid = [](double x) { return 21 + 2 * std::sin(kTau * x / 32) + 1.5 * std::sin(kTau * x / 16 + 1); };
    auto ramp = [](double t) { return std::pow(std::sin(std::clamp(t, 0.0, 1.0) * kPi / 2), 0.7); };
    auto bottom = [&](double x) {
        double y = mid(x);
        if (leftEnd) y = 7 + (y - 7) * ramp((x - 1) / 15);
        if (rightEnd) y = 7 + (y - 7) * ramp((31 - x) / 15);
        return y;
    };
    double x0 = leftEnd ? 1 : -4, x1 = rightEnd ? 31 : 36;
    auto path = [&] {
        cairo_new_path(cr);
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
    for (double x : {9.0, 20.0, 27.0}) {
        if ((leftEnd && x < 8) || (rightEnd && x > 24)) continue;
        double y = bottom(x) - 1;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 1.5, y + 2, x - 1, y + 3.5, x + 0.5, y + 5.5);
    }
    Stroke(cr, Col(120, 80, 50), 1.3);
    cairo_save(cr);
    path();
    cairo_clip(cr);
    EarthTexture(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -4, -4);
    cairo_line_to(cr, 36, -4);
    TraceX(cr, 36, -4, GrassLower, 0.5);
    cairo_close_path(cr);
    Linear(cr, 0, 0, 0, 12, {{0, Lt(kGrass, 0.3)}, {0.5, kGrass}, {1, kFir}});
    cairo_fill(cr);
    cairo_new_path(cr);
    TraceX(cr, -4, 36, GrassLower, 0.5);
    Stroke(cr, kFirDark, 1.1);
    // underside in shade
    cairo_new_path(cr);
    TraceX(
        cr, x0, x1, [&](double x) { return bottom(x) - 1.5; }, 0.5);
    Stroke(cr, Dk(kEarth, 0.5), 3.0, 0.35);
    cairo_restore(cr);
    path();
    Stroke(cr, kEarthEdge, 2.0);
    SnowTop(cr, 5.5, leftEnd, rightEnd);
}

void Barrel(cairo_t* cr, bool snow) {
    auto side = [&](double s, double y) {  // bulge of the staves
        return 16 + s * (11.0 + 2.2 * std::sin(kPi * (y - 3) / 28));
    };
    cairo_new_path(cr);
    cairo_move_to(cr, side(-1, 3), 3);
    for (double y = 3; y <= 31.01; y += 1) cairo_line_to(cr, side(-1, y), y);
    for (double y = 31; y >= 2.99; y -= 1) cairo_line_to(cr, side(1, y), y);
    cairo_close_path(cr);
    Linear(cr, 3, 0, 29, 0, {{0, Dk(kWood, 0.72)}, {0.28, Lt(kWood, 0.28)}, {0.55, kWood}, {1, Dk(kWood, 0.6)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.5), 1.4);
    cairo_new_path(cr);
    for (double k : {-0.55, -0.15, 0.25, 0.62}) {
        cairo_move_to(cr, 16 + k * 11, 5);
        for (double y = 5; y <= 30; y += 1) cairo_line_to(cr, 16 + k * (side(1, y) - 16), y);
    }
    Stroke(cr, Dk(kWood, 0.62), 0.9);
    for (double y : {7.5, 25.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, side(-1, y - 1.5), y - 1.5);
        cairo_line_to(cr, side(1, y - 1.5), y - 1.5);
        cairo_line_to(cr, side(1, y + 1.5), y + 1.5);
        cairo_line_to(cr, side(-1, y + 1.5), y + 1.5);
        cairo_close_path(cr);
        Linear(cr, 3, 0, 29, 0, {{0, Dk(kSteel, 0.6)}, {0.3, Lt(kSteel, 0.3)}, {1, Dk(kSteel, 0.55)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Dk(kStoneDark, 0.8), 0.9);
    }
    Ellipse(cr, 16, 3.3, 10.8, 2.3);
    Linear(cr, 5, 0, 27, 0, {{0, Col(215, 170, 110)}, {1, Col(170, 115, 65)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.5), 1.2);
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
    Linear(cr, 1, 2, 31, 31, {{0, Lt(w, 0.2)}, {1, Dk(w, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.55), 1.5);
    cairo_new_path(cr);
    for (double y : {11.5, 21.5}) {
        cairo_move_to(cr, 5, y);
        cairo_line_to(cr, 27, y);
    }
    Stroke(cr, Dk(w, 0.65), 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 27);
    cairo_line_to(cr, 26, 6);
    Stroke(cr, Dk(kWood, 0.55), 4.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 27);
    cairo_line_to(cr, 26, 6);
    Stroke(cr, Lt(w, 0.1), 2.4);
    RoundRect(cr, 2.5, 3.5, 29.5, 29.5, 1);
    Stroke(cr, Dk(w, 0.7), 3.0);
    RoundRect(cr, 2.5, 3.5, 29.5, 29.5, 1);
    Stroke(cr, w, 1.6);
    for (auto [x, y] : {std::pair{4.0, 5.0}, {28.0, 5.0}, {4.0, 28.0}, {28.0, 28.0}}) {
        Circle(cr, x, y, 0.9);
        Fill(cr, kStoneDark);
    }
    SnowTop(cr, 4.5, true, true, 0.6);
}

void SnowBank(cairo_t* cr, Sides s) {
    Body(
        cr, s, kSnowLine, [](cairo_t* c) { SnowTexture(c); }, 6);
    if (s.top) SnowTop(cr, 6, s.left, s.right, 1.2);
}

// The snow bridge, whole at stage 0 and nearly gone at stage 7. It is cut
// into chunks along cracks; later stages open the cracks, drop chunks and
// shrink what is left, so each bite of crumbling shows.
void SnowBridge(cairo_t* cr, int stage) {
    const double cuts[] = {-4, 5, 11, 17, 22.5, 27, 36};
    const double lean[] = {0, 1.5, -1.2, 1.0, -1.4, 1.2, 0};
    auto top = [](double x) { return 1.3 + 0.7 * std::sin(kTau * x / 16 + 0.4); };
    auto bot = [](double x) { return 11.5 + 1.2 * std::sin(kTau * x / 32 + 1.1) + 0.8 * std::sin(kTau * x / 8); };
    auto chunkPath = [&](int i) {
        double a = cuts[i], b = cuts[i + 1];
        cairo_new_path(cr);
        cairo_move_to(cr, a + lean[i], top(a));
        TraceX(cr, a + lean[i], b + lean[i + 1], top, 0.5);
        cairo_line_to(cr, b - lean[i + 1], bot(b));
        TraceX(cr, b - lean[i + 1], a - lean[i], bot, 0.5);
        cairo_close_path(cr);
    };
    auto paintChunk = [&](bool outline) {
        Linear(cr, 0, 0, 0, 14, {{0, kWhite}, {0.35, kSnow}, {0.75, Mix(kSnow, kIceLight, 0.6)}, {1, kIceLight}});
        cairo_fill_preserve(cr);
        if (outline)
            Stroke(cr, kSnowLine, 1.3);
        else
            cairo_new_path(cr);
    };
    // icicles under the slab; fewer as it weakens
    const double icx[] = {4, 10, 16, 23, 28};
    const double icl[] = {6, 8, 5, 7, 6};
    const int icicles[] = {5, 4, 3, 2, 1, 0, 0, 0};
    for (int i = 0; i < icicles[stage]; ++i) {
        int k = (i * 3 + 1) % 5;
        double x = icx[k], y = bot(x) - 1;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 2, y);
        cairo_line_to(cr, x + 0.3, y + icl[k]);
        cairo_line_to(cr, x + 2, y);
        cairo_close_path(cr);
        Linear(cr, x - 2, 0, x + 2, 0, {{0, Lt(kIceLight, 0.4)}, {1, kIceMid}});
        cairo_fill_preserve(cr);
        Stroke(cr, Dk(kIceMid, 0.8), 0.9);
    }
    if (stage <= 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, -4, top(-4));
        TraceX(cr, -4, 36, top, 0.5);
        TraceX(cr, 36, -4, bot, 0.5);
        cairo_close_path(cr);
        paintChunk(false);
        cairo_new_path(cr);
        TraceX(cr, -4, 36, top, 0.5);
        TraceX(cr, 36, -4, bot, 0.5);
        cairo_close_path(cr);
        Stroke(cr, kSnowLine, 1.3);
        cairo_new_path(cr);
        TraceX(cr, -2, 34, [&](double x) { return top(x) + 1.7; });
        Stroke(cr, kWhite, 1.0, 0.9);
        // cracks
        const int cracksShown[] = {0, 2, 5};
        for (int c = 0; c < cracksShown[stage]; ++c) {
            int i = stage == 1 ? (c == 0 ? 2 : 4) : c + 1;
            double x = cuts[i];
            double len = stage == 1 ? 0.6 : 1.0;
            cairo_new_path(cr);
            cairo_move_to(cr, x + lean[i], top(x) + 0.5);
            double y1 = top(x) + (bot(x) - top(x)) * len;
            cairo_line_to(cr, x + lean[i] * 0.2 + 0.8, top(x) + (y1 - top(x)) * 0.4);
            cairo_line_to(cr, x - lean[i] * 0.4 - 0.6, top(x) + (y1 - top(x)) * 0.7);
            cairo_line_to(cr, x - lean[i], y1);
            Stroke(cr, kIceDark, 1.3);
        }
        if (stage == 2) {  // a bite out of the underside
            Ellipse(cr, 19.5, bot(19.5) + 0.5, 3.2, 2.6);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_new_path(cr);
            cairo_arc(cr, 19.5, bot(19.5) + 0.5, 3.2, kPi, kTau);
            Stroke(cr, kSnowLine, 1.1);
        }
        return;
    }
    // from stage 3 the chunks come apart
    struct Keep {
        int chunk;
        double scale, drop, tilt;
    };
    std::vector<Keep> keep;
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
        double a = std::max(cuts[k.chunk], 0.0), b = std::min(cuts[k.chunk + 1], 32.0);
        double cx = (a + b) / 2, cy = 6.5;
        cairo_save(cr);
        cairo_translate(cr, cx, cy + k.drop);
        cairo_rotate(cr, k.tilt);
        cairo_scale(cr, k.scale, k.scale);
        cairo_translate(cr, -cx, -cy);
        chunkPath(k.chunk);
        paintChunk(true);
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

void StoneBlock(cairo_t* cr, bool cracked) {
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
    Linear(cr, 1, 1, 25, 31, {{0, Lt(kStone, 0.3)}, {0.5, kStone}, {1, Dk(kStone, 0.72)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kStoneDark, 2.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 27);
    cairo_line_to(cr, 4, 6);
    cairo_line_to(cr, 26, 6);
    Stroke(cr, kWhite, 1.2, 0.35);
    Ellipse(cr, 21, 20, 2.2, 1.3);
    Ellipse(cr, 10, 14, 1.5, 1.0);
    Fill(cr, Dk(kStone, 0.75));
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
        Stroke(cr, Dk(kStoneDark, 0.7), 1.6);
        cairo_new_path(cr);
        cairo_move_to(cr, 15, 2);
        cairo_line_to(cr, 17, 8);
        cairo_line_to(cr, 14, 13);
        Stroke(cr, Lt(kStone, 0.4), 0.8);
    }
    SnowTop(cr, 5, true, true, 2.0, 1, cracked ? 21 : 31);
}

const Rgb kPlank = Col(175, 118, 65);

void Boards(cairo_t* cr, bool leftEnd, bool rightEnd, bool snow) {
    double x0 = leftEnd ? 1 : -4, x1 = rightEnd ? 31 : 36;
    // batten underneath
    RoundRect(cr, leftEnd ? 4 : -4, 10, rightEnd ? 28 : 36, 15.5, 1.5);
    Linear(cr, 0, 10, 0, 15.5, {{0, Dk(kWood, 0.85)}, {1, Dk(kWood, 0.6)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.45), 1.1);
    RoundRect4(cr, x0, 1, x1, 11.5, leftEnd ? 2.5 : 0, rightEnd ? 2.5 : 0, rightEnd ? 2.5 : 0, leftEnd ? 2.5 : 0);
    Linear(cr, 0, 1, 0, 11.5, {{0, Lt(kPlank, 0.3)}, {0.4, kPlank}, {1, Dk(kPlank, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.5), 1.4);
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + 2, 4.5);
    cairo_curve_to(cr, 10, 3.8, 14, 5.5, 20, 4.8);
    cairo_curve_to(cr, 25, 4.3, 28, 5, x1 - 2, 4.8);
    cairo_move_to(cr, x0 + 3, 8);
    cairo_curve_to(cr, 9, 8.6, 15, 7.4, 22, 8.2);
    Stroke(cr, Dk(kPlank, 0.72), 0.8);
    // a seam between planks at every tile joint, with nails
    if (!leftEnd) {
        cairo_move_to(cr, 0.5, 1.5);
        cairo_line_to(cr, 0.5, 11);
        Stroke(cr, Dk(kWood, 0.5), 1.0);
    }
    for (double x : {leftEnd ? 4.0 : 3.0, rightEnd ? 28.0 : 29.0})
        for (double y : {4.0, 8.5}) {
            Circle(cr, x, y, 0.9);
            Fill(cr, kStoneDark);
        }
    if (leftEnd) {
        Ellipse(cr, 2.2, 6.2, 1.2, 4);
        Stroke(cr, Dk(kPlank, 0.7), 0.8);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + 2, 2.3);
    cairo_line_to(cr, x1 - 2, 2.3);
    Stroke(cr, kWhite, 1.0, 0.35);
    if (snow) SnowTop(cr, 4.2, leftEnd, rightEnd, 0.8);
}

void Log(cairo_t* cr, bool leftEnd, bool rightEnd) {
    double x0 = leftEnd ? 3 : -4, x1 = rightEnd ? 29 : 36;
    RoundRect4(cr, x0, 1, x1, 16, 0, rightEnd ? 7 : 0, rightEnd ? 7 : 0, 0);
    Linear(cr, 0, 1, 0, 16, {{0, Lt(kWood, 0.3)}, {0.35, kWood}, {1, Dk(kWood, 0.6)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kWood, 0.5), 1.4);
    cairo_save(cr);
    RoundRect4(cr, x0, 1, x1, 16, 0, rightEnd ? 7 : 0, rightEnd ? 7 : 0, 0);
    cairo_clip(cr);
    WrappedX([&](double dx) {
        cairo_new_path(cr);
        cairo_move_to(cr, dx + 2, 6);
        cairo_curve_to(cr, dx + 8, 5, dx + 12, 7, dx + 18, 6);
        cairo_move_to(cr, dx + 14, 11);
        cairo_curve_to(cr, dx + 20, 12, dx + 26, 10, dx + 31, 11.5);
        cairo_move_to(cr, dx + 22, 3.5);
        cairo_line_to(cr, dx + 28, 3.8);
        Stroke(cr, Dk(kWood, 0.65), 0.9);
        Ellipse(cr, dx + 9, 11, 2, 1.4);
        FillKeep(cr, Dk(kWood, 0.75));
        Stroke(cr, Dk(kWood, 0.5), 0.7);
    });
    cairo_restore(cr);
    if (leftEnd) LogEnd(cr, 3.5, 8.5, 7);
    SnowTop(cr, 4.5, leftEnd, rightEnd, 1.6, leftEnd ? 1 : 1, rightEnd ? 27 : 31);
}

void Plaque(cairo_t* cr, double w, double u, double lw) {
    Bevel(cr, 1, 2, w - 1, 31, 4, kStone);
    RoundRect(cr, 4.5, 7, w - 4.5, 27.5, 2.5);
    Linear(cr, 0, 7, 0, 27.5, {{0, Dk(kStoneDark, 0.8)}, {1, kStoneDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Lt(kStone, 0.3), 1.0);
    Word(cr, "EXIT", w / 2, 17.5, u, lw, kGold, Dk(kGoldDark, 0.8));
    SnowTop(cr, 4.5, true, true, 0.3, 1, w - 1);
}

void StoneSlab(cairo_t* cr, bool leftEnd, bool rightEnd) {
    double x0 = leftEnd ? 1 : -4, x1 = rightEnd ? 31 : 36;
    RoundRect4(cr, x0, 1, x1, 15, leftEnd ? 4 : 0, rightEnd ? 4 : 0, rightEnd ? 4 : 0, leftEnd ? 4 : 0);
    Linear(cr, 0, 1, 0, 15, {{0, Lt(kStone, 0.3)}, {0.5, kStone}, {1, Dk(kStone, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kStoneDark, 1.8);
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
    Stroke(cr, Dk(kStone, 0.62), 1.0, 0.8);
    Ellipse(cr, 12, 9, 2, 1.1);
    Ellipse(cr, 25, 7, 1.3, 0.9);
    Fill(cr, Dk(kStone, 0.75));
    SnowTop(cr, 5, leftEnd, rightEnd, 0.9);
}

void StonePillar(cairo_t* cr) {
    cairo_save(cr);
    cairo_rectangle(cr, 7, -2, 18, 36);
    cairo_clip(cr);
    for (double y : {0.0, 16.0}) {
        RoundRect(cr, 7.5, y + 0.8, 24.5, y + 15.2, 2);
        Linear(cr, 7, 0, 25, 0, {{0, Lt(kStone, 0.3)}, {0.5, kStone}, {1, Dk(kStone, 0.7)}});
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

// ================================================ blocks, codes 145..192 ===

void StoneWall(cairo_t* cr, Sides s) {
    Body(
        cr, s, Dk(kStoneDark, 0.85), [](cairo_t* c) { StoneTexture(c); }, 4);
    if (s.top) SnowTop(cr, 7, s.left, s.right, 0.4);
}

void EarthBlock(cairo_t* cr, Sides s) {
    EarthFill(cr, s, Col(118, 76, 46));
    if (s.top) SnowTop(cr, 8.5, s.left, s.right, 1.7);
}

void Chequer(cairo_t* cr, Rgb a, Rgb b, Rgb edge, Sides s, bool snow) {
    auto draw = [&](cairo_t* c) {
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                cairo_rectangle(c, i * 8, j * 8, 8, 8);
                Rgb col = (i + j) % 2 ? b : a;
                Linear(c, i * 8, j * 8, i * 8 + 8, j * 8 + 8, {{0, Lt(col, 0.15)}, {1, Dk(col, 0.9)}});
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
        Stroke(c, Dk(edge, 0.7), 2.0, 0.35);
    };
    Body(cr, s, edge, draw, 3);
    if (!s.left && !s.right && !s.top && !s.bottom) {
        cairo_rectangle(cr, 0.5, 0.5, 31, 31);
        Stroke(cr, edge, 1.0, 0.9);
    }
    if (snow) SnowTop(cr, 5.5, s.left, s.right, 2.3);
}

void RedBlock(cairo_t* cr, double w, double h, Rgb base, bool snow) {
    Bevel(cr, 1, 1, w - 1, h - 1, w > 40 ? 6 : 4, base, 2.0);
    double in = w > 40 ? 9 : 6;
    RoundRect(cr, in, in, w - in, h - in, 3);
    Linear(cr, in, in, w - in, h - in, {{0, Dk(base, 0.85)}, {1, Lt(base, 0.1)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(base, 0.6), 1.2);
    cairo_new_path(cr);
    cairo_move_to(cr, w - in + 0.8, in + 2);
    cairo_line_to(cr, w - in + 0.8, h - in + 0.8);
    cairo_line_to(cr, in + 2, h - in + 0.8);
    Stroke(cr, kWhite, 1.0, 0.35);
    double st = w > 40 ? 5 : 3.6;
    for (auto [x, y] : {std::pair{st, st}, {w - st, st}, {st, h - st}, {w - st, h - st}}) {
        Circle(cr, x, y, w > 40 ? 2.0 : 1.3);
        Radial(cr, x - 0.6, y - 0.6, 0, x, y, 2, {{0, Lt(kGold, 0.5)}, {1, kGoldDark}});
        cairo_fill(cr);
    }
    if (w > 40) {
        double cx = w / 2, cy = h / 2, r = 12;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - r);
        cairo_line_to(cr, cx + r, cy);
        cairo_line_to(cr, cx, cy + r);
        cairo_line_to(cr, cx - r, cy);
        cairo_close_path(cr);
        Linear(cr, cx - r, cy - r, cx + r, cy + r, {{0, Lt(kGold, 0.4)}, {1, kGoldDark}});
        cairo_fill_preserve(cr);
        Stroke(cr, Dk(kGoldDark, 0.8), 1.2);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - r + 5);
        cairo_line_to(cr, cx + r - 5, cy);
        cairo_line_to(cr, cx, cy + r - 5);
        cairo_line_to(cr, cx - r + 5, cy);
        cairo_close_path(cr);
        FillKeep(cr, base);
        Stroke(cr, Dk(kGoldDark, 0.8), 1.0);
    }
    if (snow) SnowTop(cr, 5.5, true, true, 1.1, 1, w - 1);
}

// Steel pipe shading across its width; symmetric, so the elbows join the
// straight pieces whichever way they turn.
void PipeStops(cairo_pattern_t* p, bool reversed) {
    const Stop st[] = {{0, Dk(kSteel, 0.5)},     {0.22, kSteel}, {0.45, Lt(kSteel, 0.55)},
                       {0.55, Lt(kSteel, 0.55)}, {0.78, kSteel}, {1, Dk(kSteel, 0.5)}};
    for (const Stop& s : st) {
        double at = reversed ? 1 - s.at : s.at;
        cairo_pattern_add_color_stop_rgb(p, at, s.c.r, s.c.g, s.c.b);
    }
}
const Rgb kPipeEdge = Dk(kStoneDark, 0.8);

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

void PipeStraight(cairo_t* cr, bool vertical) {
    if (vertical) {
        cairo_translate(cr, 32, 0);
        cairo_rotate(cr, kPi / 2);
    }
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
    for (double y : {7.0, 25.0}) {
        Circle(cr, 1.5, y, 0.9);
        Circle(cr, 30.5, y, 0.9);
    }
    Fill(cr, kStoneDark);
}

// Elbow joining two sides; (cx, cy) is the corner the pipe bends round.
void PipeElbow(cairo_t* cr, double cx, double cy) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 26, 0, kTau);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, 6, kTau, 0);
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
    Flange(cr, 3.5, 29, 25, 7);
    Flange(cr, 3, 3.5, 26, 7);
    Ellipse(cr, 16, 5.5, 10, 2.2);
    Fill(cr, Col(40, 42, 55));
}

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
    Stroke(cr, Dk(kBrick, 0.5), 1.6);
    if (top) {
        RoundRect(cr, 1.5, 3, 30.5, 9.5, 1.5);
        Linear(cr, 0, 3, 0, 9.5, {{0, Lt(kStone, 0.3)}, {1, Dk(kStone, 0.8)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kStoneDark, 1.3);
        SnowTop(cr, 4.5, true, true, 0.5, 1, 31);
    }
}

void IceBlock(cairo_t* cr, Sides s) {
    auto glass = [&](cairo_t* c) {
        Linear(c, 0, 0, 0, 32,
               {{0, Lt(kIceLight, 0.45)}, {0.25, kIceLight}, {0.7, kIceMid}, {1, Mix(kIceMid, kIceDark, 0.35)}});
        cairo_paint(c);
        WrappedX([&](double dx) {
            // diagonal sheen bands
            cairo_new_path(c);
            cairo_move_to(c, dx + 4, 32);
            cairo_line_to(c, dx + 18, 0);
            cairo_line_to(c, dx + 23, 0);
            cairo_line_to(c, dx + 9, 32);
            cairo_close_path(c);
            Set(c, kWhite, 0.35);
            cairo_fill(c);
            cairo_new_path(c);
            cairo_move_to(c, dx + 13, 32);
            cairo_line_to(c, dx + 27, 0);
            cairo_line_to(c, dx + 29, 0);
            cairo_line_to(c, dx + 15, 32);
            cairo_close_path(c);
            Set(c, kWhite, 0.3);
            cairo_fill(c);
            // faint inner fractures
            cairo_new_path(c);
            cairo_move_to(c, dx + 6, 12);
            cairo_line_to(c, dx + 10, 17);
            cairo_line_to(c, dx + 9, 22);
            cairo_move_to(c, dx + 24, 18);
            cairo_line_to(c, dx + 27, 24);
            Stroke(c, Lt(kIceLight, 0.5), 0.9, 0.8);
        });
        // the glassy top surface
        cairo_new_path(c);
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

void Truck(cairo_t* cr) {  // 64 x 64: the front of Santa's red truck, facing right
    // body
    cairo_new_path(cr);
    cairo_move_to(cr, 1, 6);
    cairo_line_to(cr, 44, 4);
    cairo_curve_to(cr, 50, 4, 52, 6, 54, 10);
    cairo_line_to(cr, 60, 27);
    cairo_curve_to(cr, 63, 28, 63, 30, 63, 33);
    cairo_line_to(cr, 63, 52);
    cairo_line_to(cr, 1, 52);
    cairo_close_path(cr);
    Linear(cr, 0, 4, 0, 52, {{0, Lt(kRed, 0.2)}, {0.45, kRed}, {1, Dk(kRed, 0.75)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kDarkRed, 1.8);
    // windows
    RoundRect(cr, 6, 9, 33, 26, 2.5);
    Linear(cr, 6, 9, 33, 26, {{0, Lt(kIceLight, 0.5)}, {0.6, kIceLight}, {1, kIceMid}});
    cairo_fill_preserve(cr);
    Stroke(cr, kDarkRed, 1.4);
    cairo_new_path(cr);
    cairo_move_to(cr, 37, 9);
    cairo_line_to(cr, 47.5, 9);
    cairo_line_to(cr, 53, 26);
    cairo_line_to(cr, 37, 26);
    cairo_close_path(cr);
    Linear(cr, 37, 9, 53, 26, {{0, Lt(kIceLight, 0.5)}, {0.6, kIceLight}, {1, kIceMid}});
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
    // door seam, handle, stripe
    cairo_move_to(cr, 35, 6);
    cairo_line_to(cr, 35, 46);
    Stroke(cr, Dk(kRed, 0.7), 1.0);
    RoundRect(cr, 27, 30, 32, 32, 1);
    Fill(cr, kGold);
    cairo_move_to(cr, 2, 37);
    cairo_line_to(cr, 62, 37);
    Stroke(cr, kGold, 2.0);
    // lamp, grille and bumper at the front
    RoundRect(cr, 57.5, 29.5, 63.5, 35.5, 2);
    Radial(cr, 60, 32, 0, 60.5, 32.5, 4, {{0, Col(255, 252, 215)}, {1, kGold}});
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldDark, 1.0);
    for (double y : {40.5, 43.5, 46.5}) {
        cairo_move_to(cr, 55, y);
        cairo_line_to(cr, 63, y);
    }
    Stroke(cr, Dk(kSteel, 0.7), 1.8);
    RoundRect(cr, 38, 50, 64.5, 55.5, 2);
    Linear(cr, 0, 50, 0, 55.5, {{0, Lt(kSteel, 0.5)}, {1, Dk(kSteel, 0.6)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kPipeEdge, 1.1);
    // wheels in their arches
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
        Radial(cr, wx - 1, 52.5, 0, wx, 53.5, 4.2, {{0, Lt(kSteel, 0.6)}, {1, Dk(kSteel, 0.7)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kPipeEdge, 0.9);
    }
    // snow on the cab roof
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

void SteelBlock(cairo_t* cr, bool snow) {
    Bevel(cr, 1, 1, 31, 31, 3, Col(125, 135, 155), 2.0);
    for (auto [x, y] : {std::pair{5.0, 5.0}, {27.0, 5.0}, {5.0, 27.0}, {27.0, 27.0}}) {
        Circle(cr, x, y, 1.6);
        Radial(cr, x - 0.5, y - 0.5, 0, x, y, 1.6, {{0, Lt(kSteel, 0.6)}, {1, Dk(kSteel, 0.6)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kPipeEdge, 0.7);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 24);
    cairo_line_to(cr, 24, 8);
    Stroke(cr, kWhite, 1.5, 0.3);
    if (snow) SnowTop(cr, 5, true, true, 2.6);
}

// =============================================== hazards, codes 193..208 ===

// Four steel spikes on a riveted plate, pointing up; other directions are
// this one turned.
void Spikes(cairo_t* cr, double angle) {
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -16, -16);
    RoundRect(cr, -4, 24.5, 36, 31.5, 1.5);
    Linear(cr, 0, 24.5, 0, 31.5, {{0, Lt(kStoneDark, 0.3)}, {1, Dk(kStoneDark, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kStoneDark, 0.6), 1.2);
    for (double x : {4.0, 20.0}) {
        Circle(cr, x + 4, 28, 1.0);
        Fill(cr, Lt(kStoneDark, 0.4));
    }
    for (int i = 0; i < 4; ++i) {
        double l = i * 8.0, r = l + 8, m = l + 4, tip = 2.0;
        cairo_new_path(cr);
        cairo_move_to(cr, l + 0.3, 25.5);
        cairo_line_to(cr, m, tip);
        cairo_line_to(cr, m, 25.5);
        cairo_close_path(cr);
        Linear(cr, l, 0, m, 0, {{0, Lt(kSteel, 0.45)}, {1, Lt(kSteel, 0.15)}});
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, m, tip);
        cairo_line_to(cr, r - 0.3, 25.5);
        cairo_line_to(cr, m, 25.5);
        cairo_close_path(cr);
        Linear(cr, m, 0, r, 0, {{0, Dk(kSteel, 0.78)}, {1, Dk(kSteel, 0.6)}});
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

double LavaSurface(double x) {
    return 9 + 1.4 * std::sin(kTau * x / 16 + 0.3) + 0.8 * std::sin(kTau * x / 32 + 2);
}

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

void LavaTop(cairo_t* cr, double x0 = -4, double x1 = 36) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, 34);
    TraceX(cr, x0, x1, LavaSurface, 0.5);
    cairo_line_to(cr, x1, 34);
    cairo_close_path(cr);
    Linear(cr, 0, 8, 0, 26, {{0, kLavaHot}, {0.3, kLavaOrange}, {1, kLavaBase}});
    cairo_fill(cr);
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
    cairo_arc(cr, 21, LavaSurface(21) + 0.5, 3.2, kPi, kTau);
    Set(cr, kLavaOrange);
    cairo_fill_preserve(cr);
    Stroke(cr, Col(160, 35, 20), 1.0);
    for (auto [x, y, r] : {std::tuple{9.0, 4.0, 1.3}, {24.5, 2.5, 1.0}, {14.0, 1.5, 0.9}}) {
        if (x < x0 + 1 || x > x1 - 1) continue;
        Circle(cr, x, y, r + 0.5);
        FillKeep(cr, kLavaHot);
        Stroke(cr, kFlameRed, 0.8);
    }
    Flame(cr, 6, LavaSurface(6) + 1, 6, 4, -0.5);
    Flame(cr, 27, LavaSurface(27) + 1, 5, 3.5, 0.5);
}

void LavaFill(cairo_t* cr) {
    Set(cr, kLavaBase);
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
    for (int j = 0; j < 3; ++j) {
        double y0 = 6 + j * 8.8;
        RoundRect(cr, x0, y0, x1, y0 + 8.3, 2);
        Linear(cr, x0, y0, x1, y0 + 8, {{0, Lt(kStone, 0.3)}, {1, Dk(kStone, 0.7)}});
        cairo_fill_preserve(cr);
        Stroke(cr, kStoneDark, 1.2);
    }
    // heat glow on the stones facing the lava
    cairo_rectangle(cr, leftSide ? x1 - 3 : x0, 6, 3, 26);
    Linear(cr, leftSide ? x1 - 3 : x0 + 3, 0, leftSide ? x1 : x0, 0, {{0, kLavaOrange, 0.0}, {1, kLavaOrange, 0.7}});
    cairo_fill(cr);
}

void IceShard(cairo_t* cr, double x, double h, double w, double lean, double base = 31.5) {
    double l = x - w / 2, r = x + w / 2, tx = x + lean, ty = base - h;
    cairo_new_path(cr);
    cairo_move_to(cr, l, base);
    cairo_line_to(cr, tx, ty);
    cairo_line_to(cr, x + 0.4, base);
    cairo_close_path(cr);
    Linear(cr, l, ty, x, base, {{0, kWhite}, {0.4, Lt(kIceLight, 0.35)}, {1, kIceLight}});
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
    Stroke(cr, Lt(kIceLight, 0.5), 0.7, 0.8);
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
    Bevel(cr, 1, 1, 31, 31, 3, kRed, 2.0);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            double cx = 9 + i * 14, cy = 9 + j * 14, r = 5.5;
            struct F {
                double ax, ay, bx, by;
                Rgb c;
            };
            const F faces[] = {{-r, -r, r, -r, Lt(kRed, 0.5)},
                               {r, -r, r, r, Dk(kRed, 0.75)},
                               {r, r, -r, r, Dk(kRed, 0.6)},
                               {-r, r, -r, -r, Lt(kRed, 0.25)}};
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

void SpikedTop(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        double l = i * 8.0 + 0.5, r = l + 7, m = l + 3.5;
        cairo_new_path(cr);
        cairo_move_to(cr, l, 12);
        cairo_line_to(cr, m, 1.5);
        cairo_line_to(cr, r, 12);
        cairo_close_path(cr);
        Linear(cr, l, 0, r, 0,
               {{0, Lt(kSteel, 0.45)}, {0.5, Lt(kSteel, 0.15)}, {0.51, Dk(kSteel, 0.8)}, {1, Dk(kSteel, 0.6)}});
        cairo_fill_preserve(cr);
        Stroke(cr, Col(55, 58, 78), 1.1);
    }
}

// A block with a row of spikes along its top.
void SpikedBlock(cairo_t* cr, bool chequer) {
    SpikedTop(cr);
    if (!chequer) {
        Bevel(cr, 1, 11, 31, 31, 3, kRed, 2.0);
        for (double x : {5.0, 27.0}) {
            Circle(cr, x, 15, 1.3);
            Radial(cr, x - 0.5, 14.5, 0, x, 15, 1.5, {{0, Lt(kGold, 0.5)}, {1, kGoldDark}});
            cairo_fill(cr);
        }
        return;
    }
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
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            cairo_rectangle(cr, i * 8, j * 8, 8, 8);
            Fill(cr, (i + j) % 2 ? Col(110, 18, 26) : kRed);
        }
    cairo_set_line_width(cr, 6);
    Set(cr, kLavaOrange, 0.8);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    Set(cr, kLavaHot);
    cairo_stroke(cr);
    cairo_restore(cr);
    RoundRect(cr, 1, 1, 31, 31, 3);
    Stroke(cr, kDarkRed, 1.6);
}

// ================================================= items, codes 225..240 ===

void Present(cairo_t* cr, Rgb box, Rgb ribbon) {
    Rgb boxEdge = Dk(box, 0.5), ribEdge = Dk(ribbon, 0.55);
    // body
    RoundRect(cr, 6, 15, 26, 29.5, 1.8);
    Linear(cr, 6, 15, 26, 29.5, {{0, Lt(box, 0.15)}, {1, Dk(box, 0.78)}});
    cairo_fill_preserve(cr);
    Stroke(cr, boxEdge, 1.6);
    // lid
    RoundRect(cr, 4.5, 10.5, 27.5, 16.5, 1.8);
    Linear(cr, 4.5, 10.5, 27.5, 16.5, {{0, Lt(box, 0.35)}, {1, box}});
    cairo_fill_preserve(cr);
    Stroke(cr, boxEdge, 1.6);
    // ribbon
    cairo_rectangle(cr, 14, 11.3, 4, 17.5);
    cairo_rectangle(cr, 6.8, 21, 18.4, 3.5);
    Linear(cr, 14, 0, 18, 0, {{0, Lt(ribbon, 0.3)}, {1, Dk(ribbon, 0.85)}});
    cairo_fill(cr);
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
        Linear(cr, 16, 2, 16, 11, {{0, Lt(ribbon, 0.35)}, {1, Dk(ribbon, 0.85)}});
        cairo_fill_preserve(cr);
        Stroke(cr, ribEdge, 1.2);
        cairo_new_path(cr);
        cairo_move_to(cr, 16 + s * 2.5, 8.5);
        cairo_curve_to(cr, 16 + s * 4, 6, 16 + s * 6, 5.5, 16 + s * 6.5, 7);
        Stroke(cr, ribEdge, 0.9, 0.8);
    }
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
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 20, 29);
        cairo_line_to(cr, 20, 11);
        cairo_arc_negative(cr, 14, 11, 6, 0, -kPi);
        cairo_line_to(cr, 8, 15.5);
    };
    path();
    Stroke(cr, kDarkRed, 7.6);
    cairo_push_group(cr);
    path();
    Stroke(cr, kSnow, 5.4);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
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
    Stroke(cr, Dk(kDarkRed, 0.9), 1.6, 0.35);
    cairo_new_path(cr);
    cairo_move_to(cr, 18.6, 28);
    cairo_line_to(cr, 18.6, 11);
    cairo_arc_negative(cr, 14, 11, 4.6, 0, -kPi * 0.7);
    Stroke(cr, kWhite, 1.1, 0.7);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void ExitStar(cairo_t* cr) {
    const double cx = 16, cy = 16;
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
    star(7, 2.5);
    Fill(cr, Col(255, 250, 225));
    Circle(cr, cx - 1.5, cy - 1.5, 1.4);
    Fill(cr, kWhite);
}

// Blue and white chequer torn in two by a gap with a red wire through it.
void SplitChequer(cairo_t* cr, int part) {  // 0 left, 1 middle, 2 right
    for (auto [y0, y1] : {std::pair{1.0, 12.5}, {19.5, 31.0}}) {
        double x0 = part == 0 ? 1 : -4, x1 = part == 2 ? 31 : 36;
        cairo_save(cr);
        RoundRect4(cr, x0, y0, x1, y1, part == 0 ? 2.5 : 0, part == 2 ? 2.5 : 0, part == 2 ? 2.5 : 0,
                   part == 0 ? 2.5 : 0);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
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
    for (double x = -4; x < 36; x += 4) {
        cairo_move_to(cr, x, 12.5);
        cairo_line_to(cr, x + 2, 14.2);
        cairo_line_to(cr, x + 4, 12.5);
        cairo_move_to(cr, x, 19.5);
        cairo_line_to(cr, x + 2, 17.8);
        cairo_line_to(cr, x + 4, 19.5);
    }
    Set(cr, kIceMid);
    cairo_fill_preserve(cr);
    Stroke(cr, kIceDark, 1.0);
    cairo_move_to(cr, part == 0 ? 1 : -2, 16);
    cairo_line_to(cr, part == 2 ? 31 : 34, 16);
    Stroke(cr, kRed, 1.6);
}

// A flame bowl on a fixed stand, the bowl turned by `tilt` (negative: its
// mouth to the upper left, so it flings to the left).
void FlameBowl(cairo_t* cr, double tilt, Rgb body, Rgb rim) {
    // the pivot moves away from the lean so the whole bowl stays in the cell
    const double px = 16 - (tilt < 0 ? -1.5 : tilt > 0 ? 1.5 : 0), py = 26.5;
    cairo_new_path(cr);
    cairo_move_to(cr, px - 7, 31.5);
    cairo_line_to(cr, px + 7, 31.5);
    cairo_line_to(cr, px + 2.5, py);
    cairo_line_to(cr, px - 2.5, py);
    cairo_close_path(cr);
    Linear(cr, 9, 0, 23, 0, {{0, Lt(kStoneDark, 0.35)}, {1, Dk(kStoneDark, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kStoneDark, 0.6), 1.0);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, 0.8, 0.8);
    // cup
    cairo_new_path(cr);
    cairo_move_to(cr, -10.5, -10);
    cairo_curve_to(cr, -10.5, -3, -5.5, 0.5, 0, 0.5);
    cairo_curve_to(cr, 5.5, 0.5, 10.5, -3, 10.5, -10);
    cairo_close_path(cr);
    Linear(cr, -10, -10, 10, 0, {{0, Lt(body, 0.4)}, {0.45, body}, {1, Dk(body, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(body, 0.5), 1.4);
    // the flame streams out of the mouth, bending further the way it flings
    Flame(cr, 0, -9.5, 21, 15, tilt * 6);
    // rim band in front of the flame's foot
    RoundRect(cr, -11.5, -11.5, 11.5, -8, 1.6);
    Linear(cr, 0, -11.5, 0, -8, {{0, Lt(rim, 0.4)}, {1, Dk(rim, 0.85)}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(rim, 0.55), 1.1);
    // a chevron on the cup, pointing the way the bowl throws
    cairo_new_path(cr);
    cairo_move_to(cr, -4, -2);
    cairo_line_to(cr, 0, -6);
    cairo_line_to(cr, 4, -2);
    Stroke(cr, Dk(body, 0.45), 3.0);
    cairo_new_path(cr);
    cairo_move_to(cr, -4, -2);
    cairo_line_to(cr, 0, -6);
    cairo_line_to(cr, 4, -2);
    Stroke(cr, Lt(kGold, 0.55), 1.4);
    cairo_restore(cr);
    // pivot pin on the stand
    Circle(cr, px, py + 2.2, 1.2);
    FillKeep(cr, kGold);
    Stroke(cr, kGoldDark, 0.8);
}

void ArchDoor(cairo_t* cr, bool open) {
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
    Linear(cr, 2, 1, 30, 31, {{0, Lt(kStone, 0.3)}, {1, Dk(kStone, 0.7)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kStoneDark, 1.6);
    cairo_new_path(cr);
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
        Linear(cr, 6, 5, 26, 31, {{0, Lt(kIceMid, 0.2)}, {0.5, Mix(kIceMid, kIceDark, 0.4)}, {1, kIceDark}});
        cairo_fill_preserve(cr);
        Stroke(cr, Dk(kIceDark, 0.7), 1.3);
        cairo_new_path(cr);
        for (double x : {11.2, 16.0, 20.8}) {
            cairo_move_to(cr, x, x == 16.0 ? 6 : 7.5);
            cairo_line_to(cr, x, 31);
        }
        Stroke(cr, Dk(kIceDark, 0.75), 0.9);
        for (double y : {12.0, 25.0}) {
            RoundRect(cr, 6.5, y, 17, y + 2.2, 1);
            Fill(cr, kStoneDark);
        }
        Circle(cr, 22, 19, 1.5);
        Radial(cr, 21.5, 18.5, 0, 22, 19, 1.5, {{0, Lt(kGold, 0.5)}, {1, kGoldDark}});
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
        Stroke(cr, Dk(kIceDark, 0.7), 1.1);
        Circle(cr, 10, 19.5, 1.0);
        Fill(cr, kGold);
    }
}

// ======================================================== last row ===

void Label(cairo_t* cr) {
    RoundRect(cr, 2, 9, 30, 23, 3);
    Linear(cr, 2, 9, 30, 23, {{0, Col(250, 235, 190)}, {1, Col(220, 195, 140)}});
    cairo_fill_preserve(cr);
    Stroke(cr, kGoldDark, 1.4);
    Circle(cr, 5.5, 16, 1.3);
    Fill(cr, kGoldDark);
    Word(cr, "NOEL", 17.5, 16, 1.05, 1.2, kRed, Lt(kRed, 0.85));
}

void CrossOnBlue(cairo_t* cr) {
    RoundRect(cr, 2, 2, 30, 30, 4);
    Linear(cr, 2, 2, 30, 30, {{0, Lt(kIceMid, 0.1)}, {1, kIceDark}});
    cairo_fill_preserve(cr);
    Stroke(cr, Dk(kIceDark, 0.7), 1.5);
    cairo_new_path(cr);
    cairo_rectangle(cr, 12.5, 6.5, 7, 19);
    cairo_rectangle(cr, 6.5, 12.5, 19, 7);
    Set(cr, kWhite);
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

// Background blocks (row 13) are drawn a little dimmer and cooler than the
// solid ones, so players can learn which blocks they can stand on.
Rgb Far(Rgb c) {
    return Mix(c, Col(120, 110, 165), 0.32);
}

void DrawTileset(cairo_t* cr) {
    // ---- row 0
    Piece(cr, 2, 1, 1, [](cairo_t* c) { SnowDrift(c, 11, true, true, 3, 12); });
    Piece(cr, 3, 1, 1, [](cairo_t* c) { SnowDrift(c, 14, true, false); });
    Piece(cr, 4, 1, 1, [](cairo_t* c) { SnowDrift(c, 14, false, false); });
    Piece(cr, 5, 1, 1, [](cairo_t* c) { SnowDrift(c, 14, false, true); });
    Piece(cr, 6, 1, 1, [](cairo_t* c) { SnowDrift(c, 6, true, false, 0.5, 6); });
    Piece(cr, 7, 1, 1, [](cairo_t* c) { SnowDrift(c, 6, false, false, 0.5, 6); });
    Piece(cr, 8, 1, 1, [](cairo_t* c) { SnowDrift(c, 6, false, true, 0.5, 6); });
    Piece(cr, 9, 1, 1, Icicles);
    Piece(cr, 10, 1, 1, [](cairo_t* c) { Hedge(c, 0); });
    Piece(cr, 11, 1, 1, [](cairo_t* c) { Hedge(c, 1); });
    Piece(cr, 12, 1, 1, [](cairo_t* c) { Hedge(c, 2); });
    Piece(cr, 13, 1, 1, [](cairo_t* c) { Hedge(c, 3); });
    Piece(cr, 14, 1, 1, [](cairo_t* c) {
        LeafMass(
            c,
            {{8, 25.5, 6.5, false}, {24, 25.5, 7, false}, {16, 26, 8, false}, {10.5, 19, 7, true}, {21.5, 18, 8, true}},
            Col(50, 135, 80));
    });
    Piece(cr, 15, 1, 1, [](cairo_t* c) {
        LeafMass(c, {{8, 25, 7, false}, {24, 25, 7, false}, {16, 19, 9, true}}, Col(30, 105, 65));
        Holly(c, 10, 15, 9, 4.5, -0.5);
        Holly(c, 22, 15, 9, 4.5, 0.5);
        Berry(c, 14.5, 16.5);
        Berry(c, 18, 17);
        Berry(c, 16.2, 13.6);
    });
    Piece(cr, 16, 1, 1, [](cairo_t* c) {
        Rock(c, 3, 27, 11, 31.5, true);
        Rock(c, 17, 30, 22, 31.5, true);
    });
    // ---- rows 1 to 5: walls, arch, snowman, house, trees and friends
    Piece(cr, 17, 1, 1, [](cairo_t* c) { BrickCell(c); });
    Piece(cr, 18, 1, 1, [](cairo_t* c) {
        BrickCell(c);
        TorchOnWall(c);
    });
    Piece(cr, 19, 1, 1, [](cairo_t* c) {
        BrickCell(c);
        SnowTop(c, 7, false, false, 0.3);
    });
    Piece(cr, 20, 1, 1, [](cairo_t* c) {
        BrickCell(c);
        Wreath(c, 16, 15, 8, 1);
    });
    Piece(cr, 21, 3, 2, DarkArch);
    Piece(cr, 24, 2, 2, Snowman);
    Piece(cr, 26, 4, 3, House);
    Piece(cr, 30, 2, 3, BigFir);
    Piece(cr, 32, 1, 1, SmallFir);
    Piece(cr, 33, 1, 1, [](cairo_t* c) { BrickTexture(c, kDarkBrick, kDarkMortar); });
    Piece(cr, 34, 1, 1, [](cairo_t* c) {
        BrickTexture(c, kDarkBrick, kDarkMortar);
        TorchOnWall(c);
    });
    Piece(cr, 35, 1, 1, [](cairo_t* c) {  // brick wall with a lit, arched window
        BrickCell(c);
        cairo_new_path(c);
        cairo_move_to(c, 8, 27);
        cairo_line_to(c, 8, 14);
        cairo_arc(c, 16, 14, 8, kPi, kTau);
        cairo_line_to(c, 24, 27);
        cairo_close_path(c);
        Fill(c, Col(120, 80, 60));
        cairo_new_path(c);
        cairo_move_to(c, 10, 26);
        cairo_line_to(c, 10, 14);
        cairo_arc(c, 16, 14, 6, kPi, kTau);
        cairo_line_to(c, 22, 26);
        cairo_close_path(c);
        Radial(c, 15, 14, 0, 16, 17, 10, {{0, Col(255, 250, 200)}, {0.5, Col(255, 215, 105)}, {1, Col(240, 160, 55)}});
        cairo_fill(c);
        cairo_move_to(c, 16, 8);
        cairo_line_to(c, 16, 26);
        cairo_move_to(c, 10, 18);
        cairo_line_to(c, 22, 18);
        Stroke(c, Col(120, 80, 60), 1.6);
        RoundRect(c, 6.5, 26, 25.5, 29, 1);
        SnowFillSource(c, 26, 29);
        cairo_fill_preserve(c);
        Stroke(c, kSnowLine, 1.0);
    });
    Piece(cr, 36, 1, 1, [](cairo_t* c) {  // dark wall with a barred window
        BrickTexture(c, kDarkBrick, kDarkMortar);
        RoundRect(c, 8, 8, 24, 24, 2);
        FillKeep(c, Col(30, 24, 44));
        Stroke(c, Col(128, 120, 140), 2.2);
        cairo_new_path(c);
        for (double x : {12.0, 16.0, 20.0}) {
            cairo_move_to(c, x, 9);
            cairo_line_to(c, x, 23);
        }
        Stroke(c, kStoneDark, 1.6);
    });
    Piece(cr, 48, 1, 2, RoundTree);
    Piece(cr, 49, 1, 1, [](cairo_t* c) { EarthTexture(c, kBackEarth); });
    Piece(cr, 50, 1, 1, [](cairo_t* c) {
        EarthTexture(c, kBackEarth);
        SnowTop(c, 7, false, false);
    });
    Piece(cr, 51, 2, 2, CaveMouth);
    Piece(cr, 53, 1, 1, SmallHole);
    Piece(cr, 54, 1, 2, StreetLamp);
    Piece(cr, 55, 1, 1, Signpost);
    Piece(cr, 56, 2, 3, ChristmasTree);
    Piece(cr, 65, 1, 1, [](cairo_t* c) {
        EarthFill(c, kTopLeft, kBackEarth);
        SnowTop(c, 7, true, false);
    });
    Piece(cr, 66, 1, 1, [](cairo_t* c) {
        EarthFill(c, kTopRight, kBackEarth);
        SnowTop(c, 7, false, true);
    });
    Piece(cr, 69, 1, 1, RootsEarth);
    Piece(cr, 71, 1, 1, LogPile);
    Piece(cr, 74, 1, 1, [](cairo_t* c) { Fence(c, true, false); });
    Piece(cr, 75, 1, 1, [](cairo_t* c) { Fence(c, false, false); });
    Piece(cr, 76, 1, 1, [](cairo_t* c) { Fence(c, false, true); });
    Piece(cr, 77, 1, 1, Mailbox);
    Piece(cr, 78, 1, 1, Stump);
    Piece(cr, 79, 1, 1, GrassTuft);
    Piece(cr, 80, 1, 1, Bells);
    Piece(cr, 81, 1, 1, Snowballs);
    Piece(cr, 82, 1, 1, Sled);
    Piece(cr, 83, 1, 1, GroundLantern);
    Piece(cr, 84, 1, 1, Candles);
    Piece(cr, 85, 1, 1, LightString);
    Piece(cr, 86, 1, 1, Bunting);
    Piece(cr, 87, 1, 1, Garland);
    Piece(cr, 90, 2, 1, Sleigh);
    Piece(cr, 92, 1, 1, Moon);
    Piece(cr, 93, 1, 1, [](cairo_t* c) { GoldStar(c, 16, 17, 13); });
    Piece(cr, 94, 1, 1, Snowflake);
    Piece(cr, 95, 1, 1, [](cairo_t* c) { Bow(c, 16, 14, 2.0, kRed); });
    Piece(cr, 96, 1, 1, Stocking);

    // ---- rows 6 to 8: platforms
    Piece(cr, 97, 1, 1, [](cairo_t* c) { GrassTop(c, kTopLeft, true); });
    Piece(cr, 98, 1, 1, [](cairo_t* c) { GrassTop(c, kTop, true); });
    Piece(cr, 99, 1, 1, [](cairo_t* c) { GrassTop(c, kTopRight, true); });
    Piece(cr, 100, 1, 1, [](cairo_t* c) { EarthFill(c, kNoSides); });
    Piece(cr, 101, 1, 1, [](cairo_t* c) { Barrel(c, false); });
    Piece(cr, 102, 1, 1, [](cairo_t* c) { SnowBank(c, kTopLeft); });
    Piece(cr, 103, 1, 1, [](cairo_t* c) { SnowBank(c, kTop); });
    Piece(cr, 104, 1, 1, [](cairo_t* c) { SnowBank(c, kTopRight); });
    for (int stage = 0; stage < 8; ++stage) Piece(cr, 105 + stage, 1, 1, [stage](cairo_t* c) { SnowBridge(c, stage); });
    Piece(cr, 113, 1, 1, [](cairo_t* c) { StoneBlock(c, false); });
    Piece(cr, 114, 1, 1, [](cairo_t* c) { StoneBlock(c, true); });
    Piece(cr, 115, 1, 1, [](cairo_t* c) { Boards(c, true, false, false); });
    Piece(cr, 116, 1, 1, [](cairo_t* c) { Boards(c, false, false, false); });
    Piece(cr, 117, 1, 1, [](cairo_t* c) { Boards(c, false, true, false); });
    Piece(cr, 118, 1, 1, [](cairo_t* c) { Boards(c, true, true, false); });
    Piece(cr, 119, 2, 1, [](cairo_t* c) { Plaque(c, 64, 2.5, 2.4); });
    Piece(cr, 121, 1, 1, [](cairo_t* c) { StoneSlab(c, true, false); });
    Piece(cr, 122, 1, 1, [](cairo_t* c) { StoneSlab(c, false, false); });
    Piece(cr, 123, 1, 1, [](cairo_t* c) { StoneSlab(c, false, true); });
    Piece(cr, 124, 1, 1, [](cairo_t* c) { GrassTop(c, kTopLeft, false); });
    Piece(cr, 125, 1, 1, [](cairo_t* c) { GrassTop(c, kTop, false); });
    Piece(cr, 126, 1, 1, [](cairo_t* c) { GrassTop(c, kTopRight, false); });
    Piece(cr, 127, 1, 1, [](cairo_t* c) { EarthFill(c, kLeft); });
    Piece(cr, 128, 1, 1, [](cairo_t* c) { EarthFill(c, kRight); });
    Piece(cr, 129, 1, 1, [](cairo_t* c) { SnowBank(c, kNoSides); });
    Piece(cr, 130, 1, 1, [](cairo_t* c) { SnowBank(c, kAll); });
    Piece(cr, 131, 1, 1, [](cairo_t* c) { Island(c, true, true); });
    Piece(cr, 132, 1, 1, [](cairo_t* c) { Island(c, true, false); });
    Piece(cr, 133, 1, 1, [](cairo_t* c) { Island(c, false, false); });
    Piece(cr, 134, 1, 1, [](cairo_t* c) { Island(c, false, true); });
    Piece(cr, 135, 1, 1, [](cairo_t* c) { Barrel(c, true); });
    Piece(cr, 136, 1, 1, Crate);
    Piece(cr, 137, 1, 1, [](cairo_t* c) { Log(c, true, false); });
    Piece(cr, 138, 1, 1, [](cairo_t* c) { Log(c, false, false); });
    Piece(cr, 139, 1, 1, [](cairo_t* c) { Log(c, false, true); });
    Piece(cr, 140, 1, 1, StonePillar);
    Piece(cr, 141, 1, 1, [](cairo_t* c) { Plaque(c, 32, 1.3, 1.5); });
    Piece(cr, 142, 1, 1, [](cairo_t* c) { GrassTop(c, {true, true, true, false}, true); });
    Piece(cr, 143, 1, 1, [](cairo_t* c) { SnowBank(c, {true, true, true, false}); });
    Piece(cr, 144, 1, 1, [](cairo_t* c) { Boards(c, false, false, true); });

    // ---- rows 9 to 11: blocks
    Piece(cr, 145, 1, 1, [](cairo_t* c) { StoneWall(c, kNoSides); });
    Piece(cr, 146, 1, 1, [](cairo_t* c) { StoneWall(c, kTopLeft); });
    Piece(cr, 147, 1, 1, [](cairo_t* c) { StoneWall(c, kTop); });
    Piece(cr, 148, 1, 1, [](cairo_t* c) { StoneWall(c, kTopRight); });
    Piece(cr, 149, 1, 1, [](cairo_t* c) { EarthBlock(c, kNoSides); });
    Piece(cr, 150, 1, 1, [](cairo_t* c) { EarthBlock(c, kTopLeft); });
    Piece(cr, 151, 1, 1, [](cairo_t* c) { EarthBlock(c, kTop); });
    Piece(cr, 152, 1, 1, [](cairo_t* c) { EarthBlock(c, kTopRight); });
    Piece(cr, 153, 1, 1, [](cairo_t* c) { PipeStraight(c, false); });
    Piece(cr, 154, 1, 1, [](cairo_t* c) { PipeStraight(c, true); });
    Piece(cr, 155, 1, 1, [](cairo_t* c) { PipeElbow(c, 32, 32); });
    Piece(cr, 156, 1, 1, [](cairo_t* c) { PipeElbow(c, 0, 32); });
    Piece(cr, 157, 1, 1, [](cairo_t* c) { PipeElbow(c, 32, 0); });
    Piece(cr, 158, 1, 1, [](cairo_t* c) { PipeElbow(c, 0, 0); });
    Piece(cr, 159, 1, 1, [](cairo_t* c) {
        PipeEnd(c, 0);
        SnowTop(c, 3.5, true, true, 1.0, 3, 29);
    });
    Piece(cr, 160, 1, 1, [](cairo_t* c) { StoneWall(c, kAll); });
    Piece(cr, 161, 1, 1, [](cairo_t* c) { Chequer(c, kIceMid, kSnow, kIceDark, kNoSides, false); });
    Piece(cr, 162, 1, 1, [](cairo_t* c) { Chequer(c, kIceMid, kSnow, kIceDark, kNoSides, true); });
    Piece(cr, 163, 2, 2, [](cairo_t* c) { RedBlock(c, 64, 64, kRed, false); });
    Piece(cr, 165, 1, 1, [](cairo_t* c) { RedBlock(c, 32, 32, kRed, false); });
    Piece(cr, 166, 1, 1, [](cairo_t* c) { Chimney(c, true); });
    Piece(cr, 167, 1, 1, [](cairo_t* c) { IceBlock(c, kTopLeft); });
    Piece(cr, 168, 1, 1, [](cairo_t* c) { IceBlock(c, kTop); });
    Piece(cr, 169, 1, 1, [](cairo_t* c) { IceBlock(c, kTopRight); });
    Piece(cr, 170, 2, 2, Truck);
    Piece(cr, 172, 1, 1, [](cairo_t* c) { StoneWall(c, kLeft); });
    Piece(cr, 173, 1, 1, [](cairo_t* c) { StoneWall(c, kRight); });
    Piece(cr, 174, 1, 1, [](cairo_t* c) { EarthBlock(c, kLeft); });
    Piece(cr, 175, 1, 1, [](cairo_t* c) { EarthBlock(c, kRight); });
    Piece(cr, 176, 1, 1, [](cairo_t* c) { PipeEnd(c, -kPi / 2); });
    Piece(cr, 177, 1, 1, [](cairo_t* c) { Chequer(c, kIceMid, kSnow, kIceDark, kAll, false); });
    Piece(cr, 178, 1, 1, [](cairo_t* c) { RedBlock(c, 32, 32, kRed, true); });
    Piece(cr, 181, 1, 1, [](cairo_t* c) { Chequer(c, kIceMid, kSnow, kIceDark, kAll, true); });
    Piece(cr, 182, 1, 1, [](cairo_t* c) { Chimney(c, false); });
    Piece(cr, 183, 1, 1, [](cairo_t* c) { SteelBlock(c, false); });
    Piece(cr, 184, 1, 1, [](cairo_t* c) { EarthBlock(c, kAll); });
    Piece(cr, 185, 1, 1, [](cairo_t* c) {
        Body(
            c, kAll, Dk(kStoneDark, 0.85), [](cairo_t* t) { StoneTexture(t); }, 4);
    });
    Piece(cr, 188, 1, 1, [](cairo_t* c) { PipeEnd(c, kPi / 2); });
    Piece(cr, 189, 1, 1, [](cairo_t* c) { PipeEnd(c, kPi); });
    Piece(cr, 190, 1, 1, [](cairo_t* c) { SteelBlock(c, true); });
    Piece(cr, 191, 1, 1, [](cairo_t* c) { StoneWall(c, {true, true, false, false}); });
    Piece(cr, 192, 1, 1, [](cairo_t* c) { StoneWall(c, {true, true, true, false}); });

    // ---- row 12: hazards
    Piece(cr, 193, 1, 1, [](cairo_t* c) { Spikes(c, 0); });
    Piece(cr, 194, 1, 1, [](cairo_t* c) { Spikes(c, kPi); });
    Piece(cr, 195, 1, 1, [](cairo_t* c) { LavaTop(c); });
    Piece(cr, 196, 1, 1, LavaFill);
    Piece(cr, 197, 1, 1, IceShardRow);
    Piece(cr, 198, 1, 1, IceCrystal);
    Piece(cr, 199, 1, 1, HotRock);
    Piece(cr, 200, 1, 1, [](cairo_t* c) { SpikedBlock(c, false); });
    Piece(cr, 201, 1, 1, [](cairo_t* c) { SpikedBlock(c, true); });
    Piece(cr, 202, 1, 1, Fire);
    Piece(cr, 203, 1, 1, [](cairo_t* c) { Spikes(c, -kPi / 2); });
    Piece(cr, 204, 1, 1, [](cairo_t* c) { Spikes(c, kPi / 2); });
    Piece(cr, 205, 1, 1, StuddedBlock);
    Piece(cr, 206, 1, 1, [](cairo_t* c) { LavaBasin(c, true); });
    Piece(cr, 207, 1, 1, [](cairo_t* c) { LavaBasin(c, false); });
    Piece(cr, 208, 1, 1, HotChequer);

    // ---- row 13: background blocks
    Piece(cr, 209, 1, 1, [](cairo_t* c) { Chequer(c, Far(kIceMid), Far(kSnow), Far(kIceDark), kNoSides, false); });
    Piece(cr, 210, 1, 1, [](cairo_t* c) { Chequer(c, Far(kRed), Far(kSnow), Far(kDarkRed), kNoSides, false); });
    Piece(cr, 211, 2, 1, [](cairo_t* c) { RedBlock(c, 64, 32, Far(kRed), false); });
    Piece(cr, 213, 1, 1, [](cairo_t* c) { RedBlock(c, 32, 32, Far(kRed), false); });
    Piece(cr, 214, 1, 1, [](cairo_t* c) { Chequer(c, Far(kIceMid), Far(kSnow), Far(kIceDark), kNoSides, true); });
    Piece(cr, 215, 1, 1, [](cairo_t* c) { Chequer(c, Far(kRed), Far(kGold), Far(kDarkRed), kNoSides, false); });
    Piece(cr, 216, 1, 1, [](cairo_t* c) { Chequer(c, Far(kFir), Far(kSnow), Far(kFirDark), kNoSides, false); });
    Piece(cr, 217, 1, 1, [](cairo_t* c) { Chequer(c, Far(kIceMid), Far(kSnow), Far(kIceDark), kAll, false); });
    Piece(cr, 218, 1, 1, [](cairo_t* c) { RedBlock(c, 32, 32, Far(kRed), true); });

    // ---- row 14: items, launchers, doors
    Piece(cr, 225, 1, 1, [](cairo_t* c) { Present(c, kRed, Col(250, 215, 70)); });
    Piece(cr, 226, 1, 1, [](cairo_t* c) { Present(c, kGold, kRed); });
    Piece(cr, 227, 1, 1, Heart);
    Piece(cr, 228, 1, 1, CandyCane);
    Piece(cr, 229, 1, 1, ExitStar);
    for (int i = 0; i < 3; ++i) Piece(cr, 230 + i, 1, 1, [i](cairo_t* c) { SplitChequer(c, i); });
    const double tilt = 0.6;  // about 34 degrees
    Piece(cr, 233, 1, 1, [tilt](cairo_t* c) { FlameBowl(c, -tilt, kGold, kGold); });
    Piece(cr, 234, 1, 1, [](cairo_t* c) { FlameBowl(c, 0, kGold, kGold); });
    Piece(cr, 235, 1, 1, [tilt](cairo_t* c) { FlameBowl(c, tilt, kGold, kGold); });
    Piece(cr, 236, 1, 1, [tilt](cairo_t* c) { FlameBowl(c, -tilt, kRed, kGold); });
    Piece(cr, 237, 1, 1, [](cairo_t* c) { FlameBowl(c, 0, kRed, kGold); });
    Piece(cr, 238, 1, 1, [tilt](cairo_t* c) { FlameBowl(c, tilt, kRed, kGold); });
    Piece(cr, 239, 1, 1, [](cairo_t* c) { ArchDoor(c, false); });
    Piece(cr, 240, 1, 1, [](cairo_t* c) { ArchDoor(c, true); });

    // ---- row 15: the label and the cross; the marker cells stay empty
    Piece(cr, 251, 1, 1, Label);
    Piece(cr, 253, 1, 1, CrossOnBlue);
}

bool CellIsBlack(const RgbImage& img, int cell) {
    int x0 = (cell % 16) * kCell, y0 = (cell / 16) * kCell;
    for (int y = y0; y < y0 + kCell; ++y)
        for (int x = x0; x < x0 + kCell; ++x) {
            const uint8_t* p = &img.rgb[(size_t(y) * img.width + x) * 3];
            if (p[0] | p[1] | p[2]) return false;
        }
    return true;
}

// What the game relies on: the sheet size, the invisible marker cells, and
// no drawn pixel that the 16-bit screen would turn into the colour key.
bool CheckSheet(const RgbImage& img) {
    bool ok = true;
    if (img.width != 512 || img.height != 512) {
        std::fprintf(stderr, "tileset: size %dx%d, want 512x512\n", img.width, img.height);
        ok = false;
    }
    for (int cell : {251, 253, 255}) {
        if (!CellIsBlack(img, cell)) {
            std::fprintf(stderr, "tileset: cell %d (code %d) must be all black\n", cell, cell + 1);
            ok = false;
        }
    }
    long vanishing = 0;
    for (size_t i = 0; i + 2 < img.rgb.size(); i += 3) {
        int r = img.rgb[i], g = img.rgb[i + 1], b = img.rgb[i + 2];
        if ((r | g | b) != 0 && r < 8 && g < 4 && b < 8) ++vanishing;
    }
    if (vanishing) {
        std::fprintf(stderr, "tileset: %ld drawn pixels turn black in RGB565\n", vanishing);
        ok = false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 512);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    DrawTileset(cr);
    cairo_destroy(cr);
    RgbImage image = KeyedImageFromSurface(surface);
    cairo_surface_destroy(surface);
    if (!CheckSheet(image)) return 1;
    std::string path = std::string(argv[1]) + "/tileset.png";
    if (!WritePngRgb(path, image)) {
        std::fprintf(stderr, "tileset: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("wrote %s\n", path.c_str());
    return 0;
}
