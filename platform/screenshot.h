// Saves a 16-bit screen picture as an 8-bit RGB PNG.
#pragma once
#include <cstdint>
#include <string>

bool SaveScreenPng(const std::string& path, const uint16_t* pixels, int width, int height);
