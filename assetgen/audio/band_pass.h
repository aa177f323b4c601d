// Two-pole resonant band-pass (RBJ cookbook, constant peak gain), shared by
// the sample and the music synthesisers for noise and sleigh-bell colour.
#pragma once
#include <algorithm>
#include <cmath>

struct BandPass {
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// The centre is held below 0.45 of the rate so that a high centre at a low
// rate still gives a stable filter.
inline BandPass MakeBandPass(double rate, double centre, double q) {
    constexpr double kTwoPi = 6.283185307179586476925;
    double w = kTwoPi * std::min(centre, 0.45 * rate) / rate;
    double alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    BandPass bp;
    bp.b0 = alpha / a0;
    bp.b2 = -alpha / a0;
    bp.a1 = -2.0 * std::cos(w) / a0;
    bp.a2 = (1.0 - alpha) / a0;
    return bp;
}

inline double Filter(BandPass& bp, double x) {
    double y = bp.b0 * x + bp.b2 * bp.x2 - bp.a1 * bp.y1 - bp.a2 * bp.y2;
    bp.x2 = bp.x1;
    bp.x1 = x;
    bp.y2 = bp.y1;
    bp.y1 = y;
    return y;
}
