// JsonInt — whether a JSON number fits the 32-bit integers the preference store and save file keep.
#pragma once

#include <cstdint>
#include <limits>

namespace platform {

// Works for nlohmann::json and nlohmann::ordered_json alike.
template <class Json>
bool IsInt32(const Json& v) {
    if (v.is_number_unsigned())
        return v.template get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (!v.is_number_integer()) return false;
    const auto i = v.template get<std::int64_t>();
    return i >= std::numeric_limits<std::int32_t>::min() &&
           i <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace platform
