/*
 * Reads a stored count, adds to it with SaturatingAdd and writes the clamped total back.
 */
#include "progress/Counters.h"

#include "platform/PlayerPrefs.h"

namespace progress {

std::int32_t AddToStoredCount(std::string_view key, std::int64_t amount) {
    const std::int32_t total = SaturatingAdd(platform::PlayerPrefs::GetInt(key, 0), amount);
    platform::PlayerPrefs::SetInt(key, total);
    return total;
}

}  // namespace progress
