#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/color_hex.h"
#include "engine/platform/date_time.h"
#include "engine/platform/url_opener.h"

namespace engine {
namespace {

TEST(DateTimeTest, StatusBarFormats) {
  std::setlocale(LC_TIME, "C");
  struct Case {
    DateTime time;
    const char* clock;
    const char* date;
  };
  const std::vector<Case> cases = {
      {{2024, 9, 3, 9, 7, 0}, "9:07", "Tuesday, 3"},
      {{2024, 6, 7, 13, 5, 0}, "1:05", "Friday, 7"},
      {{2024, 6, 7, 0, 30, 0}, "12:30", "Friday, 7"},
      {{2024, 6, 7, 12, 0, 0}, "12:00", "Friday, 7"},
      {{2024, 6, 8, 0, 0, 0}, "12:00", "Saturday, 8"},
      {{1, 1, 1, 12, 0, 0}, "12:00", "Monday, 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDateTime(c.time, "h:mm"), c.clock);
    EXPECT_EQ(FormatDateTime(c.time, "dddd, d"), c.date);
  }
}

TEST(DateTimeTest, AddingSecondsCarriesIntoDaysMonthsAndYears) {
  const DateTime start{1, 1, 1, 12, 0, 0};
  EXPECT_EQ(FormatDateTime(start.AddSeconds(90), "h:mm"), "12:01");
  const DateTime later = start.AddSeconds(12 * 3600);
  EXPECT_EQ(later.day, 2);
  EXPECT_EQ(later.Weekday(), 2);  // Tuesday
  const DateTime newYear = DateTime{2023, 12, 31, 23, 59, 59}.AddSeconds(1.5);
  EXPECT_EQ(newYear.year, 2024);
  EXPECT_EQ(newYear.month, 1);
  EXPECT_EQ(newYear.day, 1);
  EXPECT_DOUBLE_EQ(newYear.fraction, 0.5);
  EXPECT_EQ((DateTime{2024, 2, 28, 12, 0, 0}.AddSeconds(86400).day), 29);
  EXPECT_TRUE(ReadLocalDateTime().has_value());
}

TEST(ColorHexTest, EncodingRoundsHalvesToEvenAndParsingGivesTheColourBack) {
  EXPECT_EQ(ColorToHex({1, 0, 0, 1}), "FF0000FF");
  EXPECT_EQ(ColorToHex({0, 0, 0, 0.5f}), "00000080");  // 127.5 rounds to the even 128
  EXPECT_EQ(ColorToHex({2.0f, -1.0f, 0.0f, 1.0f}), "FF0000FF");
  const Color c{0.2f, 0.4f, 0.6f, 0.8f};
  const auto back = ParseHtmlColor("#" + ColorToHex(c));
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->r, c.r, 1.0 / 255);
  EXPECT_NEAR(back->a, c.a, 1.0 / 255);
  EXPECT_EQ(ParseHtmlColor("#F00"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(ParseHtmlColor("red"), (Color{1, 0, 0, 1}));
  for (const char* bad : {"", "#", "FF0000FF", "#GG0000FF", "#12345", "#FF0000FF00", "nocolour"})
    EXPECT_FALSE(ParseHtmlColor(bad)) << bad;
}

TEST(UrlOpenerTest, OnlyWebAddressesReachTheOpener) {
  Log::SetConsoleEnabled(false);
  std::vector<std::string> opened;
  SetUrlOpenerForTesting([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  LogCapture log;
  EXPECT_TRUE(OpenUrl("https://example.org/support?x=1"));
  EXPECT_TRUE(OpenUrl("HTTP://example.org"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "ftp://x.org",
                          "https://a.org/$(rm -rf ~)", "https://a.org\n--help", "-https://a.org",
                          "mailto:me@example.org", "https:///path"}) {
    EXPECT_FALSE(OpenUrl(bad)) << bad;
  }
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "Refused to open \"file:///etc/passwd\""));
  SetUrlOpenerForTesting(nullptr);
}

}  // namespace
}  // namespace engine
