// HttpDate — the date of an HTTP "date" header, "Sun, 06 Nov 1994 08:49:37 GMT".
//
//   ParseHttpDate("Sat, 05 Dec 2020 23:30:00 GMT")  -> that instant (UTC)
//   ParseHttpDate("yesterday")                      -> nothing
//
// Only this fixed form is read: a weekday name, two-digit day, month name, four-digit year,
// HH:MM:SS and "GMT", single blanks between. Every field is range-checked (31 February is refused);
// the weekday name must be one of the seven but need not agree with the date, as servers write it
// from the same clock. No call throws on any input.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform::http {

std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view text);
// The same form, for servers in tests and for the log.
std::string FormatHttpDate(std::chrono::sys_seconds when);

}  // namespace platform::http
