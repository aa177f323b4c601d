// The drawing kit of every picture in the game: the palette the sprites and
// the tiles share, so they sit together on screen, and the cairo steps the
// artists take again and again (colours, gradients, outlines, round shapes).
#pragma once
#include <cairo.h>

#include <initializer_list>

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;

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
constexpr Rgb kWhite = Col(255, 255, 255);

// t of the way from a to b.
Rgb Mix(Rgb a, Rgb b, double t);
// Every channel times f: the side turned from the light.
Rgb Shade(Rgb c, double f = 0.65);
// t of the way to white.
Rgb Lighten(Rgb c, double t = 0.3);
void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

struct Stop {
    double at;
    Rgb colour;
    double alpha = 1.0;
};
void AddStops(cairo_pattern_t* p, std::initializer_list<Stop> stops);
cairo_pattern_t* LinearPattern(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
// From the circle (fx, fy, r0) out to the circle (cx, cy, r1).
cairo_pattern_t* RadialPattern(double fx, double fy, double r0, double cx, double cy, double r1,
                               std::initializer_list<Stop> stops);
// From the point (x, y) out to radius r.
cairo_pattern_t* RadialPattern(double x, double y, double r, std::initializer_list<Stop> stops);
// Makes the pattern the source and lets go of it: cairo keeps its own reference.
void UseSource(cairo_t* cr, cairo_pattern_t* p);
// The gradient patterns made and used as the source at once.
void Linear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
void Radial(cairo_t* cr, double fx, double fy, double r0, double cx, double cy, double r1,
            std::initializer_list<Stop> stops);

// Each consumes the current path, but FillKeep, which keeps it for an outline.
void Stroke(cairo_t* cr, Rgb c, double width, double alpha = 1.0);
void Fill(cairo_t* cr, Rgb c, double alpha = 1.0);
void FillKeep(cairo_t* cr, Rgb c, double alpha = 1.0);
// Fills the current path and strokes its outline on top.
void FillOutline(cairo_t* cr, cairo_pattern_t* fill, Rgb line, double width);
void FillOutline(cairo_t* cr, Rgb fill, Rgb line, double width);

// Closed shapes, each a sub-path of its own added to the current path.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0.0);
void Circle(cairo_t* cr, double cx, double cy, double r);
// A rectangle from (x0, y0) to (x1, y1) with its own radius per corner
// (top-left, top-right, bottom-right, bottom-left).
void RoundRect4(cairo_t* cr, double x0, double y0, double x1, double y1, double tl, double tr, double br, double bl);
void RoundRect(cairo_t* cr, double x0, double y0, double x1, double y1, double r);
