/*
 * Checks how text from outside is made fit for the log, decoded and shortened. All three functions
 * agree on bad UTF-8: each byte that belongs to no valid sequence stands alone, so it is escaped,
 * measured or counted as one unit.
 */
#include "engine/core/outside_text.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using namespace std::string_literals;

TEST(EscapeForLogTest, HiddenControlsAndBadBytesAreWrittenAsEscapes) {
  struct Case {
    const char* what;
    std::string name;
    std::string logged;
  };
  const Case cases[] = {
      {"a forged second line", "Beach\n[error] Failed to save data: x", "Beach\\n[error] Failed to save data: x"},
      {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
      {"terminal escape", "\x1b[31mred", "\\x1b[31mred"},
      {"NUL and DEL", "a\0b\x7f"s, "a\\x00b\\x7f"},
      {"C1 control U+009B", "x\xc2\x9by", "x\\u009by"},
      {"right-to-left override U+202E", "evil\xe2\x80\xaegpj.exe", "evil\\u202egpj.exe"},
      {"direction isolate U+2067", "\xe2\x81\xa7x", "\\u2067x"},
      {"line separator U+2028", "a\xe2\x80\xa8" "b", "a\\u2028b"},
      {"a stray continuation byte", "a\x80" "b", "a\\x80b"},
      {"a truncated sequence", "caf\xc3", "caf\\xc3"},
      {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"an encoded surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EscapeForLog(c.name), c.logged);
  }
}

TEST(EscapeForLogTest, OrdinaryNamesOfAnyScriptAreUnchanged) {
  // The replacement character U+FFFD passes when it is properly encoded, and a backslash is not
  // doubled.
  for (const std::string name :
       {"Beach", "Team Photo (2)", "Caf\xc3\xa9", "\xe5\x86\x99\xe7\x9c\x9f", "\xf0\x9f\x8c\x85",
        "\xef\xbf\xbd", "a/b.json", "a\\b", ""}) {
    EXPECT_EQ(EscapeForLog(name), name);
  }
}

TEST(ReadUtf8SequenceTest, ValidSequencesDecodeAndBadOnesAreOneByteLong) {
  EXPECT_EQ(ReadUtf8Sequence("\xe2\x80\xae", 0).codePoint, U'\u202E');
  EXPECT_EQ(ReadUtf8Sequence("\xe2\x80\xae", 0).length, 3u);
  EXPECT_TRUE(ReadUtf8Sequence("\xf4\x8f\xbf\xbf", 0).valid);   // U+10FFFF
  EXPECT_FALSE(ReadUtf8Sequence("\xf4\x90\x80\x80", 0).valid);  // past U+10FFFF
  // A length of one lets a reader step past the bad byte and try again at the next.
  EXPECT_EQ(ReadUtf8Sequence("\xf4\x90\x80\x80", 0).length, 1u);
  EXPECT_FALSE(ReadUtf8Sequence("\xe2\x80", 0).valid);
}

// A text from outside is cut to a number of characters, never inside one.
TEST(CutToCharactersTest, KeepsWholeCharactersUpToTheLimit) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t limit;
    std::string kept;
    std::size_t characters;
  };
  // The count returned is that of the whole text, not of what is kept: "abcdefg" cut to 5 leaves
  // "abcde" and returns 7.
  const Case cases[] = {
      {"shorter", "abc", 5, "abc", 3},
      {"at the limit", "abcde", 5, "abcde", 5},
      {"longer", "abcdefg", 5, "abcde", 7},
      {"two-byte letters", "\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9", 3},
      {"an emoji is one", "a\xf0\x9f\x98\x80" "b", 2, "a\xf0\x9f\x98\x80", 3},
      {"a bad byte counts as one", "\xff\xfe" "ab", 3, "\xff\xfe" "a", 4},
      {"a sequence cut short", "ab\xe2\x82", 3, "ab\xe2", 4},
      {"nothing kept", "abc", 0, "", 3},
      {"empty", "", 3, "", 0},
  };
  for (const Case& c : cases) {
    // The cut is made in place, so it works on a copy of the constant case.
    std::string text = c.text;
    EXPECT_EQ(CutToCharacters(text, c.limit), c.characters) << c.what;
    EXPECT_EQ(text, c.kept) << c.what;
  }
}

}  // namespace
}  // namespace engine
