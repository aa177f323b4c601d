/*
 * Converts a cairo image surface into a packed RGB buffer and writes such a buffer to disk as PNG
 * or JPEG. Both converters flush cairo's pending drawing, then read the surface's 32-bit pixels
 * through ReadPixel. They fill an RgbImage whose rows are tightly packed at width * 3 bytes,
 * unlike the surface rows, which step by the stride. Either writer takes the result, only reading
 * the buffer.
 */
#include "image_io.h"

#include <cstdio>
#include <jpeglib.h>
#include <png.h>

namespace {

// Cairo's ARGB32 format keeps each pixel as one native-endian 32-bit word with alpha in the top
// byte. So the four bytes are copied into a word and split by shifts rather than read in byte
// order. The colour stays premultiplied.
void ReadPixel(const uint8_t* row, int x, int& a, int& r, int& g, int& b) {
    uint32_t p;
    __builtin_memcpy(&p, row + x * 4, 4);
    a = (p >> 24) & 255;
    r = (p >> 16) & 255;
    g = (p >> 8) & 255;
    b = p & 255;
}

}  // namespace

RgbImage KeyedImageFromSurface(cairo_surface_t* surface, double alphaThreshold) {
    cairo_surface_flush(surface);
    RgbImage out;
    out.width = cairo_image_surface_get_width(surface);
    out.height = cairo_image_surface_get_height(surface);
    out.rgb.assign(size_t(out.width) * out.height * 3, 0);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // The threshold becomes an alpha cutoff rounded to nearest: the default 0.45 gives 0.45 * 255
    // + 0.5 = 115.25, so pixels with alpha below 115 keep the zero fill.
    int cut = int(alphaThreshold * 255.0 + 0.5);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = data + size_t(y) * stride;
        for (int x = 0; x < out.width; ++x) {
            int a, r, g, b;
            ReadPixel(row, x, a, r, g, b);
            uint8_t* o = &out.rgb[(size_t(y) * out.width + x) * 3];
            // The a == 0 test keeps the divisions below from seeing zero when alphaThreshold is 0
            // and the cutoff is 0.
            if (a < cut || a == 0) continue;
            // cairo stores premultiplied colour: undo it so the edge keeps its hue.
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
            // Channels are clamped to 8..255, so a kept pixel is never written as the all-zero
            // value left in skipped pixels.
            o[0] = uint8_t(r < 8 ? 8 : (r > 255 ? 255 : r));
            o[1] = uint8_t(g < 8 ? 8 : (g > 255 ? 255 : g));
            o[2] = uint8_t(b < 8 ? 8 : (b > 255 ? 255 : b));
        }
    }
    return out;
}

RgbImage OpaqueImageFromSurface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    RgbImage out;
    out.width = cairo_image_surface_get_width(surface);
    out.height = cairo_image_surface_get_height(surface);
    out.rgb.assign(size_t(out.width) * out.height * 3, 0);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = data + size_t(y) * stride;
        for (int x = 0; x < out.width; ++x) {
            int a, r, g, b;
            ReadPixel(row, x, a, r, g, b);
            uint8_t* o = &out.rgb[(size_t(y) * out.width + x) * 3];
            // Alpha is dropped and the premultiplied channels are copied unchanged, which is the
            // pixel's colour over black: a half-covered white edge comes out mid-grey.
            o[0] = uint8_t(r);
            o[1] = uint8_t(g);
            o[2] = uint8_t(b);
        }
    }
    return out;
}

bool WritePngRgb(const std::string& path, const RgbImage& image) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Any later libpng error longjmps back to this setjmp, which frees both structures, closes the
    // file and returns false.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&image.rgb[size_t(y) * image.width * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The fclose result is returned so that a failed final flush counts as a failed write.
    return std::fclose(f) == 0;
}

bool WriteJpegRgb(const std::string& path, const RgbImage& image, int quality) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // libjpeg's standard error manager ends the process on a fatal error instead of returning
    // here, so this function returns false only when the file cannot be opened or closed.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = image.width;
    cinfo.image_height = image.height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // The TRUE asks libjpeg to keep its quantization tables within baseline JPEG limits.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline by the rows it accepts, which ends the loop
    // after image.height rows.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&image.rgb[size_t(cinfo.next_scanline) * image.width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}
