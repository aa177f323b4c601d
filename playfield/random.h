// The world's own random numbers: clouds, sparkles, bursts and snow draw from
// them in a fixed order, so a world seeded alike plays and looks alike.
#pragma once
#include <cstdint>

struct RandomState {
    uint64_t state = 0x9E3779B97F4A7C15ull;
};

RandomState SeededRandom(uint64_t seed);
// Uniform integer from 0 to n inclusive; 0 for n <= 0.
int Random(RandomState& random, int n);
