/*
 * Parses the comma-separated mission lists and answers lookups by kind or index. ParseIntList and
 * SplitWords both cut the text with Split and clean the parts with Trim. The parts are views into
 * the caller's text and become ints or owned strings before the functions return. The lookups test
 * their index first, so one out of range gives an empty string or the fallback.
 */
#include "missions/MissionTable.h"

#include <array>
#include <charconv>

namespace missions {

namespace {

// Indexed by kind, as kItems is, so both arrays must keep the same order. Kinds 0 and 5 have an
// empty display name.
constexpr std::array<const char*, kKindCount> kNames = {
    "",         " Balls", " Fruits", " Umbrellas", " Dice",       "",
    "Trophies", " Caps",  " Stars",  " Coins",     " Gift Boxes", "Keys"};
constexpr std::array<const char*, kKindCount> kItems = {"",     "Ball",  "Fruit",      "Umbrella",
                                                        "Dice", "alpha", "Trophy",     "Hat",
                                                        "Star", "Coin",  "Mysterybox", "Key"};

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Empty parts are kept so that later entries hold their position: "a,,b" gives "a", "" and "b".
// The last part has no comma after it, and substr then takes the rest of the text.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma == std::string_view::npos ? comma : comma - from));
        if (comma == std::string_view::npos) return parts;
        from = comma + 1;
    }
}

}  // namespace

bool ParseIntList(std::string_view text, std::vector<int>& out) {
    // One slot per character is enough, since each part that gets written has at least one
    // character of its own.
    std::vector<int> table(text.size(), 0);
    if (Trim(text).empty()) {  // no missions at all
        out = std::move(table);
        return true;
    }
    std::size_t index = 0;
    for (std::string_view part : Split(text)) {
        part = Trim(part);
        int value = 0;
        const char* end = part.data() + part.size();
        const auto [ptr, ec] = std::from_chars(part.data(), end, value);
        // The whole part must be a number that fits an int: "12x" stops before the end and fails.
        // The values sit in a local table until all have passed, which keeps the caller's list
        // intact on failure.
        if (part.empty() || ec != std::errc{} || ptr != end) return false;
        table[index++] = value;
    }
    out = std::move(table);
    return true;
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    if (Trim(text).empty()) return words;
    for (std::string_view part : Split(text)) words.emplace_back(Trim(part));
    return words;
}

const char* KindName(int kind) {
    return kind >= 0 && kind < kKindCount ? kNames[static_cast<std::size_t>(kind)] : "";
}

const char* KindItem(int kind) {
    return kind >= 0 && kind < kKindCount ? kItems[static_cast<std::size_t>(kind)] : "";
}

int StarsFor(int collected, int offered) {
    return collected >= offered ? 3 : 2;
}

int EntryOr(const std::vector<int>& list, int index, int fallback) {
    if (index < 0 || index >= static_cast<int>(list.size())) return fallback;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace missions
