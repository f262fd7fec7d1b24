/*
 * Checks the reading and writing of HTTP dates in their fixed-width GMT form. Reading is strict
 * and gives nothing for text that departs from the form, and a date that was read must be written
 * back as the same text.
 */
#include "platform/http/HttpDate.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;
using platform::http::FormatHttpDate;
using platform::http::ParseHttpDate;

TEST(HttpDate, ReadsTheFixedFormAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        std::optional<sys_seconds> expected;
    };
    const auto at = [](int y, unsigned m, unsigned d, int h, int mi, int s) {
        return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{mi} + seconds{s};
    };
    // Second 60 is a leap second, which sys_seconds cannot represent, so it is read as 23:59:59.
    // Most refused texts depart from a valid one in a single place, such as a one-digit day, hour
    // 24 or a trailing space.
    const Case cases[] = {
        {"Sat, 05 Dec 2020 23:30:00 GMT", at(2020, 12, 5, 23, 30, 0)},
        {"Mon, 07 Dec 2020 00:00:00 GMT", at(2020, 12, 7, 0, 0, 0)},
        {"Thu, 29 Feb 2024 12:01:59 GMT", at(2024, 2, 29, 12, 1, 59)},
        {"Sat, 31 Dec 2016 23:59:60 GMT", at(2016, 12, 31, 23, 59, 59)},
        {"Sat, 05 Dec 2020 23:30:00 UTC", std::nullopt},
        {"Sat, 5 Dec 2020 23:30:00 GMT", std::nullopt},
        {"Xyz, 05 Dec 2020 23:30:00 GMT", std::nullopt},
        {"Sat, 05 Dez 2020 23:30:00 GMT", std::nullopt},
        {"Thu, 30 Feb 2024 12:00:00 GMT", std::nullopt},
        {"Sat, 05 Dec 2020 24:00:00 GMT", std::nullopt},
        {"Sat, 05 Dec 2020 23:60:00 GMT", std::nullopt},
        {"Sat, 05 Dec 20x0 23:30:00 GMT", std::nullopt},
        {"Sat, 05 Dec 2020 23:30:00 GMT ", std::nullopt},
        {"Saturday, 05-Dec-20 23:30:00 GMT", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHttpDate(c.text), c.expected) << c.text;
}

TEST(HttpDate, FormatReadsBack) {
    // The parsed value carries no weekday, so formatting has to work it out from the date. The
    // days 06, 05 and 01 and the second 09 show that leading zeros are kept.
    for (const char* text : {"Sun, 06 Nov 1994 08:49:37 GMT", "Sat, 05 Dec 2020 23:30:00 GMT",
                             "Wed, 01 Jan 2031 00:00:09 GMT"}) {
        const auto when = ParseHttpDate(text);
        ASSERT_TRUE(when) << text;
        EXPECT_EQ(FormatHttpDate(*when), text);
    }
}

}  // namespace
