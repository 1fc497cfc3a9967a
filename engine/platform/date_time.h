#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and time of day in the proleptic Gregorian calendar, years 1 to 9999.
struct DateTime {
  int year = 1;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
  double fraction = 0.0;  // of a second, 0 <= fraction < 1

  // 0 = Sunday .. 6 = Saturday. 1 January of year 1 is a Monday.
  int Weekday() const;
  // Moves forward (or back) by a number of seconds, carrying into days, months and years.
  DateTime AddSeconds(double seconds) const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Formats with the patterns the phone's status bar uses:
//   "h"    hour on the 12-hour dial, 1..12, no leading zero
//   "hh"   the same with two digits;  "H" / "HH" 24-hour
//   "mm"   minutes, two digits;  "ss" seconds
//   "d"    day of the month, no leading zero;  "dd" two digits
//   "dddd" full weekday name;  "ddd" abbreviated weekday name
// Any other character stands for itself. Weekday names follow the process's LC_TIME locale
// (English when none is set).
std::string FormatDateTime(const DateTime& time, std::string_view pattern);

// Reads the device's local clock. Empty, with `error` set, when it cannot be read.
std::optional<DateTime> ReadLocalDateTime(std::string* error = nullptr);

}  // namespace engine
