// Small pictures written in memory, in the formats the decoders must read.
#pragma once
#include <cstdint>
#include <vector>

// PNG of colour type (0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA) and
// bit depth, from RGB pixels (grey takes the red channel; palette builds one).
std::vector<uint8_t> MakePng(int width, int height, const std::vector<uint8_t>& rgb, int colourType, int bitDepth);
std::vector<uint8_t> MakeJpeg(int width, int height, const std::vector<uint8_t>& pixels, bool grey);
std::vector<uint8_t> MakeBmp24(int width, int height, const std::vector<uint8_t>& rgb);
