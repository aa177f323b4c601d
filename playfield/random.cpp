#include "playfield/random.h"

#include <cstdint>

namespace {

// splitmix64: small, fast and good enough for snow and sparkles.
uint64_t NextRandom(RandomState& random) {
    uint64_t z = (random.state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

RandomState SeededRandom(uint64_t seed) { return RandomState{seed}; }

int Random(RandomState& random, int n) {
    if (n <= 0) return 0;
    uint64_t range = uint64_t(n) + 1;
    // Reject the top sliver so every value is equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t value;
    do value = NextRandom(random);
    while (value >= limit);
    return int(value % range);
}
