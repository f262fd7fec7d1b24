/*
 * Answers two lookups for the runner's pickups, from item tag to counter key and from mission
 * number to item kind, and gives nullopt where there is no match.
 */
#include "run/PickupRules.h"

#include <array>
#include <utility>

#include "progress/GameEnums.h"

namespace run::pickup {

std::optional<std::string_view> ItemCounterKey(std::string_view tag) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kCounters{{
        {"Hat", GameEnums::Hats},
        {"Ball", GameEnums::Balls},
        {"Dice", GameEnums::Dice},
        {"Trophy", GameEnums::Trophies},
        {"Umbrella", GameEnums::Umbrells},
        {"Star", GameEnums::collectableStars},
        {"Fruit", GameEnums::Fruits},
        {"Mysterybox", GameEnums::MysteryBoxes},
    }};
    for (const auto& [itemTag, key] : kCounters)
        if (itemTag == tag) return key;
    return std::nullopt;
}

std::optional<int> MissionItemKind(const std::vector<int>& kinds, int missionNumber) {
    // Missions count from 1: with three kinds, mission 3 reads entry 2, while 0 and 4 give
    // nothing.
    if (missionNumber < 1 || static_cast<std::size_t>(missionNumber) > kinds.size())
        return std::nullopt;
    return kinds[static_cast<std::size_t>(missionNumber - 1)];
}

}  // namespace run::pickup
