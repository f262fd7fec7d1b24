/*
 * Matches a quality name against a small fixed table, ignoring letter case.
 */
#include "engine/render/ShadowSettings.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

std::optional<ShadowQuality> ShadowSettings::ParseQuality(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, ShadowQuality>, 3> kNames{
        {{"low", ShadowQuality::Low},
         {"medium", ShadowQuality::Medium},
         {"high", ShadowQuality::High}}};
    for (const auto& [name, quality] : kNames) {
        if (name.size() != text.size()) continue;
        bool same = true;
        // Only the input is lowered, so the names in kNames must stay lower case; the length check
        // above keeps text[i] in range.
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(text[i])) == name[i];
        if (same) return quality;
    }
    return std::nullopt;
}

}  // namespace engine
