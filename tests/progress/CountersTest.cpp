/*
 * Pins counters that clamp at the 32-bit limits instead of wrapping. A table drives the plain
 * addition first; the second test then adds to named keys in the preference store and reopens the
 * saved file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "progress/Counters.h"
#include "tests/progress/ProgressTestSupport.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
// The amount is 64 bits wide, so one addition can cross the whole range: kMin + kHuge still ends
// at kMax.
constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();

TEST(ProgressCounters, AdditionsStopAtTheEndsOfTheRange) {
    struct Case {
        std::int32_t value;
        std::int64_t amount;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {5, 1, 6},        {kMax - 1, 1, kMax}, {kMax, 1, kMax},      {kMax, 1000, kMax},
        {0, kHuge, kMax}, {kMin, kHuge, kMax}, {kMax, -kHuge, kMin}, {kMin + 1, -1, kMin},
        {kMin, -1, kMin}, {-3, 5, 2},          {kMax, -1, kMax - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " + " + std::to_string(c.amount));
        EXPECT_EQ(progress::SaturatingAdd(c.value, c.amount), c.expected);
    }
}

using ProgressStoredCount = progresstest::ProgressFixture;

// "Keys" at 2 147 483 647 stays there after one more key, and the store keeps it across a save.
TEST_F(ProgressStoredCount, StoredCountsSaturateAtTheLimit) {
    EXPECT_EQ(progress::AddToStoredCount("SessionCount"), 1);  // absent reads as 0
    store().SetInt("Keys", kMax - 1);
    EXPECT_EQ(progress::AddToStoredCount("Keys"), kMax);
    EXPECT_EQ(progress::AddToStoredCount("Keys"), kMax);
    store().SetInt("CoinsEarned", kMax - 10);
    // kMax - 10 + 2000 would pass the limit by 1990, so the sum is cut to kMax.
    EXPECT_EQ(progress::AddToStoredCount("CoinsEarned", 2000), kMax);
    ASSERT_TRUE(store().Save());
    // A second store on the same file sees what Save wrote, not the first store's memory.
    EXPECT_EQ(platform::PreferenceStore(folder() / "prefs.json").GetInt("Keys"), kMax);
}

}  // namespace
