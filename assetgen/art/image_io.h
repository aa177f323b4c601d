// Writing the game's pictures: PNG as plain 8-bit RGB (colour type 2) and
// baseline JPEG, plus the step that turns a cairo drawing into keyed RGB.
#pragma once
#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3, row by row
};

// Pictures drawn with the colour key: black is "nothing here". Pixels whose
// coverage is below alphaThreshold become pure black; every other pixel takes
// its own unblended colour (so anti-aliased edges never fade toward black) and
// is lifted to at least (8, 8, 8) so it survives the 16-bit screen as visible.
RgbImage KeyedImageFromSurface(cairo_surface_t* surface, double alphaThreshold = 0.45);

// Opaque pictures (backdrops): the surface composited over black, as is.
RgbImage OpaqueImageFromSurface(cairo_surface_t* surface);

bool WritePngRgb(const std::string& path, const RgbImage& image);
bool WriteJpegRgb(const std::string& path, const RgbImage& image, int quality = 92);
