/*
 * Converts between the fixed 29-character HTTP date and a UTC time in whole seconds. Parsing
 * checks the text at fixed positions, then the field ranges, then the calendar; formatting splits
 * the time into day and time of day and uses the same name tables.
 */
#include "platform/http/HttpDate.h"

#include <array>
#include <cstdio>

namespace platform::http {
namespace {

// Sunday comes first to match weekday::c_encoding(), which indexes this table when formatting.
constexpr std::array<std::string_view, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Matches exact case and returns -1 for an unknown word, so "nov" is not a month.
template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view word) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == word) return static_cast<int>(i);
    return -1;
}

// Reads exactly `digits` decimal digits at `pos`.
std::optional<int> Digits(std::string_view s, std::size_t pos, std::size_t digits) {
    if (pos + digits > s.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = pos; i < pos + digits; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        value = value * 10 + (s[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view s) {
    using namespace std::chrono;
    // "Sun, 06 Nov 1994 08:49:37 GMT": 29 characters at fixed places.
    if (s.size() != 29) return std::nullopt;
    if (IndexOf(kDays, s.substr(0, 3)) < 0 || s.substr(3, 2) != ", ") return std::nullopt;
    // Fixed offsets: in "Sun, 06 Nov 1994 08:49:37 GMT" the day is at 5, the month at 8, the year
    // at 12 and the time at 17, 20 and 23. Failed fields are rejected together further down.
    const auto day = Digits(s, 5, 2);
    const int month = IndexOf(kMonths, s.substr(8, 3));
    const auto year = Digits(s, 12, 4);
    const auto hour = Digits(s, 17, 2);
    const auto minute = Digits(s, 20, 2);
    const auto second = Digits(s, 23, 2);
    if (s[7] != ' ' || s[11] != ' ' || s[16] != ' ' || s[19] != ':' || s[22] != ':' ||
        s.substr(25) != " GMT")
        return std::nullopt;
    if (!day || month < 0 || !year || !hour || !minute || !second) return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
    const year_month_day date{std::chrono::year{*year}, std::chrono::month{unsigned(month + 1)},
                              std::chrono::day{unsigned(*day)}};
    // Refuses days the month lacks, such as 29 Feb 2023.
    if (!date.ok()) return std::nullopt;
    // A leap second reads as the last second of its minute.
    return sys_days{date} + hours{*hour} + minutes{*minute} + seconds{std::min(*second, 59)};
}

std::string FormatHttpDate(std::chrono::sys_seconds when) {
    using namespace std::chrono;
    // floor rounds towards the past, so times before 1970 work too: one second before the epoch
    // gives 31 Dec 1969 and 23:59:59, not a negative time of day.
    const auto days = floor<std::chrono::days>(when);
    const year_month_day date{days};
    const hh_mm_ss time{when - days};
    const weekday wd{days};
    char text[40];
    std::snprintf(
        text, sizeof text, "%s, %02u %s %04d %02ld:%02ld:%02ld GMT", kDays[wd.c_encoding()].data(),
        unsigned(date.day()), kMonths[unsigned(date.month()) - 1].data(), int(date.year()),
        static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
        static_cast<long>(time.seconds().count()));
    return text;
}

}  // namespace platform::http
