/*
 * Implements the shared colour arithmetic and cairo helpers that every tile routine calls. Colours
 * are plain doubles, mixed and scaled with no clamping. Gradients are built as cairo patterns with
 * their stops, made the current source, and their reference released at once. Painting helpers set
 * the colour and then fill or stroke the current path, so callers build a path first; FillKeep
 * comes before a Stroke when an outline follows. The shape helpers add closed sub-paths to that
 * path.
 */
#include "drawing_kit.h"

// Straight interpolation per channel: t = 0 gives a and t = 1 gives b. t is not clamped, so values
// outside 0 to 1 extrapolate.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Shade(Rgb c, double f) {
    return {c.r * f, c.g * f, c.b * f};
}
Rgb Lighten(Rgb c, double t) {
    return Mix(c, kWhite, t);
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void AddStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.colour.r, s.colour.g, s.colour.b, s.alpha);
}

cairo_pattern_t* LinearPattern(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(p, stops);
    return p;
}

cairo_pattern_t* RadialPattern(double fx, double fy, double r0, double cx, double cy, double r1,
                               std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, r0, cx, cy, r1);
    AddStops(p, stops);
    return p;
}

cairo_pattern_t* RadialPattern(double x, double y, double r, std::initializer_list<Stop> stops) {
    return RadialPattern(x, y, 0.0, x, y, r, stops);
}

void UseSource(cairo_t* cr, cairo_pattern_t* p) {
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void Linear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    UseSource(cr, LinearPattern(x0, y0, x1, y1, stops));
}

void Radial(cairo_t* cr, double fx, double fy, double r0, double cx, double cy, double r1,
            std::initializer_list<Stop> stops) {
    UseSource(cr, RadialPattern(fx, fy, r0, cx, cy, r1, stops));
}

// The line width stays set on the context after this call.
void Stroke(cairo_t* cr, Rgb c, double width, double alpha) {
    SetColour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}
void Fill(cairo_t* cr, Rgb c, double alpha) {
    SetColour(cr, c, alpha);
    cairo_fill(cr);
}
void FillKeep(cairo_t* cr, Rgb c, double alpha) {
    SetColour(cr, c, alpha);
    cairo_fill_preserve(cr);
}

void FillOutline(cairo_t* cr, cairo_pattern_t* fill, Rgb line, double width) {
    UseSource(cr, fill);
    cairo_fill_preserve(cr);
    Stroke(cr, line, width);
}

void FillOutline(cairo_t* cr, Rgb fill, Rgb line, double width) {
    FillKeep(cr, fill);
    Stroke(cr, line, width);
}

// Scales a unit circle between save and restore. Cairo stores path points in device space, so the
// ellipse keeps its shape after restore while later strokes use the unscaled line width.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// new_sub_path stops cairo from drawing a line from the previous current point to the start of the
// arc.
void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, kTau);
    cairo_close_path(cr);
}

// Traced clockwise from the end of the top-left corner. A radius of 0 skips that corner's arc and
// leaves a square corner. Radii are not checked against the side lengths.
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
