/*
 * Parses a start time from left to right: each helper takes its piece off the front of the view,
 * or fails and ends the parse with an empty result. An optional date comes first, then the time,
 * which must use up the rest of the text.
 */
#include "game/services/status/story_start.h"

#include <charconv>

namespace game {

namespace {

// Reads exactly `digits` decimal digits at the front of `text` and drops them.
std::optional<int> TakeNumber(std::string_view& text, std::size_t digits) {
  if (text.size() < digits) return std::nullopt;
  int value = 0;
  const char* end = text.data() + digits;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  text.remove_prefix(digits);
  return value;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<engine::DateTime> ParseStoryStart(std::string_view text) {
  engine::DateTime start = kStoryFirstDay;
  // The longest bare time, "23:40", has five characters, so anything longer must open with a date
  // and a space.
  if (text.size() > 5) {
    const std::optional<int> year = TakeNumber(text, 4);
    if (!year || !TakeChar(text, '-')) return std::nullopt;
    const std::optional<int> month = TakeNumber(text, 2);
    if (!month || !TakeChar(text, '-')) return std::nullopt;
    const std::optional<int> day = TakeNumber(text, 2);
    if (!day || !TakeChar(text, ' ')) return std::nullopt;
    // The month is checked before DaysInMonth is called, since it indexes the table there.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month))
      return std::nullopt;
    start.year = *year;
    start.month = *month;
    start.day = *day;
  }
  // Hours with one digit ("9:05") read as well as with two.
  std::optional<int> hour = text.size() == 4 ? TakeNumber(text, 1) : TakeNumber(text, 2);
  if (!hour || !TakeChar(text, ':')) return std::nullopt;
  const std::optional<int> minute = TakeNumber(text, 2);
  // from_chars accepts a minus sign, so the lower bounds matter: "-5:30" reads as hour -5 and is
  // refused here. Text left after the minutes is refused too.
  if (!minute || !text.empty() || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59)
    return std::nullopt;
  start.hour = *hour;
  start.minute = *minute;
  return start;
}

}  // namespace game
