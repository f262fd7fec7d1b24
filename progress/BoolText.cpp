/*
 * Converts booleans to and from the words kept in PlayerPrefs. Reading sends the stored text, or
 * the default for an absent key, through Parse, which trims it and compares without case; whatever
 * Parse rejects becomes false with a warning.
 */
#include "progress/BoolText.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "platform/PlayerPrefs.h"

namespace progress {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower and isspace are undefined for negative values other than EOF, and a plain
               // char above 0x7F may be negative, hence the casts to unsigned char.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string BoolText::ToText(bool value) {
    return value ? "True" : "False";
}

std::optional<bool> BoolText::Parse(std::string_view text) {
    text = Trim(text);
    if (EqualsNoCase(text, "true")) return true;
    if (EqualsNoCase(text, "false")) return false;
    return std::nullopt;
}

bool BoolText::ReadStored(std::string_view key, std::string_view defaultText) {
    const std::string text = platform::PlayerPrefs::GetString(key, defaultText);
    // The default is parsed like stored text, so a default such as "yes" also warns and yields
    // false.
    if (const auto value = Parse(text)) return *value;
    engine::Debug::LogWarning("Stored value of ", key,
                              " is not True or False; reading it as False");
    return false;
}

void BoolText::WriteStored(std::string_view key, bool value) {
    platform::PlayerPrefs::SetString(key, ToText(value));
}

}  // namespace progress
