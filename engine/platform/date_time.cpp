/*
 * Does calendar arithmetic through a single day count, from which the weekday follows directly.
 * Shifting a time turns date and time of day into seconds, adds, and splits the sum again, so
 * carries into months and years need no special cases. Formatting walks the pattern in runs of one
 * repeated character, and the clock read fills the same struct from the system's local time.
 */
#include "engine/platform/date_time.h"

#include <cmath>
#include <cstring>
#include <ctime>

namespace engine {

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1..12, as it indexes the table without a check.
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days since 1 January of year 1 (day 0), proleptic Gregorian.
std::int64_t DayNumber(int year, int month, int day) {
  // Only completed years count here. For 2024, y is 2023, which gives 505 - 20 + 5 = 490 leap
  // days; a 29 February in the year itself comes from the month loop.
  const std::int64_t y = year - 1;
  std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days + day - 1;
}

void FromDayNumber(std::int64_t days, int& year, int& month, int& day) {
  // 400 years hold 146097 days exactly; walk the remainder.
  year = 1 + static_cast<int>(days / 146097) * 400;
  // Each block of 400 years starting at year 1 has the same leap pattern, so fewer than 400 steps
  // remain. Day 365 leaves year 1 with 0 days over: 1 January of year 2. The count must not be
  // negative.
  days %= 146097;
  while (days >= (IsLeap(year) ? 366 : 365)) {
    days -= IsLeap(year) ? 366 : 365;
    ++year;
  }
  month = 1;
  while (days >= DaysInMonth(year, month)) {
    days -= DaysInMonth(year, month);
    ++month;
  }
  day = static_cast<int>(days) + 1;
}

std::string TwoDigits(int value) {
  std::string s = std::to_string(value);
  return s.size() < 2 ? "0" + s : s;
}

std::string WeekdayName(int weekday, bool full) {
  std::tm tm{};
  tm.tm_wday = weekday;
  // A date that falls on that weekday, so that every strftime implementation agrees.
  tm.tm_year = 2023 - 1900;
  tm.tm_mon = 0;
  tm.tm_mday = 1 + weekday;  // 1 January 2023 was a Sunday
  char buffer[64];
  // strftime returns 0 when the name does not fit, which gives an empty string instead of
  // unspecified buffer contents.
  const std::size_t n = std::strftime(buffer, sizeof buffer, full ? "%A" : "%a", &tm);
  return std::string(buffer, n);
}

}  // namespace

int DateTime::Weekday() const {
  // Day 0 (1 January of year 1) is a Monday.
  return static_cast<int>((DayNumber(year, month, day) + 1) % 7);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // Everything is summed in one double, so the fraction is only as fine as the total allows: near
  // 6.4e10 seconds, around the year 2024, neighbouring values are about 8 microseconds apart.
  const double total = static_cast<double>(DayNumber(year, month, day)) * 86400.0 + hour * 3600.0 +
                       minute * 60.0 + second + fraction + seconds;
  // A shift to before year 1 stops at its first midnight, which keeps the divisions and remainders
  // below non-negative.
  const double clamped = total < 0.0 ? 0.0 : total;
  const double whole = std::floor(clamped);
  const auto secondsSinceEpoch = static_cast<std::int64_t>(whole);
  DateTime result;
  FromDayNumber(secondsSinceEpoch / 86400, result.year, result.month, result.day);
  // For example, 3661 seconds into the day gives 1:01:01.
  const std::int64_t inDay = secondsSinceEpoch % 86400;
  result.hour = static_cast<int>(inDay / 3600);
  result.minute = static_cast<int>(inDay / 60 % 60);
  result.second = static_cast<int>(inDay % 60);
  result.fraction = clamped - whole;
  return result;
}

std::string FormatDateTime(const DateTime& time, std::string_view pattern) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    // Counts the repeats of this character, so "hh:mm" is handled as "hh", ":" and "mm".
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    switch (c) {
      case 'h': {
        // Midnight and noon both leave 0 and show as 12, while 13 shows as 1.
        const int h12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
        out += run >= 2 ? TwoDigits(h12) : std::to_string(h12);
        break;
      }
      case 'H':
        out += run >= 2 ? TwoDigits(time.hour) : std::to_string(time.hour);
        break;
      case 'm':
        out += run >= 2 ? TwoDigits(time.minute) : std::to_string(time.minute);
        break;
      case 's':
        out += run >= 2 ? TwoDigits(time.second) : std::to_string(time.second);
        break;
      case 'd':
        if (run >= 4) {
          out += WeekdayName(time.Weekday(), true);
        } else if (run == 3) {
          out += WeekdayName(time.Weekday(), false);
        } else {
          out += run == 2 ? TwoDigits(time.day) : std::to_string(time.day);
        }
        break;
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

std::optional<DateTime> ReadLocalDateTime(std::string* error) {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) {
    if (error) *error = std::strerror(errno);
    return std::nullopt;
  }
  // localtime_r fills this local struct, so no static buffer is shared with other threads.
  std::tm local{};
  if (!localtime_r(&now.tv_sec, &local)) {
    if (error) *error = "the local time zone could not be applied";
    return std::nullopt;
  }
  DateTime result;
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  result.second = local.tm_sec;
  result.fraction = static_cast<double>(now.tv_nsec) / 1e9;
  return result;
}

}  // namespace engine
