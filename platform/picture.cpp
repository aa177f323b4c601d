/*
 * Decodes PNG, JPEG and uncompressed BMP bytes held in memory into 8-bit RGB pixels, row after row
 * with the top row first, or into RGBA for PNG with its alpha. DecodePicture picks the decoder
 * from the first bytes alone, not from any file name. Each decoder checks the picture's size
 * against one cap before it allocates, and reports failure by returning false with a message in
 * error. libpng and libjpeg report their errors by jumping back to a setjmp point in the decoder,
 * which frees the library's state before it returns.
 */
#include "picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <png.h>

namespace {

// Caps each edge, which caps the largest buffer at 16384 x 16384 x 4 = 1,073,741,824 bytes and
// keeps width times channels well inside an int.
constexpr int kMaxPictureEdge = 16384;

bool SizeIsSane(long width, long height) {
    return width > 0 && height > 0 && width <= kMaxPictureEdge && height <= kMaxPictureEdge;
}

// ---- PNG -----------------------------------------------------------------

struct PngSource {
    const uint8_t* data;
    size_t length;
    size_t offset;
};

// libpng's read callback. The test subtracts offset from length instead of adding count to offset,
// so a huge count cannot wrap it, and png_error never returns here.
void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->length - source->offset) png_error(png, "picture data ends early");
    std::memcpy(out, source->data + source->offset, count);
    source->offset += count;
}

// The string is the caller's error, handed to png_create_read_struct. libpng requires that its
// error handler not return, so it jumps back to the setjmp in DecodePngChannels.
void PngErrorToString(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = std::string("PNG: ") + message;
    png_longjmp(png, 1);
}

// Warnings are dropped, so a picture with odd chunks that still decodes is loaded.
void PngWarningIgnored(png_structp, png_const_charp) {}

// channels 3 gives 8-bit RGB with any alpha dropped; 4 gives RGBA, opaque
// where the file has no alpha.
bool DecodePngChannels(const uint8_t* data, size_t length, int channels, int& outWidth, int& outHeight,
                       std::vector<uint8_t>& pixels, std::string& error) {
    PngSource source{data, length, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, PngErrorToString, PngWarningIgnored);
    if (!png) {
        error = "PNG: out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    // setjmp returns nonzero only when PngErrorToString jumps back. error then already holds
    // libpng's message, and the generic one covers a failed info struct.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (error.empty()) error = "PNG: cannot decode";
        return false;
    }
    png_set_read_fn(png, &source, ReadPngBytes);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    // png_error jumps to the branch above, so a picture of a bad size never reaches the allocation
    // below.
    if (!SizeIsSane(long(width), long(height))) png_error(png, "picture size out of range");
    int colourType = png_get_color_type(png, info);
    // Every variant ends as 8-bit RGB: palettes and grey expanded, 16-bit
    // channels reduced, alpha (and any transparency chunk) dropped or kept.
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    png_set_strip_16(png);
    if (channels == 4) {
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
        // The filler is added only where a pixel has no alpha, so files with alpha, or with tRNS
        // turned into alpha, keep their own.
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    } else {
        png_set_strip_alpha(png);
    }
    // Without this, png_read_image would not assemble interlaced files into whole rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Confirms the transforms give exactly channels bytes a pixel before libpng writes into rows,
    // which are sized on that assumption.
    if (png_get_rowbytes(png, info) != size_t(width) * channels) png_error(png, "unexpected row layout");
    outWidth = int(width);
    outHeight = int(height);
    pixels.assign(size_t(width) * height * channels, 0);
    rows.resize(height);
    // Each row pointer points into pixels, so libpng writes straight into the result with no copy.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = &pixels[size_t(y) * width * channels];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool DecodePng(const uint8_t* data, size_t length, Picture& picture, std::string& error) {
    return DecodePngChannels(data, length, 3, picture.width, picture.height, picture.rgb, error);
}

// ---- JPEG ----------------------------------------------------------------

struct JpegErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg's standard error_exit ends the process. This one keeps the formatted message and jumps
// back to DecodeJpeg; the cast works because base is the manager's first member.
void JpegErrorExit(j_common_ptr cinfo) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

// Silences libjpeg's warnings and trace messages.
void JpegQuiet(j_common_ptr, int) {}

bool DecodeJpeg(const uint8_t* data, size_t length, Picture& picture, std::string& error) {
    jpeg_decompress_struct cinfo;
    JpegErrorManager manager;
    cinfo.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = JpegErrorExit;
    manager.base.emit_message = JpegQuiet;
    manager.message[0] = 0;
    // Runs again when JpegErrorExit jumps, and returns libjpeg's own message.
    if (setjmp(manager.jump)) {
        jpeg_destroy_decompress(&cinfo);
        error = std::string("JPEG: ") + manager.message;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(length));
    jpeg_read_header(&cinfo, TRUE);
    // Must be set after the header and before jpeg_start_decompress. The output_components check
    // below turns away anything that still does not come out as three channels.
    cinfo.out_color_space = JCS_RGB;  // grey pictures come out as RGB too
    jpeg_start_decompress(&cinfo);
    if (!SizeIsSane(long(cinfo.output_width), long(cinfo.output_height)) || cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        error = "JPEG: unsupported size or colour layout";
        return false;
    }
    picture.width = int(cinfo.output_width);
    picture.height = int(cinfo.output_height);
    picture.rgb.assign(size_t(picture.width) * picture.height * 3, 0);
    // Each call writes one scanline into its place in rgb and advances output_scanline.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = &picture.rgb[size_t(cinfo.output_scanline) * picture.width * 3];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// ---- BMP -----------------------------------------------------------------

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
// Little-endian reads, BMP's byte order. Le32 shifts the top byte as uint32_t so it cannot
// overflow an int.
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

bool DecodeBmp(const uint8_t* data, size_t length, Picture& picture, std::string& error) {
    // 54 bytes are the 14-byte file header plus a 40-byte info header. Every fixed offset read
    // below, up to the palette count at 46, falls inside them.
    if (length < 54) {
        error = "BMP: header ends early";
        return false;
    }
    uint32_t pixelOffset = Le32(data + 10);
    uint32_t headerSize = Le32(data + 14);
    int32_t width = int32_t(Le32(data + 18));
    int32_t rawHeight = int32_t(Le32(data + 22));
    uint16_t bits = Le16(data + 28);
    uint32_t compression = Le32(data + 30);
    uint32_t paletteCount = Le32(data + 46);
    // A negative height stores the rows top first; a positive one stores them bottom first.
    bool topDown = rawHeight < 0;
    long height = topDown ? -long(rawHeight) : long(rawHeight);
    // length is at least 54 here, so length - 14 cannot wrap.
    if (!SizeIsSane(width, height) || headerSize < 40 || headerSize > length - 14) {
        error = "BMP: bad header";
        return false;
    }
    if (compression != 0 || (bits != 8 && bits != 24 && bits != 32)) {
        error = "BMP: only uncompressed 8, 24 and 32-bit pictures are read";
        return false;
    }
    // Rows are padded to 4 bytes: 3 pixels at 24 bits are 9 bytes, rounded up to 12.
    size_t stride = (size_t(width) * bits / 8 + 3) & ~size_t(3);
    // The offset is tested first so that length - pixelOffset cannot wrap.
    if (pixelOffset > length || stride * size_t(height) > length - pixelOffset) {
        error = "BMP: pixel data ends early";
        return false;
    }
    const uint8_t* palette = data + 14 + headerSize;
    if (bits == 8) {
        // A count of 0 means a full palette, and counts above 256 are cut to 256.
        if (paletteCount == 0 || paletteCount > 256) paletteCount = 256;
        if (14 + size_t(headerSize) + paletteCount * 4 > length) {
            error = "BMP: palette ends early";
            return false;
        }
    }
    picture.width = width;
    picture.height = int(height);
    picture.rgb.assign(size_t(width) * height * 3, 0);
    for (long y = 0; y < height; ++y) {
        // For bottom-up files, output row 0 reads the last stored row.
        const uint8_t* row = data + pixelOffset + stride * size_t(topDown ? y : height - 1 - y);
        uint8_t* out = &picture.rgb[size_t(y) * width * 3];
        for (int x = 0; x < width; ++x, out += 3) {
            const uint8_t* bgr;
            if (bits == 8) {
                uint32_t index = row[x];
                // An index past the palette takes entry 0 instead of reading beyond it.
                if (index >= paletteCount) index = 0;
                bgr = palette + index * 4;
            } else {
                // 32-bit pixels are read as blue, green and red, and their fourth byte is ignored.
                bgr = row + size_t(x) * (bits / 8);
            }
            // BMP stores blue, green, red; the pixel is swapped into RGB order.
            out[0] = bgr[2];
            out[1] = bgr[1];
            out[2] = bgr[0];
        }
    }
    return true;
}

}  // namespace

PictureKind RecognisePicture(const uint8_t* data, size_t length) {
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Each length test comes before the bytes it compares, so short input is never read past its
    // end.
    if (length >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return kPicturePng;
    if (length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return kPictureJpeg;
    if (length >= 2 && data[0] == 'B' && data[1] == 'M') return kPictureBmp;
    return kPictureUnknown;
}

bool DecodePicture(const uint8_t* data, size_t length, Picture& picture, std::string& error) {
    // Cleared first, so error is empty after a success.
    error.clear();
    if (!data) {
        error = "no picture data";
        return false;
    }
    switch (RecognisePicture(data, length)) {
        case kPicturePng: return DecodePng(data, length, picture, error);
        case kPictureJpeg: return DecodeJpeg(data, length, picture, error);
        case kPictureBmp: return DecodeBmp(data, length, picture, error);
        case kPictureUnknown: break;
    }
    error = "not a PNG, JPEG or BMP picture";
    return false;
}

bool DecodePngWithAlpha(const uint8_t* data, size_t length, AlphaPicture& picture, std::string& error) {
    error.clear();
    // Only PNG is decoded with alpha here; JPEG and BMP data is turned away as not PNG.
    if (!data || RecognisePicture(data, length) != kPicturePng) {
        error = "not a PNG picture";
        return false;
    }
    return DecodePngChannels(data, length, 4, picture.width, picture.height, picture.rgba, error);
}
