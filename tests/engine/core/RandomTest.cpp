// The seedable random source: range ends, empty ranges and replay from a seed.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

// Collects 2000 draws in a set and compares it with every value from the lower bound up to, but
// not including, the upper one. The widest range has four values, so a reachable one is hardly
// missed, and the fixed seed makes each run the same.
TEST(EngineRandom, IntegerRangesExcludeTheUpperBoundAndReachEveryOtherValue) {
    struct Case {
        int from, to;
    };
    for (const Case c : {Case{0, 3}, Case{-2, 2}, Case{5, 6}, Case{-10, -7}}) {
        RandomSource r(7);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(r.Range(c.from, c.to));
        std::set<int> expected;
        for (int v = c.from; v < c.to; ++v) expected.insert(v);
        EXPECT_EQ(seen, expected) << "Range(" << c.from << ", " << c.to << ")";
    }
}

TEST(EngineRandom, EmptyIntegerRangesGiveTheLowerBound) {
    RandomSource r(3);
    EXPECT_EQ(r.Range(4, 4), 4);
    // A reversed range counts as empty too, and gives the first argument rather than the smaller
    // one.
    EXPECT_EQ(r.Range(9, 2), 9);
}

TEST(EngineRandom, FloatRangesStayInsideBothEndsEvenWhenSwapped) {
    struct Case {
        float a, b, low, high;
    };
    for (const Case c :
         {Case{0.f, 1.f, 0.f, 1.f}, Case{2.f, -3.f, -3.f, 2.f}, Case{1.5f, 1.5f, 1.5f, 1.5f}}) {
        RandomSource r(11);
        // Both start at the opposite end, so the first draw replaces them.
        float lo = c.high, hi = c.low;
        for (int i = 0; i < 5000; ++i) {
            const float v = r.Range(c.a, c.b);
            ASSERT_GE(v, c.low);
            ASSERT_LE(v, c.high);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Spread over the whole interval, not stuck at one end.
        EXPECT_LE(lo, c.low + (c.high - c.low) * 0.01f);
        // The ends must be approached to within 1% of the width; for 1.5 to 1.5 that margin is 0.
        EXPECT_GE(hi, c.high - (c.high - c.low) * 0.01f);
    }
}

TEST(EngineRandom, TheEngineSeedAndInitStateReplayTheSameDraws) {
    // Mixes the three kinds of draw in a fixed order, so a replay must match across all of them.
    const auto draws = [] {
        std::vector<float> out;
        for (int i = 0; i < 8; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-1.f, 1.f));
            out.push_back(Random::value());
        }
        return out;
    };
    std::vector<float> first, again, other;
    {
        Engine e(EngineConfig{.seed = 42});
        first = draws();
        // Sets the seed again in the middle of the run; the second list matches just if the
        // earlier draws leave no trace.
        Random::InitState(42);
        again = draws();
    }
    {
        Engine e(EngineConfig{.seed = 43});
        other = draws();
    }
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}
