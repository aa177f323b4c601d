/*
 * Writes a 16-bit RGB565 picture to a file as an 8-bit RGB PNG, one row at a time, widening each
 * channel on the way. It returns false when the file cannot be opened, libpng fails, or the file
 * fails to close.
 */
#include "platform/screenshot.h"

#include "files/file_calls.h"

#include <cstdio>
#include <png.h>
#include <vector>

bool SaveScreenPng(const std::string& path, const uint16_t* pixels, int width, int height) {
    FILE* file = OpenFileStream(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> row(size_t(width) * 3);
    // On a libpng error, libpng jumps back to this setjmp. This one branch therefore releases the
    // writer and the file both for a failed setup and for a failed write.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint16_t p = pixels[size_t(y) * width + x];
            int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
            // The top bits are repeated into the low ones so that full scale stays full: red 31
            // becomes 248 | 7 = 255, red 16 becomes 128 | 4 = 132, and 0 stays 0.
            row[size_t(x) * 3] = uint8_t((r << 3) | (r >> 2));
            row[size_t(x) * 3 + 1] = uint8_t((g << 2) | (g >> 4));
            row[size_t(x) * 3 + 2] = uint8_t((b << 3) | (b >> 2));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}
