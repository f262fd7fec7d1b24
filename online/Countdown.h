// Countdown — the weekly prize countdown's arithmetic, apart from its page.
//
//   DaysLeftText(Saturday)          -> "1 Day "
//   CountdownFrom(23, 30)           -> {1 hour, 30 minutes}: 24 - hour, 60 - minute
//   Tick({1, 0})                    -> {0, 59}; Tick({0, 0}) -> {23, 59}
//   TimeLeftText("1 Day ", {1, 30}) -> "1 Day 1 Hours 30 Minutes"
//   LocalTime(instant)              -> the device's local date and time (the TZ rules apply)
#pragma once

#include <chrono>
#include <string>

namespace online {

struct CountdownState {
    int hours = 0;
    int minutes = 0;
    bool operator==(const CountdownState&) const = default;
};

struct LocalDateTime {
    std::chrono::weekday weekday;
    std::chrono::sys_days date;  // the local calendar day
    int hour = 0;
    int minute = 0;
};

std::string DaysLeftText(std::chrono::weekday day);
CountdownState CountdownFrom(int hour, int minute);
CountdownState Tick(CountdownState state);
std::string TimeLeftText(const std::string& daysLeft, CountdownState state);
LocalDateTime LocalTime(std::chrono::sys_seconds instant);

}  // namespace online
