/*
 * Pure functions that turn a local date and time into countdown numbers and text. The state is
 * passed and returned by value, so the caller keeps it and decides when to tick.
 */
#include "online/Countdown.h"

#include <ctime>

namespace online {

std::string DaysLeftText(std::chrono::weekday day) {
    // Sunday is the result day: the next week's countdown starts at six days.
    static constexpr const char* kText[7] = {"6 Days ", "6 Days ", "5 Days ", "4 Days ",
                                             "3 Days ", "2 Days ", "1 Day "};
    // c_encoding() runs from Sunday 0 to Saturday 6, so `day` must be a valid weekday to stay
    // inside the table.
    return kText[day.c_encoding()];
}

CountdownState CountdownFrom(int hour, int minute) {
    return {24 - hour, 60 - minute};
}

CountdownState Tick(CountdownState s) {
    if (s.minutes > 0) {
        --s.minutes;
    } else {
        s.minutes = 59;
        // The hour wraps to 23 without touching the days text, which is the caller's to renew.
        s.hours = s.hours <= 0 ? 23 : s.hours - 1;
    }
    return s;
}

std::string TimeLeftText(const std::string& daysLeft, CountdownState s) {
    return daysLeft + std::to_string(s.hours) + " Hours " + std::to_string(s.minutes) + " Minutes";
}

LocalDateTime LocalTime(std::chrono::sys_seconds instant) {
    const std::time_t t = instant.time_since_epoch().count();
    std::tm local{};
    ::tzset();
    ::localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0: 120 and 11 become December 2020.
    const std::chrono::year_month_day day{std::chrono::year{local.tm_year + 1900},
                                          std::chrono::month{unsigned(local.tm_mon + 1)},
                                          std::chrono::day{unsigned(local.tm_mday)}};
    return {std::chrono::weekday{unsigned(local.tm_wday)}, std::chrono::sys_days{day},
            local.tm_hour, local.tm_min};
}

}  // namespace online
