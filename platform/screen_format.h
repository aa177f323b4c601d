// The game's picture: 800 x 600 pixels of RGB565, whatever size the window has.
#pragma once
#include <cstdint>

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// RGB565 packing as the 16-bit screen sees colours.
constexpr uint16_t Rgb565(int r, int g, int b) {
    return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
