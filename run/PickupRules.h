// PickupRules — the small rules behind the runner's pickups, kept pure so they read and test on
// their own:
//
//   NextCoinSound(i)            the coin sound player after player i (15 players, after 14 comes 0)
//   CoinGain(doubler)           what one coin adds to the run's coins
//   ItemCounterKey(tag)         the lifetime counter a mission item raises ("Hat" -> "hats", ...)
//   MissionItemKind(kinds, n)   the item kind mission n asks for, when the kind list has it
//
// The runner (PlyerMStright) applies them; nothing here touches the engine or the store.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace run::pickup {

inline constexpr int kCoinSoundPlayers = 15;
inline constexpr int kMysteryBoxCoins = 1000;

constexpr int NextCoinSound(int current) {
    return current >= kCoinSoundPlayers - 1 || current < 0 ? 0 : current + 1;
}

constexpr int CoinGain(bool doubler) {
    return doubler ? 2 : 1;
}

// The preference key of the counter an item tag raises (the "MysteryBoxes" and "fruits" rows
// included), or nothing for any other tag.
std::optional<std::string_view> ItemCounterKey(std::string_view tag);

// Entry missionNumber - 1 of the mission table's kind list; nothing when the mission lies outside
// the list (a table that was never built, or a mission number past its end).
std::optional<int> MissionItemKind(const std::vector<int>& kinds, int missionNumber);

}  // namespace run::pickup
