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
  // Weekday names follow this category; the expected ones are English.
  std::setlocale(LC_TIME, "C");
  struct Case {
    DateTime time;
    const char* clock;
    const char* date;
  };
  // The clock has twelve hours and no leading zero: 13:05 shows as 1:05, while both 0:30 and 12:00
  // show 12 as the hour.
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
  // Twelve hours from noon land exactly on midnight, which belongs to the next day.
  const DateTime later = start.AddSeconds(12 * 3600);
  EXPECT_EQ(later.day, 2);
  EXPECT_EQ(later.Weekday(), 2);  // Tuesday
  // One second completes the year and the other half stays in the fraction, so every larger field
  // has to carry.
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
  // Channels outside 0 to 1 are clamped before scaling: 2 gives FF and -1 gives 00.
  EXPECT_EQ(ColorToHex({2.0f, -1.0f, 0.0f, 1.0f}), "FF0000FF");
  const Color c{0.2f, 0.4f, 0.6f, 0.8f};
  const auto back = ParseHtmlColor("#" + ColorToHex(c));
  ASSERT_TRUE(back);
  // A channel keeps eight bits, so the way back may differ by up to one step of 1/255.
  EXPECT_NEAR(back->r, c.r, 1.0 / 255);
  EXPECT_NEAR(back->a, c.a, 1.0 / 255);
  // In the short form each digit stands for a doubled one, and a colour without alpha is opaque.
  EXPECT_EQ(ParseHtmlColor("#F00"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(ParseHtmlColor("red"), (Color{1, 0, 0, 1}));
  for (const char* bad : {"", "#", "FF0000FF", "#GG0000FF", "#12345", "#FF0000FF00", "nocolour"})
    EXPECT_FALSE(ParseHtmlColor(bad)) << bad;
}

// Records what would have reached the system's opener.
class UrlOpenerTest : public ::testing::Test {
 protected:
  UrlOpenerTest() {
    Log::SetConsoleEnabled(false);
    SetUrlOpenerForTesting([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~UrlOpenerTest() override {
    // The recorder holds a pointer to this fixture, so it must be taken out before the fixture is
    // gone.
    SetUrlOpenerForTesting(nullptr);
    Log::SetConsoleEnabled(true);
  }

  // Opening `address` is refused, and the error lines since the log was last cleared are the
  // one `Refused to open "<logged>": <why>.`
  void ExpectRefused(const std::string& address, const std::string& logged,
                     const std::string& why) {
    EXPECT_FALSE(OpenUrl(address));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Refused to open \"" + logged + "\": " + why + "."});
  }

  std::vector<std::string> opened;
  LogCapture log;
};

TEST_F(UrlOpenerTest, OnlyWebAddressesReachTheOpener) {
  EXPECT_TRUE(OpenUrl("https://example.org/support?x=1"));
  // The scheme is compared without regard to case.
  EXPECT_TRUE(OpenUrl("HTTP://example.org"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "ftp://x.org",
                          "https://a.org/$(rm -rf ~)", "https://a.org\n--help", "-https://a.org",
                          "mailto:me@example.org", "https:///path"}) {
    EXPECT_FALSE(OpenUrl(bad)) << bad;
  }
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "Refused to open \"file:///etc/passwd\""));
}

TEST_F(UrlOpenerTest, HiddenControlsAndBadBytesAreRefusedAndLoggedEscaped) {
  struct Case {
    const char* what;
    const char* address;
    const char* logged;
    const char* why;  // the line names what was refused
  };
  const Case cases[] = {
      {"C1 control sequence introducer",
       "https://a.org/\xc2\x9b"
       "31m",
       "https://a.org/\\u009b31m", "it holds the control character U+009B"},
      {"C1 next line", "https://a.org/\xc2\x85x", "https://a.org/\\u0085x",
       "it holds the control character U+0085"},
      {"right-to-left override", "https://a.org/\xe2\x80\xaegpj.exe",
       "https://a.org/\\u202egpj.exe",
       "it holds the direction control U+202E, which can show the address in another order"},
      {"left-to-right embedding", "https://a.org/\xe2\x80\xaax", "https://a.org/\\u202ax",
       "it holds the direction control U+202A, which can show the address in another order"},
      {"first strong isolate",
       "https://\xe2\x81\xa8"
       "a.org",
       "https://\\u2068a.org",
       "it holds the direction control U+2068, which can show the address in another order"},
      {"right-to-left mark", "https://a.org/\xe2\x80\x8f", "https://a.org/\\u200f",
       "it holds the direction control U+200F, which can show the address in another order"},
      {"line separator", "https://a.org/\xe2\x80\xa8x", "https://a.org/\\u2028x",
       "it holds the control character U+2028"},
      {"a byte that is not UTF-8", "https://a.org/\xff", "https://a.org/\\xff",
       "it holds a byte that is not UTF-8"},
      {"an overlong slash", "https://a.org\xc0\xaf", "https://a.org\\xc0\\xaf",
       "it holds a byte that is not UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    EXPECT_FALSE(IsWebAddress(c.address));
    ExpectRefused(c.address, c.logged, c.why);
  }
  EXPECT_TRUE(opened.empty());
  // Letters of other scripts are part of real addresses.
  EXPECT_TRUE(OpenUrl("https://xn--r8jz45g.jp/\xe5\x86\x99\xe7\x9c\x9f"));
  EXPECT_TRUE(OpenUrl("https://\xe4\xbe\x8b\xe3\x81\x88.jp/"));
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(UrlOpenerTest, InvisibleAndFormatCharactersAreRefusedByName) {
  struct Case {
    const char* what;
    const char* character;  // UTF-8
    const char* named;
  };
  const Case cases[] = {
      {"zero-width space", "\xe2\x80\x8b", "U+200B"},
      {"zero-width joiner", "\xe2\x80\x8d", "U+200D"},
      {"word joiner", "\xe2\x81\xa0", "U+2060"},
      {"byte order mark", "\xef\xbb\xbf", "U+FEFF"},
      {"soft hyphen", "\xc2\xad", "U+00AD"},
      {"interlinear annotation anchor", "\xef\xbf\xb9", "U+FFF9"},
      {"interlinear annotation terminator", "\xef\xbf\xbb", "U+FFFB"},
      {"tag letter a", "\xf3\xa0\x81\xa1", "U+E0061"},
      {"language tag", "\xf3\xa0\x80\x81", "U+E0001"},
      {"no-break space", "\xc2\xa0", "U+00A0"},
      {"ideographic space", "\xe3\x80\x80", "U+3000"},
      {"hangul filler", "\xe3\x85\xa4", "U+3164"},
      {"arabic number sign (format)", "\xd8\x80", "U+0600"},
      {"mongolian vowel separator (format)", "\xe1\xa0\x8e", "U+180E"},
      {"variation selector", "\xef\xb8\x8f", "U+FE0F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& address : {"https://pay" + std::string(c.character) + "pal.com/",
                                       "https://a.org/x" + std::string(c.character)}) {
      log.Clear();
      EXPECT_FALSE(OpenUrl(address));
      ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
      const std::string line = log.Texts(LogLevel::Error)[0];
      EXPECT_NE(line.find("it holds the invisible character " + std::string(c.named) +
                          ", which can hide what the address says."),
                std::string::npos)
          << line;
      // The line shows the character as an escape, not as nothing.
      EXPECT_EQ(line.find(c.character), std::string::npos) << line;
    }
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(UrlOpenerTest, AUserOrPasswordBeforeTheHostIsRefusedNamingTheRealHost) {
  struct Case {
    const char* address;
    const char* why;
  };
  const Case cases[] = {
      {"https://paypal.com@evil.example/",
       "it names a user before the host (\"paypal.com@\"), so the page would be one of "
       "\"evil.example\""},
      {"http://user:secret@a.org",
       "it names a user before the host (\"user:secret@\"), so the "
       "page would be one of \"a.org\""},
      {"https://a@b@c.example/x?y=@z",
       "it names a user before the host (\"a@b@\"), so the page "
       "would be one of \"c.example\""},
      {"https://a.org@/",
       "it names a user before the host (\"a.org@\"), so the page would be "
       "one of no host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    log.Clear();
    ExpectRefused(c.address, c.address, c.why);
  }
  EXPECT_TRUE(opened.empty());
  // An @ after the host belongs to the path or the query.
  EXPECT_TRUE(OpenUrl("https://a.org/@name?mail=me@example.org#@"));
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace engine
