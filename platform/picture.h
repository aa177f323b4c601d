// Picture files in memory (PNG, JPEG, BMP) decoded to 8-bit RGB.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3
};

enum PictureKind { kPictureUnknown, kPicturePng, kPictureJpeg, kPictureBmp };

PictureKind RecognisePicture(const uint8_t* data, size_t length);
// Fills picture and returns true, or returns false with a reason in error.
bool DecodePicture(const uint8_t* data, size_t length, Picture& picture, std::string& error);

// A PNG with its transparency kept, for pictures drawn over something else
// than the game's screen (the window icon).
struct AlphaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
};
bool DecodePngWithAlpha(const uint8_t* data, size_t length, AlphaPicture& picture, std::string& error);
