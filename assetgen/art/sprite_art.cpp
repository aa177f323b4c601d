// Draws every picture of the game except the tileset: the player-and-effects
// sheet, the three clouds, the play backdrop, the title picture, the two menu
// letterings, the level panel and the icon. Usage: make-sprites <assets folder>
//
// Pictures shown with the colour key are drawn on a transparent surface and
// keyed afterwards, so black only ever means "nothing here". The two 800x600
// backdrops are drawn opaque and written as JPEG.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "drawing_kit.h"
#include "image_io.h"

namespace {

// The sprites' own colours, beside the shared palette.
constexpr Rgb kSkin = Col(250, 205, 170);
constexpr Rgb kNearBlack = Col(28, 24, 30);

// Derived shades, kept here so every picture outlines the same way.
constexpr Rgb kRedLight = Col(238, 80, 80);
constexpr Rgb kRedOutline = Col(95, 12, 22);
constexpr Rgb kSnowOutline = Col(140, 160, 205);
constexpr Rgb kSkinShade = Col(228, 160, 130);
constexpr Rgb kSkinOutline = Col(180, 110, 85);
constexpr Rgb kGoldLight = Col(255, 240, 160);
constexpr Rgb kGoldOutline = Col(115, 65, 10);
constexpr Rgb kBootOutline = Col(12, 10, 16);

// A small fixed generator, so every run draws the same stars, blotches and
// flakes and the files only change when the drawing code does.
struct Rng {
    uint32_t state;
};

double Uniform(Rng& rng) {
    rng.state ^= rng.state << 13;
    rng.state ^= rng.state >> 17;
    rng.state ^= rng.state << 5;
    return (rng.state >> 8) * (1.0 / 16777216.0);
}

double Range(Rng& rng, double lo, double hi) { return lo + (hi - lo) * Uniform(rng); }

struct Canvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

Canvas NewCanvas(int width, int height) {
    Canvas c;
    c.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    c.cr = cairo_create(c.surface);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    return c;
}

void FreeCanvas(Canvas& c) {
    cairo_destroy(c.cr);
    cairo_surface_destroy(c.surface);
    c = Canvas{};
}

bool SaveKeyed(Canvas& c, const std::string& path) {
    bool ok = WritePngRgb(path, KeyedImageFromSurface(c.surface));
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
}

// The game shows pictures on a 16-bit screen, where a smooth sky falls into
// visible bands; a faint grain breaks the bands up.
void AddGrain(RgbImage& image, double amplitude, uint32_t seed) {
    Rng rng{seed};
    for (uint8_t& v : image.rgb) {
        double n = (Uniform(rng) - Uniform(rng)) * amplitude;
        v = uint8_t(std::clamp(v + n + 0.5, 0.0, 255.0));
    }
}

bool SaveOpaque(Canvas& c, const std::string& path) {
    RgbImage image = OpaqueImageFromSurface(c.surface);
    AddGrain(image, 5.0, 0x62a1du);
    bool ok = WriteJpegRgb(path, image, 93);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
}

// ---------------------------------------------------------------------------
// Shared motifs

struct Pt {
    double x, y;
};

// A four-pointed twinkle: the points are joined by flanks that bow inward, so
// it reads as a glint rather than a diamond.
void TwinklePath(cairo_t* cr, double cx, double cy, double outer, double pinch, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 4; ++i) {
        double a0 = turn + i * kPi / 2;
        double a1 = a0 + kPi / 2;
        double am = a0 + kPi / 4;
        Pt p0{cx + outer * std::cos(a0), cy + outer * std::sin(a0)};
        Pt p1{cx + outer * std::cos(a1), cy + outer * std::sin(a1)};
        Pt q{cx + pinch * std::cos(am), cy + pinch * std::sin(am)};
        if (i == 0) cairo_move_to(cr, p0.x, p0.y);
        // Control points right at the pinch keep the points long and slim.
        cairo_curve_to(cr, q.x, q.y, q.x, q.y, p1.x, p1.y);
    }
    cairo_close_path(cr);
}

// Six arms, with side branches when there is room for them.
void SnowflakePath(cairo_t* cr, double cx, double cy, double r, double turn, bool branches) {
    for (int i = 0; i < 6; ++i) {
        double a = turn + i * kPi / 3;
        double dx = std::cos(a), dy = std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + dx * r, cy + dy * r);
        if (!branches) continue;
        for (double along : {0.6}) {
            double bx = cx + dx * r * along, by = cy + dy * r * along;
            double len = r * 0.34;
            for (double side : {-1.0, 1.0}) {
                double b = a + side * kPi / 3.2;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + std::cos(b) * len, by + std::sin(b) * len);
            }
        }
    }
}

// Outlined stroke: the path is stroked wide in the outline colour and then
// narrower in the fill colour, which gives limbs and ribbons a clean rim.
void OutlinedStroke(cairo_t* cr, Rgb fill, Rgb line, double width, double rim) {
    SetColour(cr, line);
    cairo_set_line_width(cr, width + 2 * rim);
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Union of circles with an outline only around the outside: every circle is
// first painted fat in the outline colour, then all of them in the fill.
struct Blob {
    double x, y, r;
};

void BlobPath(cairo_t* cr, const std::vector<Blob>& blobs, double grow = 0.0) {
    for (const Blob& b : blobs) Circle(cr, b.x, b.y, b.r + grow);
}

void OutlinedBlobs(cairo_t* cr, const std::vector<Blob>& blobs, cairo_pattern_t* fill, Rgb line, double rim) {
    BlobPath(cr, blobs, rim);
    SetColour(cr, line);
    cairo_fill(cr);
    BlobPath(cr, blobs);
    UseSource(cr, fill);
    cairo_fill(cr);
}

// ---------------------------------------------------------------------------
// Player frames: Santa, 30 x 31, facing right, feet on the bottom row.

struct Limb2 {
    double upper;  // angle of the upper part, 0 = straight down, positive = forward
    double lower;  // angle of the lower part, same convention
};

struct SantaPose {
    Limb2 nearLeg, farLeg, nearArm, farArm;
    double hipY;  // 0 puts the lower foot on the ground; otherwise the hip height
    bool capFlung;  // in the air the cap tip flies out behind
};

constexpr double kThigh = 3.7, kShin = 3.4, kAnkleGround = 28.7, kHipStanding = 21.6;

double LegDrop(Limb2 leg) { return kThigh * std::cos(leg.upper) + kShin * std::cos(leg.lower); }

Pt Joint(Pt from, double angle, double len) { return {from.x + std::sin(angle) * len, from.y + std::cos(angle) * len}; }

void DrawLeg(cairo_t* cr, Pt hip, Limb2 leg, bool near) {
    Pt knee = Joint(hip, leg.upper, kThigh);
    Pt ankle = Joint(knee, leg.lower, kShin);
    Rgb trouser = near ? kRed : Shade(kRed, 0.7);
    Rgb boot = near ? kNearBlack : Col(20, 17, 24);
    cairo_move_to(cr, hip.x, hip.y);
    cairo_line_to(cr, knee.x, knee.y);
    cairo_line_to(cr, ankle.x, ankle.y);
    OutlinedStroke(cr, trouser, kRedOutline, 2.9, 0.6);
    // Boot: toe points forward along the sole, perpendicular to the shin.
    double tx = std::cos(leg.lower), ty = -std::sin(leg.lower);
    Pt heel{ankle.x - tx * 0.6, ankle.y - ty * 0.6};
    Pt toe{ankle.x + tx * 2.1, ankle.y + ty * 2.1};
    Pt top = Joint(ankle, leg.lower + kPi, 1.1);
    cairo_move_to(cr, top.x, top.y);
    cairo_line_to(cr, heel.x, heel.y);
    cairo_line_to(cr, toe.x, toe.y);
    OutlinedStroke(cr, boot, kBootOutline, 2.4, 0.5);
    // A glint on the leather keeps the boot from reading as a hole.
    cairo_move_to(cr, top.x + tx * 0.5, top.y + ty * 0.5 - 0.2);
    cairo_line_to(cr, top.x + tx * 0.9, top.y + ty * 0.9 + 0.6);
    SetColour(cr, Col(90, 85, 105));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
}

void DrawArm(cairo_t* cr, Pt shoulder, Limb2 arm, bool near) {
    Pt elbow = Joint(shoulder, arm.upper, 3.8);
    Pt wrist = Joint(elbow, arm.lower, 3.3);
    Rgb sleeve = near ? kRed : Shade(kRed, 0.75);
    cairo_move_to(cr, shoulder.x, shoulder.y);
    cairo_line_to(cr, elbow.x, elbow.y);
    cairo_line_to(cr, wrist.x, wrist.y);
    OutlinedStroke(cr, sleeve, kRedOutline, 2.7, 0.6);
    Pt hand = Joint(wrist, arm.lower, 1.2);
    Circle(cr, hand.x, hand.y, 1.15);
    FillOutline(cr, near ? kSkin : kSkinShade, kSkinOutline, 0.6);
    Circle(cr, wrist.x, wrist.y, 1.25);
    FillOutline(cr, near ? kSnow : kSnowShadow, kSnowOutline, 0.5);
}

void DrawSanta(cairo_t* cr, double ox, const SantaPose& pose) {
    cairo_save(cr);
    cairo_rectangle(cr, ox, 0, 30, 31);
    cairo_clip(cr);
    cairo_translate(cr, ox, 0);
    double hipY = pose.hipY > 0 ? pose.hipY
                                : kAnkleGround - std::max(LegDrop(pose.nearLeg), LegDrop(pose.farLeg));
    double dy = hipY - kHipStanding;

    DrawArm(cr, {13.6, 13.8 + dy}, pose.farArm, false);
    DrawLeg(cr, {14.6, hipY}, pose.farLeg, false);
    DrawLeg(cr, {15.4, hipY}, pose.nearLeg, true);

    // Coat: round belly forward, hem just above the hips.
    cairo_save(cr);
    cairo_translate(cr, 0, dy);
    cairo_move_to(cr, 12.0, 12.4);
    cairo_curve_to(cr, 9.0, 13.6, 8.5, 18.5, 9.4, 22.7);
    cairo_line_to(cr, 21.7, 22.7);
    cairo_curve_to(cr, 22.9, 19.5, 22.6, 15.5, 19.6, 12.6);
    cairo_curve_to(cr, 17.0, 11.6, 14.0, 11.6, 12.0, 12.4);
    cairo_close_path(cr);
    cairo_path_t* coat = cairo_copy_path(cr);
    FillOutline(cr, RadialPattern(12.5, 14.5, 12.0, {{0.0, kRedLight}, {0.45, kRed}, {1.0, kDarkRed}}), kRedOutline,
                0.9);
    cairo_save(cr);
    cairo_append_path(cr, coat);
    cairo_clip(cr);
    cairo_rectangle(cr, 6, 17.0, 20, 2.0);  // belt
    SetColour(cr, kNearBlack);
    cairo_fill(cr);
    cairo_rectangle(cr, 6, 20.7, 20, 3);  // fur hem
    UseSource(cr, LinearPattern(0, 20.7, 0, 23, {{0.0, kSnow}, {1.0, kSnowShadow}}));
    cairo_fill(cr);
    cairo_move_to(cr, 6, 20.7);
    cairo_line_to(cr, 26, 20.7);
    SetColour(cr, kSnowOutline);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_append_path(cr, coat);
    SetColour(cr, kRedOutline);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_path_destroy(coat);
    RoundRect(cr, 19.3, 16.7, 19.3 + 2.3, 16.7 + 2.6, 0.5);  // buckle
    SetColour(cr, kGold);
    cairo_set_line_width(cr, 0.75);
    cairo_stroke(cr);

    // Hair behind the face, then face, beard, nose and eye.
    Ellipse(cr, 14.3, 9.4, 2.3, 2.7);
    FillOutline(cr, kSnow, kSnowOutline, 0.6);
    Ellipse(cr, 18.2, 8.7, 3.9, 3.6);
    FillOutline(cr, RadialPattern(17.0, 7.5, 5.0, {{0.0, kSkin}, {1.0, kSkinShade}}), kSkinOutline, 0.6);
    Circle(cr, 19.0, 10.0, 1.0);
    SetColour(cr, Col(240, 130, 120), 0.55);
    cairo_fill(cr);
    cairo_move_to(cr, 14.6, 9.2);
    cairo_curve_to(cr, 13.7, 12.6, 15.3, 15.8, 18.2, 16.6);
    cairo_curve_to(cr, 20.8, 15.9, 23.0, 13.8, 23.0, 11.0);
    cairo_curve_to(cr, 21.5, 12.0, 19.5, 12.3, 17.9, 11.3);
    cairo_curve_to(cr, 16.6, 10.6, 15.6, 9.8, 14.6, 9.2);
    cairo_close_path(cr);
    FillOutline(cr, RadialPattern(16.0, 11.0, 8.0, {{0.0, kSnow}, {0.6, kSnow}, {1.0, kSnowShadow}}), kSnowOutline,
                0.7);
    Ellipse(cr, 21.3, 11.2, 1.9, 1.0, -0.15);  // moustache
    FillOutline(cr, kSnow, kSnowOutline, 0.5);
    Circle(cr, 22.6, 9.8, 1.15);
    FillOutline(cr, Col(240, 140, 125), Col(185, 85, 75), 0.5);
    Circle(cr, 20.5, 8.5, 0.75);
    SetColour(cr, Col(40, 30, 45));
    cairo_fill(cr);

    // Cap: the tip flops back over the head and ends in the pom-pom.
    const Pt pom = pose.capFlung ? Pt{5.0, 3.4} : Pt{6.7, 6.0};
    cairo_move_to(cr, 15.2, 1.0);
    if (pose.capFlung) {
        cairo_curve_to(cr, 11.5, 0.4, 8.0, 1.0, 5.4, 3.0);
        cairo_line_to(cr, 8.6, 4.4);
    } else {
        cairo_curve_to(cr, 11.5, 0.4, 8.3, 2.0, 6.9, 5.6);
        cairo_line_to(cr, 9.6, 5.2);
    }
    cairo_curve_to(cr, 10.8, 3.6, 13.0, 3.0, 15.6, 3.6);
    cairo_close_path(cr);
    FillOutline(cr, Shade(kRed, 0.85), kRedOutline, 0.7);
    cairo_move_to(cr, 10.8, 6.3);
    cairo_curve_to(cr, 10.8, 2.2, 14.5, 0.3, 18.0, 0.5);
    cairo_curve_to(cr, 21.0, 0.7, 22.6, 3.0, 22.8, 6.2);
    cairo_close_path(cr);
    FillOutline(cr, RadialPattern(14.0, 1.5, 9.0, {{0.0, kRedLight}, {0.6, kRed}, {1.0, kDarkRed}}), kRedOutline, 0.7);
    RoundRect(cr, 10.3, 4.7, 10.3 + 13.0, 4.7 + 2.3, 1.1);
    FillOutline(cr, LinearPattern(0, 4.7, 0, 7.0, {{0.0, kSnow}, {1.0, kSnowShadow}}), kSnowOutline, 0.6);
    Circle(cr, pom.x, pom.y, 1.95);
    FillOutline(cr, RadialPattern(pom.x - 0.7, pom.y - 0.7, 2.6, {{0.0, kSnow}, {1.0, kSnowShadow}}), kSnowOutline,
                0.6);
    cairo_restore(cr);

    DrawArm(cr, {16.8, 13.9 + dy}, pose.nearArm, true);
    cairo_restore(cr);
}

// Copies one 30 x 31 frame mirrored into another slot, pixel for pixel.
void MirrorFrame(cairo_surface_t* sheet, int from, int to) {
    cairo_surface_flush(sheet);
    uint8_t* data = cairo_image_surface_get_data(sheet);
    int stride = cairo_image_surface_get_stride(sheet);
    for (int y = 0; y < 31; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < 30; ++x) row[to * 30 + x] = row[from * 30 + 29 - x];
    }
    cairo_surface_mark_dirty(sheet);
}

// ---------------------------------------------------------------------------
// Effects on the sheet

void DrawSnowflakeSprite(cairo_t* cr, double ox, double oy, double r, bool branches) {
    // Centred on a pixel so the upright arm lands on one column.
    double c = 7.5;
    SnowflakePath(cr, ox + c, oy + c, r, kPi / 2, branches);
    OutlinedStroke(cr, Mix(kIceLight, kSnow, 0.6), kIceMid, r > 4 ? 1.0 : 0.9, 0.45);
    Circle(cr, ox + c, oy + c, r > 4 ? 1.0 : 0.8);
    SetColour(cr, kSnow);
    cairo_fill(cr);
}

void DrawSparkle(cairo_t* cr, double ox, double oy, int frame) {
    static const double kSize[7] = {7.4, 6.4, 5.3, 4.3, 3.3, 2.4, 0.0};
    double cx = ox + 7.5, cy = oy + 7.5;  // on a pixel centre: one-pixel rays
    if (frame == 6) {
        // The last glint is a single dot, two pixels square.
        Circle(cr, cx + 0.5, cy + 0.5, 1.1);
        FillOutline(cr, kGoldLight, kGold, 0.4);
        return;
    }
    double r = kSize[frame];
    TwinklePath(cr, cx, cy, r, r * 0.2, -kPi / 2);
    FillOutline(
        cr, RadialPattern(cx, cy, r, {{0.0, Col(255, 255, 235)}, {0.3, kGoldLight}, {0.7, kGold}, {1.0, kGoldDark}}),
        kGoldDark, r > 4 ? 0.7 : 0.5);
    if (r > 3.0) {
        Circle(cr, cx, cy, r * 0.18);
        SetColour(cr, Col(255, 255, 245));
        cairo_fill(cr);
    }
}

void DrawBurst(cairo_t* cr, double ox, double oy, int frame) {
    if (frame >= 4) return;  // the fifth frame shows nothing
    static const double kSize[4] = {15.0, 12.0, 8.8, 5.6};
    double r = kSize[frame];
    double cx = ox + 15.5, cy = oy + 15.5;
    double turn = -kPi / 2 + frame * kPi / 8;
    TwinklePath(cr, cx, cy, r, r * 0.22, turn);
    FillOutline(cr,
                RadialPattern(cx, cy, r,
                       {{0.0, Col(255, 255, 245)}, {0.3, Col(255, 246, 200)}, {0.75, Col(252, 228, 150)},
                        {1.0, Col(235, 195, 100)}}),
                Col(200, 150, 60), 0.9);
    // A smaller cross set between the points lets the star flash.
    TwinklePath(cr, cx, cy, r * 0.5, r * 0.12, turn + kPi / 4);
    SetColour(cr, Col(255, 250, 220));
    cairo_fill(cr);
}

// The exit portal: five identical arms, so turning by a sixth of their
// spacing per frame loops without a seam after six frames. Colour runs along
// each arm from a yellow core through orange, magenta and blue to green.
void DrawPortal(cairo_t* cr, double ox, double oy, int step) {
    const int kArms = 5;
    double cx = ox + 32.0, cy = oy + 32.0;
    double turn = -step * (2 * kPi / kArms) / 6.0;
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, 64, 64);
    cairo_clip(cr);

    Circle(cr, cx, cy, 30.6);
    FillOutline(cr,
                RadialPattern(cx, cy, 31, {{0.0, Col(70, 30, 110)}, {0.7, Col(38, 22, 88)}, {1.0, Col(28, 24, 80)}}),
                Col(120, 80, 200), 1.4);

    auto armPath = [&](double base, double widthScale, double rStart, double rEnd) {
        const int n = 40;
        std::vector<Pt> left, right;
        for (int i = 0; i <= n; ++i) {
            double t = double(i) / n;
            double r = rStart + (rEnd - rStart) * t;
            double a = base + 2.3 * t;
            double w = widthScale * (0.8 + 10.5 * std::pow(std::sin(kPi * std::min(1.0, 0.12 + t * 0.86)), 0.7));
            double h = std::min(w / (2.0 * std::max(r, 1.0)), kPi / kArms * 0.95);
            left.push_back({cx + r * std::cos(a + h), cy + r * std::sin(a + h)});
            right.push_back({cx + r * std::cos(a - h), cy + r * std::sin(a - h)});
        }
        cairo_move_to(cr, left[0].x, left[0].y);
        for (size_t i = 1; i < left.size(); ++i) cairo_line_to(cr, left[i].x, left[i].y);
        for (size_t i = right.size(); i-- > 0;) cairo_line_to(cr, right[i].x, right[i].y);
        cairo_close_path(cr);
    };

    for (int arm = 0; arm < kArms; ++arm) {
        double base = turn + arm * 2 * kPi / kArms;
        armPath(base, 1.0, 2.0, 29.0);
        FillOutline(cr,
                    RadialPattern(cx, cy, 29,
                           {{0.0, Col(255, 250, 200)},
                            {0.14, Col(255, 225, 40)},
                            {0.32, Col(255, 140, 25)},
                            {0.5, Col(235, 45, 175)},
                            {0.7, Col(60, 100, 245)},
                            {0.88, Col(40, 205, 90)},
                            {1.0, Col(40, 205, 90)}}),
                    Col(30, 20, 70), 0.8);
        // A pale core along each arm gives it a rounded, glassy look.
        armPath(base + 0.05, 0.3, 4.0, 26.0);
        UseSource(cr, RadialPattern(cx, cy, 27,
                             {{0.0, Col(255, 255, 230)},
                              {0.2, Col(255, 240, 140)},
                              {0.38, Col(255, 190, 110)},
                              {0.55, Col(250, 130, 220)},
                              {0.75, Col(140, 170, 255)},
                              {1.0, Col(140, 245, 170)}}));
        cairo_fill(cr);
    }
    Circle(cr, cx, cy, 5.2);
    UseSource(cr, RadialPattern(cx, cy, 5.2,
                                {{0.0, Col(255, 255, 255)}, {0.6, Col(255, 248, 190)}, {1.0, Col(255, 215, 60)}}));
    cairo_fill(cr);
    // Glints ride with the arms and help the eye follow the turn.
    for (int arm = 0; arm < kArms; ++arm) {
        double a = turn + arm * 2 * kPi / kArms + 1.3 + kPi / kArms;
        double r = 19.5;
        TwinklePath(cr, cx + r * std::cos(a), cy + r * std::sin(a), 2.6, 0.3, a);
        SetColour(cr, Col(255, 255, 235));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

bool MakeSheet(const std::string& dir) {
    Canvas c = NewCanvas(260, 226);
    cairo_t* cr = c.cr;

    // Three evenly spaced steps of one stride, so frames 0, 1, 2 loop.
    const SantaPose walk[3] = {
        {{0.55, 0.3}, {-0.5, -0.6}, {-0.55, -0.25}, {0.55, 1.0}, 0, false},
        {{0.02, 0.0}, {0.7, -0.5}, {0.1, 0.45}, {-0.1, 0.15}, 0, false},
        {{-0.45, -0.95}, {0.75, 0.2}, {0.55, 1.0}, {-0.55, -0.25}, 0, false},
    };
    for (int f = 0; f < 3; ++f) DrawSanta(cr, 30.0 * f, walk[f]);
    // In the jump one knee comes up and the near arm is flung up and back
    // past the head, where it shows against the open background.
    const SantaPose jump{{1.2, 0.2}, {-0.55, -1.0}, {-1.85, -2.45}, {0.9, 1.4}, 21.6, true};
    DrawSanta(cr, 90.0, jump);
    MirrorFrame(c.surface, 3, 4);
    MirrorFrame(c.surface, 2, 5);
    MirrorFrame(c.surface, 1, 6);
    MirrorFrame(c.surface, 0, 7);

    // Kept small: a hundred of them fall over the play field and the panel.
    DrawSnowflakeSprite(cr, 0, 31, 4.5, false);
    DrawSnowflakeSprite(cr, 16, 31, 3.2, false);
    DrawSnowflakeSprite(cr, 32, 31, 2.0, false);
    for (int f = 0; f < 7; ++f) DrawSparkle(cr, 16.0 * f, 47, f);
    for (int f = 0; f < 5; ++f) DrawBurst(cr, 32.0 * f, 63, f);

    const Pt portal[7] = {{0, 95}, {64, 95}, {128, 95}, {192, 95}, {64, 159}, {128, 159}, {0, 159}};
    for (int f = 0; f < 7; ++f) DrawPortal(cr, portal[f].x, portal[f].y, f);

    bool ok = SaveKeyed(c, dir + "/sheet.png");
    FreeCanvas(c);
    return ok;
}

// ---------------------------------------------------------------------------
// Clouds: white cumulus lit from the top left, pale blue in the shade, and
// warm orange underneath from the setting sun.

void DrawCloud(cairo_t* cr, const std::vector<Blob>& bumps, double left, double right, double top, double bottom) {
    std::vector<Blob> all = bumps;
    // A flat base: a row of overlapping circles along the bottom.
    double baseR = (bottom - top) * 0.28;
    for (double x = left + baseR; x <= right - baseR + 0.1; x += baseR * 0.8)
        all.push_back({x, bottom - baseR, baseR});
    all.push_back({right - baseR, bottom - baseR, baseR});

    auto shape = [&](double grow) { BlobPath(cr, all, grow); };
    // Rim: blue on top fading to a warm rose at the bottom.
    shape(1.2);
    UseSource(cr, LinearPattern(0, top, 0, bottom,
                                {{0.0, Col(140, 160, 210)}, {0.55, Col(160, 155, 205)}, {1.0, Col(205, 115, 95)}}));
    cairo_fill(cr);
    shape(0.0);
    SetColour(cr, kSnowShadow);
    cairo_fill(cr);

    cairo_save(cr);
    shape(0.0);
    cairo_clip(cr);
    // Each bump's lit face sits up and to the left, leaving a blue crescent.
    // Bumps low in the cloud are lit less, and the higher ones are laid over
    // them, so the puffs stack up instead of reading as separate balls.
    std::vector<Blob> order = bumps;
    std::sort(order.begin(), order.end(), [](const Blob& a, const Blob& b) { return a.y > b.y; });
    for (const Blob& b : order) {
        double lit = std::clamp(1.25 - 1.2 * (b.y - top) / (bottom - top), 0.3, 1.0);
        Rgb hi = Mix(kSnowShadow, Col(255, 255, 255), lit);
        Rgb mid = Mix(kSnowShadow, kSnow, lit);
        Rgb lo = Mix(kSnowShadow, Col(222, 232, 248), lit);
        Circle(cr, b.x - b.r * 0.16, b.y - b.r * 0.2, b.r * 0.86);
        UseSource(cr, RadialPattern(b.x - b.r * 0.45, b.y - b.r * 0.5, b.r * 1.3, {{0.0, hi}, {0.6, mid}, {1.0, lo}}));
        cairo_fill(cr);
    }
    // The lower half warms and melts into one soft underside, then a glow
    // runs along the bottom contour where the low sun catches it.
    double h = bottom - top;
    cairo_rectangle(cr, left - 5, top, right - left + 10, h + 5);
    UseSource(cr,
              LinearPattern(
                  0, top + h * 0.45, 0, bottom,
                  {{0.0, Col(250, 200, 170), 0.0}, {0.6, Col(250, 185, 150), 0.6}, {1.0, Col(250, 165, 120), 0.88}}));
    cairo_fill(cr);
    // Shape minus itself moved up leaves exactly the downward-facing rim.
    cairo_push_group(cr);
    shape(0.0);
    UseSource(cr, LinearPattern(
                      0, bottom - h * 0.45, 0, bottom,
                      {{0.0, Col(255, 175, 100), 0.0}, {0.5, Col(255, 175, 100), 0.7}, {1.0, Col(255, 160, 90), 1.0}}));
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_translate(cr, 0, -2.6);
    shape(0.0);
    SetColour(cr, Col(0, 0, 0));
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool MakeCloud(const std::string& path, int w, int h, const std::vector<Blob>& bumps, double bottom) {
    Canvas c = NewCanvas(w, h);
    DrawCloud(c.cr, bumps, 3.0, w - 3.0, 3.0, bottom);
    bool ok = SaveKeyed(c, path);
    FreeCanvas(c);
    return ok;
}

bool MakeClouds(const std::string& dir) {
    bool ok = MakeCloud(
        dir + "/cloud_large.png", 127, 67,
        {{22, 45, 15}, {42, 30, 19}, {66, 23, 20}, {90, 32, 18}, {108, 45, 13}, {56, 44, 17}, {80, 46, 15}}, 64.0);
    ok &= MakeCloud(dir + "/cloud_medium.png", 122, 57,
                    {{18, 39, 12}, {38, 28, 16}, {62, 22, 17}, {85, 29, 14}, {104, 39, 11}, {60, 40, 13}}, 54.0);
    ok &= MakeCloud(dir + "/cloud_small.png", 98, 47,
                    {{16, 31, 10}, {33, 22, 13}, {53, 18, 14}, {71, 25, 11}, {85, 32, 8}}, 44.0);
    return ok;
}

// ---------------------------------------------------------------------------
// Play backdrop

// A jagged ridge line through evenly spaced heights, closed down to `floor`.
void RidgePath(cairo_t* cr, const std::vector<double>& heights, double x0, double x1, double floor) {
    int n = int(heights.size());
    double step = (x1 - x0) / (n - 1);
    cairo_move_to(cr, x0, floor);
    for (int i = 0; i < n; ++i) cairo_line_to(cr, x0 + step * i, heights[i]);
    cairo_line_to(cr, x1, floor);
    cairo_close_path(cr);
}

// Rounded hills: a sum of bumps, sampled into a smooth path.
void HillPath(cairo_t* cr, double base, const std::vector<Blob>& humps, double floor) {
    auto height = [&](double x) {
        double y = base;
        for (const Blob& h : humps) {
            double d = (x - h.x) / h.r;
            if (std::fabs(d) < 1.0) y -= h.y * (0.5 + 0.5 * std::cos(d * kPi));
        }
        return y;
    };
    cairo_move_to(cr, -10, floor);
    for (double x = -10; x <= 810; x += 4) cairo_line_to(cr, x, height(x));
    cairo_line_to(cr, 810, floor);
    cairo_close_path(cr);
}

// Snow hills as a row of domes; where two meet the nearer-looking one wins,
// so each reads as its own rounded hill rather than a wave.
void DomePath(cairo_t* cr, double base, const std::vector<Blob>& domes, double floor) {
    auto height = [&](double x) {
        double top = 0;
        for (const Blob& d : domes) {
            double u = (x - d.x) / d.r;
            if (std::fabs(u) < 1.0) top = std::max(top, d.y * std::pow(1.0 - u * u, 0.75));
        }
        return base - top;
    };
    cairo_move_to(cr, -10, floor);
    for (double x = -10; x <= 810; x += 2) cairo_line_to(cr, x, height(x));
    cairo_line_to(cr, 810, floor);
    cairo_close_path(cr);
}

bool MakeBackdrop(const std::string& dir) {
    Canvas c = NewCanvas(800, 600);
    cairo_t* cr = c.cr;
    Rng rng{0x5eed1u};

    // Sky: deep blue at the top, where the status line is written, down
    // through violet and red to a warm glow at the horizon.
    cairo_rectangle(cr, 0, 0, 800, 600);
    UseSource(cr, LinearPattern(0, 0, 0, 380,
                         {{0.0, Col(8, 12, 44)},
                          {0.12, Col(14, 20, 64)},
                          {0.35, Col(48, 34, 108)},
                          {0.55, Col(112, 44, 124)},
                          {0.72, Col(188, 62, 92)},
                          {0.86, Col(232, 110, 72)},
                          {1.0, Col(248, 170, 92)}}));
    cairo_fill(cr);
    for (int i = 0; i < 70; ++i) {
        double x = Range(rng, 0, 800), y = Range(rng, 44, 210);
        double a = 0.25 + 0.6 * Uniform(rng) * (1.0 - y / 230.0);
        Circle(cr, x, y, Range(rng, 0.5, 1.2));
        SetColour(cr, Col(235, 235, 255), a);
        cairo_fill(cr);
    }

    // Sun and its glow, low in the west.
    const double sunX = 548, sunY = 302;
    cairo_rectangle(cr, 0, 0, 800, 600);
    UseSource(cr,
              RadialPattern(
                  sunX, sunY, 260,
                  {{0.0, Col(255, 210, 120), 0.75}, {0.3, Col(255, 150, 90), 0.35}, {1.0, Col(255, 120, 90), 0.0}}));
    cairo_fill(cr);
    Circle(cr, sunX, sunY, 48);
    UseSource(cr, RadialPattern(sunX - 10, sunY - 12, 58,
                         {{0.0, Col(255, 250, 215)}, {0.5, Col(255, 220, 140)}, {1.0, Col(252, 160, 80)}}));
    cairo_fill(cr);
    // Thin bands of cloud drawn across the sky and the sun.
    struct Streak {
        double x, y, w, h, a;
    };
    const Streak streaks[] = {{480, 284, 170, 3.5, 0.4}, {610, 270, 120, 3, 0.32}, {520, 296, 90, 2.5, 0.3},
                              {180, 250, 160, 5, 0.25}, {330, 226, 120, 3.5, 0.22}, {680, 240, 150, 4, 0.25},
                              {90, 290, 120, 3, 0.3}};
    for (const Streak& s : streaks) {
        Ellipse(cr, s.x, s.y, s.w, s.h);
        SetColour(cr, Col(150, 60, 110), s.a);
        cairo_fill(cr);
    }

    // Far ridge, hazy in the glow, then the near ridge, dark against it.
    RidgePath(cr, {318, 300, 276, 290, 262, 284, 300, 280, 258, 270, 304, 314, 298, 268, 282, 296, 310}, -10, 810, 420);
    UseSource(cr, LinearPattern(0, 255, 0, 400, {{0.0, Col(118, 58, 112)}, {1.0, Col(150, 80, 120)}}));
    cairo_fill(cr);
    RidgePath(cr, {340, 318, 306, 326, 312, 292, 318, 336, 330, 308, 322, 300, 332, 342, 328, 304, 324, 336, 318, 334},
              -10, 810, 440);
    UseSource(cr, LinearPattern(0, 290, 0, 400, {{0.0, Col(58, 32, 82)}, {1.0, Col(78, 48, 102)}}));
    cairo_fill_preserve(cr);
    // Rim light where the sun catches the crest.
    SetColour(cr, Col(255, 160, 120), 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // Snow hills, far to near: each layer a little paler and calmer, the
    // sun-facing slopes warmed with rose.
    struct HillLayer {
        double base;
        std::vector<Blob> humps;  // x, height, half-width
        Rgb top, bottom;
    };
    const HillLayer layers[] = {
        {374, {{40, 30, 130}, {230, 22, 120}, {420, 34, 150}, {640, 26, 140}, {800, 30, 110}}, Col(190, 186, 228),
         Col(142, 150, 206)},
        {432, {{90, 50, 200}, {360, 36, 170}, {600, 54, 210}, {830, 40, 150}}, Col(207, 213, 240), Col(160, 177, 225)},
        {502, {{-30, 46, 220}, {250, 56, 230}, {540, 40, 200}, {780, 52, 200}}, Col(222, 231, 248), Col(180, 199, 237)},
        {578, {{130, 40, 260}, {450, 30, 230}, {720, 44, 240}}, Col(238, 243, 252), Col(200, 215, 242)},
    };
    for (const HillLayer& layer : layers) {
        double crest = layer.base;
        for (const Blob& h : layer.humps) crest = std::min(crest, layer.base - h.y);
        DomePath(cr, layer.base, layer.humps, 620);
        UseSource(cr, LinearPattern(0, crest, 0, layer.base + 70, {{0.0, layer.top}, {1.0, layer.bottom}}));
        cairo_fill_preserve(cr);
        // Warm glow toward the sun, fading away from it.
        cairo_path_t* path = cairo_copy_path(cr);
        UseSource(cr,
                  RadialPattern(sunX, crest, 420, {{0.0, Col(255, 190, 170), 0.28}, {1.0, Col(255, 190, 170), 0.0}}));
        cairo_fill(cr);
        // A soft lit edge along the crest.
        cairo_append_path(cr, path);
        SetColour(cr, Col(250, 240, 250), 0.45);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_path_destroy(path);
    }
    // Dusk settles over the bottom so tiles stand out against it.
    cairo_rectangle(cr, 0, 300, 800, 300);
    UseSource(cr, LinearPattern(0, 300, 0, 600, {{0.0, Col(60, 60, 120), 0.0}, {1.0, Col(60, 60, 120), 0.18}}));
    cairo_fill(cr);

    bool ok = SaveOpaque(c, dir + "/backdrop.jpg");
    FreeCanvas(c);
    return ok;
}

// ---------------------------------------------------------------------------
// Golden lettering, shared by the title and the menu items

const char* kLetterFont = "URW Bookman";

void SelectLetterFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, kLetterFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

struct GoldStyle {
    double outline;      // outline width
    double shadowDx, shadowDy;
    Rgb shadow;
};

// Lays down the text at (x, baseline y) as shadow, outline and gradient face.
void DrawGoldText(cairo_t* cr, const char* text, double x, double y, double size, const GoldStyle& style) {
    SelectLetterFont(cr, size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    double top = y - fe.ascent * 0.78, bottom = y + fe.descent * 0.2;

    // Drop shadow: a darker, wider copy nearer the letters and a lighter,
    // wider one behind it, so it softens outward without any black.
    cairo_move_to(cr, x + style.shadowDx * 1.4, y + style.shadowDy * 1.4);
    cairo_text_path(cr, text);
    SetColour(cr, Mix(style.shadow, Col(120, 80, 60), 0.45));
    cairo_set_line_width(cr, style.outline * 2.2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_move_to(cr, x + style.shadowDx, y + style.shadowDy);
    cairo_text_path(cr, text);
    SetColour(cr, style.shadow);
    cairo_set_line_width(cr, style.outline * 1.6);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);

    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
    cairo_path_t* path = cairo_copy_path(cr);
    SetColour(cr, kGoldOutline);
    cairo_set_line_width(cr, style.outline * 2.0);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    UseSource(cr, LinearPattern(0, top, 0, bottom,
                         {{0.0, Col(255, 248, 200)},
                          {0.35, Col(250, 215, 95)},
                          {0.52, kGold},
                          {0.56, Col(215, 150, 35)},
                          {0.85, Col(240, 185, 60)},
                          {1.0, Col(255, 225, 120)}}));
    cairo_fill(cr);
    // A bright edge on the upper left of each stroke, as if lit from there.
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_translate(cr, style.outline * 0.55, style.outline * 0.7);
    cairo_append_path(cr, path);
    SetColour(cr, Col(255, 252, 225), 0.8);
    cairo_set_line_width(cr, style.outline * 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_path_destroy(path);
}

bool MakeMenuItems(const std::string& dir) {
    // One size for both, the largest that fits the narrower picture.
    const char* texts[2] = {"Start Game", "Exit Game"};
    const int widths[2] = {271, 230};
    const GoldStyle style{1.3, 2.0, 2.5, Col(80, 46, 18)};
    Canvas probe = NewCanvas(8, 8);
    double size = 100;
    for (int i = 0; i < 2; ++i) {
        SelectLetterFont(probe.cr, 40);
        cairo_text_extents_t te;
        cairo_text_extents(probe.cr, texts[i], &te);
        size = std::min(size, 40.0 * (widths[i] - 10) / te.width);
    }
    SelectLetterFont(probe.cr, size);
    cairo_font_extents_t fe;
    cairo_font_extents(probe.cr, &fe);
    size *= std::min(1.0, 38.0 / (fe.ascent + fe.descent * 0.4));  // and fits the height
    FreeCanvas(probe);

    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        Canvas c = NewCanvas(widths[i], 48);
        SelectLetterFont(c.cr, size);
        cairo_text_extents_t te;
        cairo_text_extents(c.cr, texts[i], &te);
        double x = (widths[i] - 4 - te.width) / 2 - te.x_bearing;
        double y = (46 - te.height) / 2 - te.y_bearing;
        DrawGoldText(c.cr, texts[i], x, y, size, style);
        ok &= SaveKeyed(c, dir + (i == 0 ? "/start_item.png" : "/exit_item.png"));
        FreeCanvas(c);
    }
    return ok;
}

// ---------------------------------------------------------------------------
// Title picture

void DrawPresent(cairo_t* cr) {
    // Front face, right side and lid in a light three-quarter view.
    const Pt fl{62, 402}, fr{236, 402}, br{276, 372}, bl{102, 372};
    const double bottom = 536, sideBottom = 506;

    cairo_move_to(cr, fr.x, fr.y);
    cairo_line_to(cr, br.x, br.y);
    cairo_line_to(cr, br.x, sideBottom);
    cairo_line_to(cr, fr.x, bottom);
    cairo_close_path(cr);
    FillOutline(cr, LinearPattern(fr.x, 0, br.x, 0, {{0.0, Col(150, 24, 34)}, {1.0, Col(110, 16, 26)}}), kRedOutline,
                3);

    cairo_rectangle(cr, fl.x, fl.y, fr.x - fl.x, bottom - fl.y);
    FillOutline(
        cr, LinearPattern(fl.x, fl.y, fr.x, bottom, {{0.0, Col(232, 70, 72)}, {0.45, kRed}, {1.0, Col(165, 26, 38)}}),
        kRedOutline, 3);

    cairo_move_to(cr, fl.x, fl.y);
    cairo_line_to(cr, fr.x, fr.y);
    cairo_line_to(cr, br.x, br.y);
    cairo_line_to(cr, bl.x, bl.y);
    cairo_close_path(cr);
    FillOutline(cr, LinearPattern(bl.x, bl.y, fr.x, fr.y, {{0.0, Col(245, 110, 105)}, {1.0, Col(222, 60, 66)}}),
                kRedOutline, 3);

    // Ribbons: one band runs front to back and one side to side, so the
    // front and the side each show one upright band and the lid a cross.
    auto quad = [&](Pt a, Pt b, Pt c, Pt d, Rgb from, Rgb to) {
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_line_to(cr, c.x, c.y);
        cairo_line_to(cr, d.x, d.y);
        cairo_close_path(cr);
        FillOutline(cr, LinearPattern(a.x, a.y, b.x, b.y, {{0.0, from}, {1.0, to}}), kGoldOutline, 2);
    };
    auto lid = [&](double u, double v) {
        return Pt{fl.x + u * (fr.x - fl.x) + v * (bl.x - fl.x), fl.y + u * (fr.y - fl.y) + v * (bl.y - fl.y)};
    };
    auto side = [&](double t, bool low) {
        return Pt{fr.x + t * (br.x - fr.x), (low ? bottom : fr.y) + t * (br.y - fr.y)};
    };
    const double uw = 13.0 / (fr.x - fl.x), tw = 0.24;
    quad({lid(0.5 - uw, 0).x, fl.y}, {lid(0.5 + uw, 0).x, fl.y}, {lid(0.5 + uw, 0).x, bottom},
         {lid(0.5 - uw, 0).x, bottom}, kGoldLight, kGold);
    quad(side(0.5 - tw, false), side(0.5 + tw, false), side(0.5 + tw, true), side(0.5 - tw, true), kGold, kGoldDark);
    quad(lid(0.5 - uw, 0), lid(0.5 + uw, 0), lid(0.5 + uw, 1), lid(0.5 - uw, 1), kGoldLight, kGold);
    quad(lid(0, 0.5 - tw), lid(0, 0.5 + tw), lid(1, 0.5 + tw), lid(1, 0.5 - tw), kGold, kGoldLight);
    const Pt lidC = lid(0.5, 0.5);

    // Bow: two loops, two tails and a knot.
    const Pt knot{lidC.x, lidC.y - 2};
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, knot.x, knot.y + 4);
        cairo_curve_to(cr, knot.x + side * 20, knot.y + 24, knot.x + side * 34, knot.y + 40, knot.x + side * 30,
                       knot.y + 62);
        cairo_line_to(cr, knot.x + side * 44, knot.y + 50);
        cairo_curve_to(cr, knot.x + side * 44, knot.y + 34, knot.x + side * 30, knot.y + 18, knot.x + side * 8, knot.y);
        cairo_close_path(cr);
        FillOutline(cr,
                    LinearPattern(knot.x, knot.y, knot.x + side * 40, knot.y + 60, {{0.0, kGold}, {1.0, kGoldDark}}),
                    kGoldOutline, 2);
    }
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, knot.x, knot.y);
        cairo_curve_to(cr, knot.x + side * 30, knot.y - 48, knot.x + side * 82, knot.y - 42, knot.x + side * 70,
                       knot.y - 8);
        cairo_curve_to(cr, knot.x + side * 62, knot.y + 12, knot.x + side * 30, knot.y + 8, knot.x, knot.y);
        cairo_close_path(cr);
        FillOutline(
            cr, RadialPattern(knot.x + side * 30, knot.y - 30, 50, {{0.0, kGoldLight}, {0.6, kGold}, {1.0, kGoldDark}}),
            kGoldOutline, 2.5);
        // The inside of the loop, in shade.
        cairo_move_to(cr, knot.x + side * 10, knot.y - 4);
        cairo_curve_to(cr, knot.x + side * 30, knot.y - 32, knot.x + side * 62, knot.y - 30, knot.x + side * 58,
                       knot.y - 10);
        cairo_curve_to(cr, knot.x + side * 52, knot.y + 2, knot.x + side * 30, knot.y + 0, knot.x + side * 10,
                       knot.y - 4);
        cairo_close_path(cr);
        FillOutline(cr, LinearPattern(0, knot.y - 30, 0, knot.y, {{0.0, Col(190, 125, 25)}, {1.0, Col(140, 85, 15)}}),
                    kGoldOutline, 1.2);
    }
    Ellipse(cr, knot.x, knot.y - 2, 14, 12);
    FillOutline(cr, RadialPattern(knot.x - 4, knot.y - 6, 16, {{0.0, kGoldLight}, {1.0, kGold}}), kGoldOutline, 2.5);
}

// A green mitten, fingers along `angle` from the wrist, thumb on the upper
// side; the fur cuff is laid over the wrist.
void DrawMitten(cairo_t* cr, double wx, double wy, double angle, double scale) {
    const Rgb line = Col(20, 70, 40);
    cairo_save(cr);
    cairo_translate(cr, wx, wy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    Ellipse(cr, 18, 17, 13, 7.5, 0.55);
    FillOutline(cr, RadialPattern(14, 14, 16, {{0.0, Col(80, 170, 110)}, {1.0, kFir}}), line, 3 / scale);
    cairo_move_to(cr, -4, -17);
    cairo_curve_to(cr, 18, -21, 44, -17, 48, -2);
    cairo_curve_to(cr, 50, 12, 30, 18, -4, 17);
    cairo_close_path(cr);
    FillOutline(cr, RadialPattern(16, 8, 40, {{0.0, Col(90, 175, 115)}, {0.6, kFir}, {1.0, Col(30, 95, 55)}}), line,
                3 / scale);
    cairo_move_to(cr, 14, 4);
    cairo_curve_to(cr, 24, 6, 34, 5, 40, 2);
    SetColour(cr, line, 0.5);
    cairo_set_line_width(cr, 2 / scale);
    cairo_stroke(cr);
    RoundRect(cr, -16, -24, -16 + 18, -24 + 48, 8);
    FillOutline(cr, LinearPattern(0, 22, 0, -22, {{0.0, Col(255, 255, 255)}, {0.5, kSnow}, {1.0, kSnowShadow}}),
                kSnowOutline, 3 / scale);
    cairo_restore(cr);
}

// The middle of the big Santa's face; the rest of him is placed from it.
constexpr double kBigSantaFaceX = 624, kBigSantaFaceY = 204;

// Legs in red trousers, and black boots with snowy cuffs.
void BigSantaLegs(cairo_t* cr) {
    const double hx = kBigSantaFaceX;
    for (double side : {-1.0, 1.0}) {
        double x = hx + side * 48;
        cairo_move_to(cr, x, 490);
        cairo_line_to(cr, x + side * 6, 530);
        OutlinedStroke(cr, side < 0 ? kRed : Shade(kRed, 0.85), kRedOutline, 50, 3);
        cairo_move_to(cr, x - 30 + side * 8, 520);
        cairo_curve_to(cr, x - 30 + side * 8, 505, x + 30 + side * 8, 505, x + 30 + side * 8, 520);
        cairo_line_to(cr, x + 32 + side * 8 + (side > 0 ? 30 : 0), 548);
        cairo_curve_to(cr, x + 20 + side * 8, 560, x - 20 + side * 8, 560, x - 32 + side * 8 - (side < 0 ? 30 : 0),
                       548);
        cairo_close_path(cr);
        FillOutline(cr,
                    LinearPattern(0, 505, 0, 560, {{0.0, Col(70, 64, 80)}, {0.3, kNearBlack}, {1.0, Col(16, 14, 20)}}),
                    kBootOutline, 2.5);
        RoundRect(cr, x - 34 + side * 8, 506, x - 34 + side * 8 + 68, 506 + 16, 8);
        FillOutline(cr, LinearPattern(0, 506, 0, 522, {{0.0, kSnow}, {1.0, kSnowShadow}}), kSnowOutline, 2.5);
    }
}

// The far arm, bent, its mitten coming to rest on the belly.
void BigSantaFarArm(cairo_t* cr) {
    const double hx = kBigSantaFaceX;
    cairo_move_to(cr, hx + 100, 318);
    cairo_curve_to(cr, hx + 150, 340, hx + 160, 380, hx + 138, 420);
    cairo_line_to(cr, hx + 108, 434);
    OutlinedStroke(cr, Shade(kRed, 0.88), kRedOutline, 50, 3);
}

// The coat with fur down the front and round the hem, the belt and its
// buckle, and the far mitten resting on the belly.
void BigSantaCoat(cairo_t* cr) {
    const double hx = kBigSantaFaceX;
    cairo_move_to(cr, hx - 84, 290);
    cairo_curve_to(cr, hx - 130, 310, hx - 160, 380, hx - 150, 440);
    cairo_curve_to(cr, hx - 144, 480, hx - 132, 500, hx - 122, 512);
    cairo_curve_to(cr, hx - 60, 524, hx + 70, 524, hx + 124, 512);
    cairo_curve_to(cr, hx + 138, 490, hx + 152, 440, hx + 146, 390);
    cairo_curve_to(cr, hx + 140, 330, hx + 120, 300, hx + 86, 290);
    cairo_close_path(cr);
    cairo_path_t* coat = cairo_copy_path(cr);
    FillOutline(cr, RadialPattern(hx - 70, 350, 230, {{0.0, Col(240, 85, 85)}, {0.4, kRed}, {1.0, kDarkRed}}),
                kRedOutline, 4);
    cairo_save(cr);
    cairo_append_path(cr, coat);
    cairo_clip(cr);
    // Fur down the front and round the hem.
    cairo_move_to(cr, hx - 18, 300);
    cairo_curve_to(cr, hx - 22, 400, hx - 20, 460, hx - 24, 530);
    cairo_line_to(cr, hx + 24, 530);
    cairo_curve_to(cr, hx + 20, 460, hx + 22, 400, hx + 18, 300);
    cairo_close_path(cr);
    FillOutline(cr, LinearPattern(hx - 20, 0, hx + 24, 0, {{0.0, kSnow}, {0.6, kSnow}, {1.0, kSnowShadow}}),
                kSnowOutline, 3);
    cairo_move_to(cr, hx - 170, 496);
    cairo_curve_to(cr, hx - 60, 508, hx + 60, 508, hx + 170, 496);
    cairo_line_to(cr, hx + 170, 540);
    cairo_line_to(cr, hx - 170, 540);
    cairo_close_path(cr);
    FillOutline(cr, LinearPattern(0, 496, 0, 524, {{0.0, kSnow}, {1.0, kSnowShadow}}), kSnowOutline, 3);
    // Belt with a big gold buckle.
    cairo_move_to(cr, hx - 170, 424);
    cairo_curve_to(cr, hx - 60, 436, hx + 60, 436, hx + 170, 424);
    cairo_line_to(cr, hx + 170, 458);
    cairo_curve_to(cr, hx + 60, 470, hx - 60, 470, hx - 170, 458);
    cairo_close_path(cr);
    FillOutline(cr, LinearPattern(0, 428, 0, 466, {{0.0, Col(70, 64, 82)}, {0.25, kNearBlack}, {1.0, Col(18, 15, 22)}}),
                kBootOutline, 2);
    cairo_restore(cr);
    cairo_append_path(cr, coat);
    SetColour(cr, kRedOutline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_path_destroy(coat);
    RoundRect(cr, hx - 32, 424, hx - 32 + 64, 424 + 48, 8);
    RoundRect(cr, hx - 16, 436, hx - 16 + 32, 436 + 24, 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillOutline(cr, LinearPattern(0, 424, 0, 472, {{0.0, kGoldLight}, {0.5, kGold}, {1.0, kGoldDark}}), kGoldOutline,
                2.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

    DrawMitten(cr, hx + 124, 428, 2.75, 1.05);  // resting on the belly
}

// The near arm reaching down to the left toward the present.
void BigSantaNearArm(cairo_t* cr) {
    const double hx = kBigSantaFaceX;
    cairo_move_to(cr, hx - 96, 316);
    cairo_curve_to(cr, hx - 150, 350, hx - 190, 380, hx - 240, 414);
    OutlinedStroke(cr, kRed, kRedOutline, 54, 3);
    cairo_move_to(cr, hx - 120, 318);
    cairo_curve_to(cr, hx - 150, 338, hx - 180, 360, hx - 220, 386);
    SetColour(cr, kRedLight, 0.6);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    DrawMitten(cr, hx - 244, 418, 2.8, 1.3);
}

// Hair at the sides, behind the face.
void BigSantaHair(cairo_t* cr) {
    const double hx = kBigSantaFaceX, hy = kBigSantaFaceY;
    const std::vector<Blob> hair = {{hx - 68, hy - 12, 24}, {hx - 74, hy + 14, 22}, {hx + 68, hy - 12, 24},
                                    {hx + 74, hy + 14, 22}};
    OutlinedBlobs(cr, hair, RadialPattern(hx - 70, hy - 30, 60, {{0.0, kSnow}, {1.0, kSnowShadow}}), kSnowOutline, 3);
}

// The face.
void BigSantaFace(cairo_t* cr) {
    const double hx = kBigSantaFaceX, hy = kBigSantaFaceY;
    Ellipse(cr, hx, hy, 68, 64);
    FillOutline(cr, RadialPattern(hx - 24, hy - 26, 96, {{0.0, Col(255, 222, 194)}, {0.55, kSkin}, {1.0, kSkinShade}}),
                kSkinOutline, 3);
}

// The beard: a white cloud from ear to ear down over the chest, curled.
void BigSantaBeard(cairo_t* cr) {
    const double hx = kBigSantaFaceX, hy = kBigSantaFaceY;
    const std::vector<Blob> beard = {{hx, hy + 90, 66},      {hx - 56, hy + 50, 36}, {hx + 56, hy + 50, 36},
                                     {hx - 44, hy + 118, 36}, {hx + 44, hy + 118, 36}, {hx, hy + 148, 34},
                                     {hx - 26, hy + 146, 28}, {hx + 26, hy + 146, 28}, {hx - 70, hy + 20, 22},
                                     {hx + 70, hy + 20, 22},  {hx - 66, hy + 84, 26}, {hx + 66, hy + 84, 26}};
    OutlinedBlobs(cr, beard,
                  RadialPattern(hx - 40, hy + 50, 150, {{0.0, kSnow}, {0.55, Col(238, 244, 252)}, {1.0, kSnowShadow}}),
                  kSnowOutline, 3);
    // Curls give the beard some texture.
    Rng rng{0xbea4du};
    for (int i = 0; i < 22; ++i) {
        double a = Range(rng, 0.3, kPi - 0.3);
        double r = Range(rng, 50, 140);
        double x = hx + std::cos(a) * r * 0.7, y = hy + 60 + std::sin(a) * r * 0.75;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, Range(rng, 8, 14), 0.3, 2.2);
        SetColour(cr, kSnowOutline, 0.45);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// An open grin.
void BigSantaGrin(cairo_t* cr) {
    const double hx = kBigSantaFaceX, hy = kBigSantaFaceY;
    cairo_move_to(cr, hx - 46, hy + 42);
    cairo_curve_to(cr, hx - 30, hy + 112, hx + 30, hy + 112, hx + 46, hy + 42);
    cairo_curve_to(cr, hx + 16, hy + 52, hx - 16, hy + 52, hx - 46, hy + 42);
    cairo_close_path(cr);
    cairo_path_t* mouth = cairo_copy_path(cr);
    SetColour(cr, Col(110, 22, 32));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_append_path(cr, mouth);
    cairo_clip(cr);
    cairo_move_to(cr, hx - 50, hy + 40);
    cairo_line_to(cr, hx + 50, hy + 40);
    cairo_line_to(cr, hx + 50, hy + 58);
    cairo_curve_to(cr, hx + 20, hy + 66, hx - 20, hy + 66, hx - 50, hy + 58);
    cairo_close_path(cr);
    FillOutline(cr, LinearPattern(0, hy + 44, 0, hy + 64, {{0.0, Col(255, 255, 255)}, {1.0, Col(220, 228, 240)}}),
                Col(170, 170, 190), 1.5);
    Ellipse(cr, hx, hy + 92, 28, 16);
    SetColour(cr, Col(232, 100, 112));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, mouth);
    SetColour(cr, Col(80, 16, 24));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_path_destroy(mouth);
}

// The moustache: two lobes that curl up at the ends.
void BigSantaMoustache(cairo_t* cr) {
    const double hx = kBigSantaFaceX, hy = kBigSantaFaceY;
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, hx, hy + 26);
        cairo_curve_to(cr, hx + side * 30, hy + 14, hx + side * 62, hy + 30, hx + side * 78, hy + 18);
        cairo_curve_to(cr, hx + side * 86, hy + 12, hx + side * 84, hy + 2, hx + side * 76, hy + 4);
        cairo_curve_to(cr, hx + side * 84, hy + 10, hx + side * 78, hy + 40, hx + side * 52, hy + 52);
        cairo_curve_to(cr, hx + side * 30, hy + 60, hx + side * 8, hy + 52, hx, hy + 40);
        cairo_close_path(cr);
        FillOutline(cr,
                    RadialPattern(hx + side * 30, hy + 20, 70, {{0.0, Col(255, 255, 255)}, {1.0, Col(215, 225, 242)}}),
                    kSnowOutline, 3);
    }
}

// Rosy cheeks, eyes looking down at the present, bushy brows and the nose.
void BigSantaFeatures(cairo_t* cr) {
    const double hx = kBigSantaFaceX, hy = kBigSantaFaceY;
    for (double side : {-1.0, 1.0}) {
        Circle(cr, hx + side * 40, hy + 10, 20);
        UseSource(cr, RadialPattern(hx + side * 40, hy + 10, 20,
                                    {{0.0, Col(240, 120, 115), 0.7}, {1.0, Col(240, 120, 115), 0.0}}));
        cairo_fill(cr);
    }
    for (double side : {-1.0, 1.0}) {
        double ex = hx + side * 26, ey = hy - 16;
        Ellipse(cr, ex, ey, 12, 14);
        FillOutline(cr, Col(255, 255, 255), Col(90, 50, 50), 2.5);
        Circle(cr, ex - 4, ey + 4, 7.5);
        SetColour(cr, Col(50, 90, 160));
        cairo_fill(cr);
        Circle(cr, ex - 4.5, ey + 5, 4);
        SetColour(cr, Col(20, 20, 36));
        cairo_fill(cr);
        Circle(cr, ex - 1.5, ey + 1.5, 2.2);
        SetColour(cr, Col(255, 255, 255));
        cairo_fill(cr);
        // Lower lid pushed up by the grin.
        cairo_move_to(cr, ex - 14, ey + 10);
        cairo_curve_to(cr, ex - 6, ey + 4, ex + 6, ey + 4, ex + 14, ey + 10);
        cairo_line_to(cr, ex + 14, ey + 18);
        cairo_line_to(cr, ex - 14, ey + 18);
        cairo_close_path(cr);
        SetColour(cr, Mix(kSkin, Col(240, 150, 130), 0.35));
        cairo_fill(cr);
        cairo_move_to(cr, ex - 13, ey + 10);
        cairo_curve_to(cr, ex - 6, ey + 4.5, ex + 6, ey + 4.5, ex + 13, ey + 10);
        SetColour(cr, kSkinOutline);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Brow.
        cairo_move_to(cr, ex - side * 12, ey - 27);
        cairo_curve_to(cr, ex - side * 4, ey - 35, ex + side * 12, ey - 33, ex + side * 21, ey - 20);
        OutlinedStroke(cr, kSnow, kSnowOutline, 11, 2);
        // Laugh lines.
        cairo_move_to(cr, ex + side * 16, ey - 6);
        cairo_line_to(cr, ex + side * 22, ey - 8);
        cairo_move_to(cr, ex + side * 16, ey + 2);
        cairo_line_to(cr, ex + side * 23, ey + 3);
        SetColour(cr, kSkinOutline);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    Circle(cr, hx + 2, hy + 14, 17);
    FillOutline(cr,
                RadialPattern(hx - 5, hy + 7, 22,
                              {{0.0, Col(255, 190, 175)}, {0.6, Col(240, 130, 120)}, {1.0, Col(215, 95, 90)}}),
                Col(165, 70, 70), 2.5);
}

// The cap with its fur band, flopping to the right into the pom-pom.
void BigSantaCap(cairo_t* cr) {
    const double hx = kBigSantaFaceX, hy = kBigSantaFaceY;
    cairo_move_to(cr, hx - 76, hy - 54);
    cairo_curve_to(cr, hx - 84, hy - 120, hx - 36, hy - 160, hx + 22, hy - 162);
    cairo_curve_to(cr, hx + 90, hy - 164, hx + 140, hy - 120, hx + 150, hy - 36);
    cairo_curve_to(cr, hx + 130, hy - 70, hx + 110, hy - 86, hx + 80, hy - 66);
    cairo_line_to(cr, hx + 80, hy - 54);
    cairo_close_path(cr);
    FillOutline(cr, RadialPattern(hx - 30, hy - 130, 170, {{0.0, Col(242, 90, 90)}, {0.45, kRed}, {1.0, kDarkRed}}),
                kRedOutline, 4);
    cairo_move_to(cr, hx + 50, hy - 150);
    cairo_curve_to(cr, hx + 90, hy - 130, hx + 110, hy - 100, hx + 116, hy - 74);
    SetColour(cr, kDarkRed, 0.7);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Fur band: bumpy edges read as fur.
    std::vector<Blob> band;
    for (int i = 0; i <= 12; ++i) {
        double t = i / 12.0;
        double x = hx - 86 + t * 176;
        double y = hy - 58 - 10 * std::sin(t * kPi);
        band.push_back({x, y, 18.0 + 2.0 * ((i * 7) % 3)});
    }
    OutlinedBlobs(cr, band,
                  LinearPattern(0, hy - 88, 0, hy - 36, {{0.0, Col(255, 255, 255)}, {0.5, kSnow}, {1.0, kSnowShadow}}),
                  kSnowOutline, 3);
    const std::vector<Blob> pom = {{hx + 152, hy - 30, 22}, {hx + 136, hy - 22, 12}, {hx + 168, hy - 22, 12},
                                   {hx + 160, hy - 46, 12}, {hx + 142, hy - 44, 12}, {hx + 154, hy - 12, 12}};
    OutlinedBlobs(cr, pom,
                  RadialPattern(hx + 142, hy - 44, 44, {{0.0, Col(255, 255, 255)}, {0.5, kSnow}, {1.0, kSnowShadow}}),
                  kSnowOutline, 3);
}

// The big Santa on the right of the title: grinning, leaning toward the
// present with one mittened hand out.
void DrawBigSanta(cairo_t* cr) {
    BigSantaLegs(cr);
    BigSantaFarArm(cr);
    BigSantaCoat(cr);
    BigSantaNearArm(cr);
    BigSantaHair(cr);
    BigSantaFace(cr);
    BigSantaBeard(cr);
    BigSantaGrin(cr);
    BigSantaMoustache(cr);
    BigSantaFeatures(cr);
    BigSantaCap(cr);
}

void DrawBackgroundFlakes(cairo_t* cr, Rng& rng) {
    // Keep the menu area and the title lettering clear.
    auto blocked = [](double x, double y) {
        if (x > 10 && x < 450 && y > 140 && y < 330) return true;
        if (x < 480 && y < 150) return true;
        return false;
    };
    for (int i = 0; i < 90; ++i) {
        double x = Range(rng, 5, 795), y = Range(rng, 5, 550);
        if (blocked(x, y)) continue;
        Circle(cr, x, y, Range(rng, 0.6, 1.6));
        SetColour(cr, Col(230, 230, 255), Range(rng, 0.4, 0.9));
        cairo_fill(cr);
    }
    for (int i = 0; i < 40; ++i) {
        double x = Range(rng, 10, 790), y = Range(rng, 10, 545);
        if (blocked(x, y)) continue;
        double r = Range(rng, 4, 11);
        SnowflakePath(cr, x, y, r, Range(rng, 0, kPi), r > 6);
        SetColour(cr, Mix(kIceLight, kSnow, 0.5), Range(rng, 0.35, 0.7));
        cairo_set_line_width(cr, r > 7 ? 1.6 : 1.1);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 14; ++i) {
        double x = Range(rng, 10, 790), y = Range(rng, 10, 545);
        if (blocked(x, y)) continue;
        double r = Range(rng, 5, 10);
        TwinklePath(cr, x, y, r, r * 0.1, -kPi / 2);
        SetColour(cr, Col(255, 245, 200), 0.85);
        cairo_fill(cr);
    }
}

bool MakeTitle(const std::string& dir) {
    Canvas c = NewCanvas(800, 600);
    cairo_t* cr = c.cr;
    Rng rng{0x7171eu};

    cairo_rectangle(cr, 0, 0, 800, 600);
    UseSource(
        cr, LinearPattern(
                0, 0, 0, 560,
                {{0.0, Col(14, 22, 78)}, {0.45, Col(52, 34, 120)}, {0.8, Col(82, 40, 128)}, {1.0, Col(56, 36, 112)}}));
    cairo_fill(cr);
    // Light behind Santa, a little shade behind the menu.
    cairo_rectangle(cr, 0, 0, 800, 600);
    UseSource(cr, RadialPattern(630, 260, 330, {{0.0, Col(120, 110, 220), 0.45}, {1.0, Col(120, 110, 220), 0.0}}));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 225, 236);
    cairo_scale(cr, 1.0, 0.5);
    cairo_rectangle(cr, -300, -300, 600, 600);
    UseSource(cr,
              RadialPattern(0, 0, 260,
                            {{0.0, Col(10, 10, 40), 0.35}, {0.7, Col(10, 10, 40), 0.15}, {1.0, Col(10, 10, 40), 0.0}}));
    cairo_fill(cr);
    cairo_restore(cr);
    DrawBackgroundFlakes(cr, rng);

    // Snow drifts along the bottom, under Santa and the present.
    HillPath(cr, 560, {{120, 34, 200}, {420, 18, 150}, {650, 30, 220}}, 600);
    UseSource(cr, LinearPattern(0, 520, 0, 560, {{0.0, kSnow}, {1.0, kSnowShadow}}));
    cairo_fill(cr);

    DrawBigSanta(cr);
    DrawPresent(cr);
    // Near drift over boots and box bottom.
    HillPath(cr, 566, {{60, 22, 150}, {300, 10, 120}, {560, 26, 140}, {760, 18, 110}}, 600);
    UseSource(cr, LinearPattern(0, 536, 0, 566, {{0.0, Col(252, 254, 255)}, {1.0, Col(200, 215, 240)}}));
    cairo_fill_preserve(cr);
    SetColour(cr, kSnowOutline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    // Name lettering, top left, with snow on the letters.
    const double nameSize = 112;
    const GoldStyle nameStyle{3.0, 5.0, 6.0, Col(60, 30, 60)};
    DrawGoldText(cr, "Yulehop", 34, 128, nameSize, nameStyle);
    SelectLetterFont(cr, nameSize);
    cairo_push_group(cr);
    // Snow is the lettering moved up, minus the lettering with its outline:
    // what is left lies only on edges that face the sky.
    cairo_move_to(cr, 34, 128 - 9);
    cairo_text_path(cr, "Yulehop");
    cairo_set_line_width(cr, 5);
    SetColour(cr, kSnowOutline);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 34, 128 - 10);
    cairo_text_path(cr, "Yulehop");
    cairo_set_line_width(cr, 2.6);
    UseSource(cr, LinearPattern(0, 20, 0, 60, {{0.0, Col(255, 255, 255)}, {1.0, kSnowShadow}}));
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_move_to(cr, 34, 128);
    cairo_text_path(cr, "Yulehop");
    cairo_set_line_width(cr, 6);
    SetColour(cr, Col(0, 0, 0));
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    // Only the tops of the letters carry snow, not the ledges of the feet.
    cairo_rectangle(cr, 0, 0, 800, 92);
    cairo_fill(cr);

    // Credits strip.
    cairo_rectangle(cr, 0, 562, 800, 38);
    UseSource(cr, LinearPattern(0, 562, 0, 600, {{0.0, Col(24, 18, 52)}, {1.0, Col(10, 8, 28)}}));
    cairo_fill(cr);
    cairo_move_to(cr, 0, 562);
    cairo_line_to(cr, 800, 562);
    SetColour(cr, kGoldDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const char* credits[2] = {"Yulehop  \u00b7  ein Weihnachts-Jump'n'Run",
                              "Grafik, Musik und Code: das Yulehop-Team  \u00b7  2026"};
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    for (int i = 0; i < 2; ++i) {
        cairo_text_extents_t te;
        cairo_text_extents(cr, credits[i], &te);
        cairo_move_to(cr, 400 - te.width / 2 - te.x_bearing, 577 + 16 * i);
        SetColour(cr, i == 0 ? Col(230, 215, 160) : Col(200, 195, 230));
        cairo_show_text(cr, credits[i]);
    }

    bool ok = SaveOpaque(c, dir + "/title.jpg");
    FreeCanvas(c);
    return ok;
}

// ---------------------------------------------------------------------------
// Level panel: a dark, warm parchment between two golden rods. The story
// text is near-white, so the sheet stays deep in tone everywhere the text
// can fall (x 6..560, y 50..370).

void DrawRod(cairo_t* cr, double cy) {
    const double half = 7.0;
    // Paper rolled round the rod peeks out above and below it.
    RoundRect(cr, 6, cy - half - 3, 6 + 588, cy - half - 3 + (2 * half + 6), half + 3);
    FillOutline(cr, LinearPattern(0, cy - half - 3, 0, cy + half + 3,
                           {{0.0, Col(150, 92, 52)}, {0.5, Col(120, 66, 38)}, {1.0, Col(80, 40, 24)}}),
                Col(55, 28, 16), 1.2);
    cairo_rectangle(cr, 14, cy - half, 572, 2 * half);
    FillOutline(
        cr,
        LinearPattern(
            0, cy - half, 0, cy + half,
            {{0.0, kGoldDark}, {0.22, kGoldLight}, {0.45, kGold}, {0.8, Col(190, 130, 30)}, {1.0, Col(140, 85, 15)}}),
        kGoldOutline, 1.2);
    for (double side : {-1.0, 1.0}) {
        double x = 300 + side * 291;
        // Collar between rod and knob.
        RoundRect(cr, x - side * 10 - 2.5, cy - half - 2.5, x - side * 10 - 2.5 + 5, cy - half - 2.5 + (2 * half + 5),
                  2);
        FillOutline(
            cr, LinearPattern(0, cy - half - 2, 0, cy + half + 2, {{0.0, kGoldLight}, {0.5, kGold}, {1.0, kGoldDark}}),
            kGoldOutline, 1.0);
        Ellipse(cr, x, cy, 8.2, 9.5);
        FillOutline(
            cr, RadialPattern(x - 3, cy - 4, 12, {{0.0, Col(255, 252, 220)}, {0.35, kGold}, {1.0, Col(150, 90, 15)}}),
            kGoldOutline, 1.2);
    }
}

bool MakePanel(const std::string& dir) {
    Canvas c = NewCanvas(600, 400);
    cairo_t* cr = c.cr;
    Rng rng{0x9a9e4u};
    const double top = 16, bottom = 384, left = 4, right = 596;

    // Slightly uneven side edges, as cut by hand.
    cairo_move_to(cr, left, top);
    for (double y = top + 8; y < bottom; y += 8) cairo_line_to(cr, left + Range(rng, -1.0, 1.6), y);
    cairo_line_to(cr, left, bottom);
    cairo_line_to(cr, right, bottom);
    for (double y = bottom - 8; y > top; y -= 8) cairo_line_to(cr, right + Range(rng, -1.6, 1.0), y);
    cairo_line_to(cr, right, top);
    cairo_close_path(cr);
    cairo_path_t* sheet = cairo_copy_path(cr);
    UseSource(
        cr, RadialPattern(300, 200, 340, {{0.0, Col(126, 78, 40)}, {0.75, Col(114, 68, 36)}, {1.0, Col(92, 52, 28)}}));
    cairo_fill(cr);

    cairo_save(cr);
    cairo_append_path(cr, sheet);
    cairo_clip(cr);
    // Light from the upper left.
    cairo_rectangle(cr, 0, 0, 600, 400);
    UseSource(cr, RadialPattern(90, 60, 420, {{0.0, Col(200, 140, 80), 0.14}, {1.0, Col(200, 140, 80), 0.0}}));
    cairo_fill(cr);
    // Blotches and flecks make it read as old parchment.
    for (int i = 0; i < 110; ++i) {
        double x = Range(rng, 0, 600), y = Range(rng, 0, 400), r = Range(rng, 10, 50);
        bool light = Uniform(rng) < 0.5;
        Rgb col = light ? Col(175, 118, 62) : Col(60, 30, 14);
        Ellipse(cr, x, y, r, r * Range(rng, 0.5, 1.0), Range(rng, 0, kPi));
        UseSource(cr, RadialPattern(x, y, r, {{0.0, col, light ? 0.16 : 0.16}, {1.0, col, 0.0}}));
        cairo_fill(cr);
    }
    for (int i = 0; i < 700; ++i) {
        double x = Range(rng, 0, 600), y = Range(rng, 0, 400);
        Circle(cr, x, y, Range(rng, 0.4, 1.1));
        bool light = Uniform(rng) < 0.4;
        SetColour(cr, light ? Col(215, 160, 100) : Col(50, 22, 10), 0.22);
        cairo_fill(cr);
    }
    // Darkened, slightly burnt rim.
    cairo_append_path(cr, sheet);
    SetColour(cr, Col(55, 26, 12), 0.6);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_append_path(cr, sheet);
    SetColour(cr, Col(55, 26, 12), 0.3);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    // Shade where the sheet curls round the rods.
    cairo_rectangle(cr, 0, top, 600, 16);
    UseSource(cr,
              LinearPattern(0, top, 0, top + 16,
                            {{0.0, Col(60, 25, 10), 0.6}, {0.6, Col(60, 25, 10), 0.1}, {1.0, Col(60, 25, 10), 0.0}}));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, bottom - 16, 600, 16);
    UseSource(cr,
              LinearPattern(0, bottom, 0, bottom - 16,
                            {{0.0, Col(60, 25, 10), 0.6}, {0.6, Col(60, 25, 10), 0.1}, {1.0, Col(60, 25, 10), 0.0}}));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, sheet);
    SetColour(cr, Col(48, 22, 12));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_path_destroy(sheet);

    // Ruled lines above and below the text, each with a small star.
    for (double y : {41.0, 361.0}) {
        for (double off : {-2.0, 2.0}) {
            cairo_move_to(cr, 52, y + off);
            cairo_line_to(cr, 284, y + off);
            cairo_move_to(cr, 316, y + off);
            cairo_line_to(cr, 548, y + off);
        }
        SetColour(cr, Col(205, 150, 55), 0.75);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        TwinklePath(cr, 300, y, 9, 1.2, -kPi / 2);
        FillOutline(cr, RadialPattern(300, y, 9, {{0.0, kGoldLight}, {1.0, kGold}}), kGoldOutline, 0.8);
    }

    // A sprig of holly in the free corner to the right of the text.
    const Pt holly{574, 40};
    for (double a : {-2.5, -0.5}) {
        cairo_save(cr);
        cairo_translate(cr, holly.x, holly.y);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 4, -5, 10, -6, 14, -3);
        cairo_curve_to(cr, 16, -6, 20, -5, 22, 0);
        cairo_curve_to(cr, 20, 5, 16, 6, 14, 3);
        cairo_curve_to(cr, 10, 6, 4, 5, 0, 0);
        cairo_close_path(cr);
        FillOutline(cr, LinearPattern(0, -6, 0, 6, {{0.0, Col(70, 160, 100)}, {1.0, kFir}}), Col(18, 60, 34), 1.0);
        cairo_move_to(cr, 1, 0);
        cairo_line_to(cr, 19, 0);
        SetColour(cr, Col(20, 80, 45));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    for (const Pt& b : {Pt{-3, -2}, Pt{3, -3}, Pt{0, 3}}) {
        Circle(cr, holly.x + b.x, holly.y + b.y, 3.4);
        FillOutline(cr,
                    RadialPattern(holly.x + b.x - 1, holly.y + b.y - 1, 4, {{0.0, Col(255, 120, 110)}, {1.0, kRed}}),
                    kRedOutline, 0.9);
    }

    DrawRod(cr, top);
    DrawRod(cr, bottom);

    bool ok = SaveKeyed(c, dir + "/panel.png");
    FreeCanvas(c);
    return ok;
}

// ---------------------------------------------------------------------------
// The game's icon: Santa's head on a round night sky with falling snow, for
// the desktop's menus and the window. Drawn on a 256-unit square and scaled;
// the small sizes leave out the snow and get bolder outlines so the head
// still reads at 16 pixels.

void DrawIcon(cairo_t* cr, int size) {
    const double k = size / 256.0;
    const bool small = size < 48;
    const double rim = small ? 9.0 : 5.0;  // outline width in icon units
    cairo_save(cr);
    cairo_scale(cr, k, k);

    Circle(cr, 128, 132, 118);
    FillOutline(cr,
                RadialPattern(128, 90, 170, {{0.0, Col(60, 95, 170)}, {0.7, Col(25, 40, 95)}, {1.0, Col(15, 22, 60)}}),
                Col(10, 14, 40), rim);
    if (!small) {
        Rng rng{0x1c0au};
        for (int i = 0; i < 14; ++i) {
            double a = Range(rng, 0, 2 * kPi), d = Range(rng, 70, 108);
            double x = 128 + std::cos(a) * d, y = 132 + std::sin(a) * d;
            if (y > 190) continue;  // the beard covers the lower half
            SnowflakePath(cr, x, y, Range(rng, 5, 9), Range(rng, 0, kPi), size >= 128);
            SetColour(cr, kSnow, 0.85);
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
        }
    }

    // Beard: a broad cloud that hangs below the face and reaches the rim.
    cairo_move_to(cr, 60, 128);
    cairo_curve_to(cr, 50, 185, 85, 238, 128, 244);
    cairo_curve_to(cr, 171, 238, 206, 185, 196, 128);
    cairo_close_path(cr);
    FillOutline(cr, RadialPattern(118, 150, 110, {{0.0, kSnow}, {0.65, kSnow}, {1.0, kSnowShadow}}), kSnowOutline, rim);

    // Face.
    Ellipse(cr, 128, 132, 52, 46);
    FillOutline(cr, RadialPattern(115, 118, 64, {{0.0, kSkin}, {1.0, kSkinShade}}), kSkinOutline, rim * 0.8);
    for (double x : {96.0, 160.0}) {
        Circle(cr, x, 146, 13);
        SetColour(cr, Col(240, 120, 115), 0.55);
        cairo_fill(cr);
    }
    for (double x : {107.0, 149.0}) {
        Ellipse(cr, x, 128, small ? 8.5 : 6.5, small ? 10.5 : 8.5);
        SetColour(cr, Col(40, 30, 45));
        cairo_fill(cr);
        if (!small) {
            Circle(cr, x + 2.2, 124.5, 2.4);
            SetColour(cr, kSnow);
            cairo_fill(cr);
        }
    }

    // Moustache in two curls round the nose, then the nose.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 128, 160);
        cairo_curve_to(cr, 128 + side * 14, 148, 128 + side * 38, 148, 128 + side * 50, 164);
        cairo_curve_to(cr, 128 + side * 40, 178, 128 + side * 16, 176, 128, 166);
        cairo_close_path(cr);
        FillOutline(cr, LinearPattern(0, 148, 0, 178, {{0.0, kSnow}, {1.0, kSnowShadow}}), kSnowOutline, rim * 0.7);
    }
    Ellipse(cr, 128, 150, 14, 12);
    FillOutline(cr, RadialPattern(123, 145, 16, {{0.0, Col(255, 175, 160)}, {1.0, Col(225, 110, 100)}}),
                Col(170, 70, 65), rim * 0.7);

    // Cap: the crown over the brow, its tip flopping to the right and down
    // to the pom-pom beside the face.
    cairo_move_to(cr, 62, 104);
    cairo_curve_to(cr, 60, 50, 110, 14, 160, 22);
    cairo_curve_to(cr, 200, 28, 226, 60, 228, 118);
    cairo_line_to(cr, 206, 122);
    cairo_curve_to(cr, 200, 90, 190, 72, 180, 66);
    cairo_curve_to(cr, 188, 80, 194, 92, 194, 104);
    cairo_close_path(cr);
    FillOutline(cr, RadialPattern(110, 40, 150, {{0.0, kRedLight}, {0.5, kRed}, {1.0, kDarkRed}}), kRedOutline, rim);
    RoundRect(cr, 50, 90, 50 + 156, 90 + 34, 17);
    FillOutline(cr, LinearPattern(0, 90, 0, 124, {{0.0, kSnow}, {1.0, kSnowShadow}}), kSnowOutline, rim);
    Circle(cr, 220, 128, 24);
    FillOutline(cr, RadialPattern(212, 120, 30, {{0.0, kSnow}, {1.0, kSnowShadow}}), kSnowOutline, rim);

    cairo_restore(cr);
}

bool MakeIcons(const std::string& dir) {
    bool ok = true;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        Canvas c = NewCanvas(size, size);
        DrawIcon(c.cr, size);
        cairo_surface_flush(c.surface);
        std::string path = dir + "/icon_" + std::to_string(size) + ".png";
        bool written = cairo_surface_write_to_png(c.surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
        std::printf("%s %s\n", written ? "wrote" : "FAILED", path.c_str());
        ok &= written;
        FreeCanvas(c);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    bool ok = MakeSheet(dir);
    ok &= MakeClouds(dir);
    ok &= MakeBackdrop(dir);
    ok &= MakeTitle(dir);
    ok &= MakeMenuItems(dir);
    ok &= MakePanel(dir);
    ok &= MakeIcons(dir);
    return ok ? 0 : 1;
}
