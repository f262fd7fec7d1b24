#include "race/PelkUtils.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<float> PelkUtils::parseNumber(std::string_view text) {
    text = trimBlanks(text);
    // from_chars does not take a leading "+", which the score writer never emits but a hand-made
    // string may carry; accept it as an ordinary number format would.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // A score is a finite number; "inf" or "nan" would corrupt every comparison built on it.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<engine::Vector3> PelkUtils::getVector3(std::string_view rString) {
    if (rString.size() < 2) return std::nullopt;
    std::string_view inner = rString.substr(1, rString.size() - 2);

    std::array<float, 3> values{};
    for (int i = 0; i < 3; ++i) {
        const auto comma = inner.find(',');
        if (comma == std::string_view::npos && i < 2) return std::nullopt;  // fewer than 3 parts
        const auto number = parseNumber(inner.substr(0, comma));
        if (!number) return std::nullopt;
        values[i] = *number;
        inner = comma == std::string_view::npos ? std::string_view{} : inner.substr(comma + 1);
    }
    tempvec = {values[0], values[1], values[2]};
    return tempvec;
}
