// Counters — adding to the player's counts without ever wrapping around.
//
//   progress::AddToStoredCount("Keys");          // +1 on the stored key count
//   progress::AddToStoredCount("CoinsEarned", runCoins);
//   hud.Coins = progress::SaturatingAdd(hud.Coins, amount);
//
// Every count the game adds to (coins, keys, item counts, stars, the session count) is a 32-bit
// integer. An addition that would pass the largest (or, for a negative amount, the smallest)
// value stops there instead: a player at 2 147 483 647 keys who picks up one more keeps
// 2 147 483 647, never -2 147 483 648.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace progress {

constexpr std::int32_t SaturatingAdd(std::int32_t value, std::int64_t amount) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // Clamp the amount first, so the 64-bit sum below cannot overflow either.
    if (amount > hi - lo) amount = hi - lo;
    if (amount < lo - hi) amount = lo - hi;
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    return static_cast<std::int32_t>(sum < lo ? lo : sum > hi ? hi : sum);
}

// Adds `amount` to the integer stored under `key` (absent reads as 0) and stores the result;
// returns it.
std::int32_t AddToStoredCount(std::string_view key, std::int64_t amount = 1);

}  // namespace progress
