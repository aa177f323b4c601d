/*
 * Builds small encoded pictures in memory for the decoder tests. A PNG goes through libpng, with
 * its write callbacks appending to a byte vector. A JPEG goes through libjpeg's memory
 * destination, and a 24-bit BMP is written byte by byte. Each function takes width, height and
 * packed samples row by row, top row first, and returns the whole file as bytes. MakePng returns
 * an empty vector when libpng reports an error.
 */
#include "picture_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <png.h>

namespace {

// libpng's write callback: the io pointer is the vector given to png_set_write_fn, so each chunk
// libpng produces is appended in the order it is written.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Bytes go straight into the vector, so there is nothing to flush.
void NoFlush(png_structp) {}

}  // namespace

std::vector<uint8_t> MakePng(int width, int height, const std::vector<uint8_t>& rgb, int colourType, int bitDepth) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. The structs are freed and an empty vector is
    // returned, which the tests catch with ASSERT_FALSE(file.empty()).
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, width, height, bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette holds the distinct colours in the order they are first seen. Each pixel is
    // compared against every entry so far, so repeats are skipped; FourByFour gives 16 distinct
    // colours.
    std::vector<png_color> palette;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < width * height; ++i) {
            png_color c{rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]};
            bool known = false;
            for (auto& p : palette) known |= p.red == c.red && p.green == c.green && p.blue == c.blue;
            if (!known) palette.push_back(c);
        }
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    }
    png_write_info(png, info);
    // Samples per pixel by colour type: grey 1, RGB 3, palette 1 (an index), grey+alpha 2, and 4
    // for anything else, meaning RGBA.
    int channels = colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 3 ? 1 : colourType == 4 ? 2 : 4;
    int bytesPerSample = bitDepth == 16 ? 2 : 1;
    // One row of samples, for example 4 wide RGB at 16 bits: 4 * 3 * 2 = 24 bytes.
    std::vector<uint8_t> row(size_t(width) * channels * bytesPerSample);
    for (int y = 0; y < height; ++y) {
        size_t o = 0;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
            std::vector<uint8_t> samples;
            if (colourType == 0) samples = {p[0]};
            if (colourType == 2) samples = {p[0], p[1], p[2]};
            // Alpha is a fixed 128 or 77, so a decoder that keeps the colour exact for RGBA has
            // left alpha out of the colour.
            if (colourType == 4) samples = {p[0], 128};
            if (colourType == 6) samples = {p[0], p[1], p[2], 77};
            if (colourType == 3) {
                // Each colour appears once in the palette, so exactly one index matches.
                for (size_t i = 0; i < palette.size(); ++i)
                    if (palette[i].red == p[0] && palette[i].green == p[1] && palette[i].blue == p[2])
                        samples = {uint8_t(i)};
            }
            for (uint8_t s : samples) {
                row[o++] = s;
                // For example, 200 is written as 0xC8C8.
                if (bytesPerSample == 2) row[o++] = s;  // 16-bit: the same value in both bytes
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Pixels are one grey byte or one RGB triple each, depending on grey. Quality 100 keeps values
// close, but JPEG is still lossy, which is why its tests allow a small tolerance.
std::vector<uint8_t> MakeJpeg(int width, int height, const std::vector<uint8_t>& pixels, bool grey) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The memory destination allocates and grows buffer as it writes. After jpeg_finish_compress,
    // buffer and size hold the file, which is copied out and then released with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    int stride = width * (grey ? 1 : 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row type is non-const; the row is only read.
        JSAMPROW row = const_cast<JSAMPROW>(&pixels[size_t(cinfo.next_scanline) * stride]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return out;
}

// Rows are padded to a multiple of 4 bytes, for example width 5: 15 bytes become 16. The file is a
// 14-byte file header, a 40-byte info header, then the pixels.
std::vector<uint8_t> MakeBmp24(int width, int height, const std::vector<uint8_t>& rgb) {
    int stride = (width * 3 + 3) & ~3;
    uint32_t pixelBytes = uint32_t(stride * height);
    std::vector<uint8_t> out(54 + pixelBytes, 0);
    // Writes a little-endian 32-bit field at a byte offset.
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i)); };
    out[0] = 'B';
    out[1] = 'M';
    // Offsets 2: file size, 10: pixel data start, 14: info header size, 18 and 22: width and
    // height, 26: planes, 28: bits per pixel. Everything else, including compression, stays zero
    // from the fill.
    put32(2, uint32_t(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    out[26] = 1;
    out[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
            // A positive height means bottom-up rows, so source row y goes to file row height - 1
            // - y.
            uint8_t* o = &out[54 + size_t(height - 1 - y) * stride + size_t(x) * 3];
            // BMP stores each pixel as blue, green, red.
            o[0] = p[2];
            o[1] = p[1];
            o[2] = p[0];
        }
    return out;
}
