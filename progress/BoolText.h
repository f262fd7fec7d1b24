// BoolText — booleans stored as text ("True" / "False"), as the mute state under "isMuted" is.
//
//   progress::BoolText::WriteStored(GameEnums::isMuted, true);    // stores "True"
//   bool muted = progress::BoolText::ReadStored(GameEnums::isMuted, "false");
//
// Reading ignores letter case and surrounding blanks ("True", "true", " TRUE " are all true). An
// absent key reads its default text. Text that is neither word reads as false and is reported as a
// warning: the stored value stays until the next write.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace progress {

struct BoolText {
    static std::string ToText(bool value);  // "True" or "False"
    static std::optional<bool> Parse(std::string_view text);
    static bool ReadStored(std::string_view key, std::string_view defaultText);
    static void WriteStored(std::string_view key, bool value);
};

}  // namespace progress
