/*
 * Tests Random(state, n) for results from 0 to n inclusive, for even spread, for the same sequence
 * from the same seed, and for a copied RandomState continuing exactly like the original.
 */
#include <gtest/gtest.h>

#include <map>

#include "playfield/random.h"

namespace {

TEST(RandomNumbers, StayWithinZeroToNInclusiveAndReachEveryValue) {
    RandomState random = SeededRandom(12345);
    // n of 0 must always yield 0.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random(random, 0), 0);
    std::map<int, int> seen;
    for (int i = 0; i < 30000; ++i) {
        int value = Random(random, 2);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 2);
        seen[value]++;
    }
    ASSERT_EQ(seen.size(), 3u);
    // 30000 draws over three values should give about 10000 each, within 600.
    for (auto& [value, count] : seen) EXPECT_NEAR(count, 10000, 600) << value;
    bool top = false;
    // The upper bound itself must be reachable, so a 0 to 800 range can return 800.
    for (int i = 0; i < 20000 && !top; ++i) top = Random(random, 800) == 800;
    EXPECT_TRUE(top);
}

TEST(RandomNumbers, TheSameSeedGivesTheSameSequenceAndACopyGoesOnAlike) {
    RandomState a = SeededRandom(99), b = SeededRandom(99), c = SeededRandom(100);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int value = Random(a, 1000);
        ASSERT_EQ(value, Random(b, 1000));
        differs = differs || value != Random(c, 1000);
    }
    EXPECT_TRUE(differs);
    RandomState copy = a;
    EXPECT_EQ(Random(copy, 1 << 30), Random(a, 1 << 30));
}

}  // namespace
