/*
 * Checks the text form of the preference file in both directions. Entries are serialized and
 * parsed back, and the result must equal the start down to the bits of a float; malformed texts
 * must be refused as a whole, with an error that names the cause. SameEntries is the comparison
 * the round trips rest on. The last test replays stored inputs from disk through the same path of
 * parse, write and parse again.
 */
#include "engine/io/preference_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/bit_cast.h"
#include "engine/io/text_file.h"
#include "tests/engine/io/temp_dir.h"

namespace engine {
namespace {

// Floats compare by bits, so NaN and the sign of zero count.
bool SameEntries(const PreferenceEntries& a, const PreferenceEntries& b) {
  // Equal sizes are settled first, because the loop below tests only the first iterator against
  // its end.
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    // The index tells which type a value holds, so the int 1 and the float 1.0 differ. It also
    // ensures that the std::get further down finds a float and does not throw.
    if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
    if (const float* fa = std::get_if<float>(&ia->second)) {
      // With == a NaN would differ from itself, and 0.0 would equal -0.0.
      if (BitCast<std::uint32_t>(*fa) !=
          BitCast<std::uint32_t>(std::get<float>(ib->second))) {
        return false;
      }
    } else if (ia->second != ib->second) {
      return false;
    }
  }
  return true;
}

TEST(PreferenceFileTest, WritesTheDocumentedForm) {
  const PreferenceEntries entries = {
      {"PlayerName", std::string("Mia")}, {"MusicVolume", 0.25f}, {"ChatSpeed", 3}};
  // Entries are written in key order whatever order they were given in. A float is written as
  // hexadecimal text, which is exact: 0.25 is 1 times 2 to the power of -2, so "0x1p-2".
  EXPECT_EQ(SerializePreferenceFile(entries),
            "{\"version\":1,\"entries\":[[\"ChatSpeed\",\"int\",3],"
            "[\"MusicVolume\",\"float\",\"0x1p-2\"],[\"PlayerName\",\"string\",\"Mia\"]]}");
  EXPECT_EQ(SerializePreferenceFile({}), "{\"version\":1,\"entries\":[]}");
  // JSON text has to be valid Unicode, so a key or string that is not UTF-8 is written as an
  // object with its bytes in hex. Here "a" is 61 and the lone lead byte after it is c3.
  EXPECT_EQ(SerializePreferenceFile({{"\xff", std::string("a\xc3")}}),
            "{\"version\":1,\"entries\":[[{\"hex\":\"ff\"},\"string\",{\"hex\":\"61c3\"}]]}");
}

TEST(PreferenceFileTest, EdgeValuesSurviveAWriteAndARead) {
  using Limits = std::numeric_limits<float>;
  // The explicit length keeps both zero bytes; without it the string would end after "a".
  const std::string nul("a\0b\0", 4);
  const PreferenceEntries entries = {
      {"nan", Limits::quiet_NaN()},
      {"negative nan", -Limits::quiet_NaN()},
      {"inf", Limits::infinity()},
      {"-inf", -Limits::infinity()},
      {"-0", -0.0f},
      {"denorm", Limits::denorm_min()},
      {"min", Limits::min()},
      {"max", Limits::max()},
      {"lowest", Limits::lowest()},
      {"tenth", 0.1f},
      {"third", 1.0f / 3.0f},
      {"int min", std::numeric_limits<std::int32_t>::min()},
      {"int max", std::numeric_limits<std::int32_t>::max()},
      {"empty", std::string()},
      {"nul", nul},
      {"unicode", std::string("Zoë \xf0\x9f\x98\x80 \xe2\x80\xae")},
      {"not utf-8", std::string("\xff\xfe\x00\xc3", 4)},
      {"", std::string("empty key")},
      {nul, 7},
      {"\xc3\x28", std::string("bad key")},
  };
  const std::string text = SerializePreferenceFile(entries);
  const PreferenceParseResult parsed = ParsePreferenceFile(text);
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_TRUE(SameEntries(parsed.entries, entries)) << text;
  // Writing the parsed entries again must give the same text, so loading and saving an unchanged
  // file does not alter it.
  EXPECT_EQ(SerializePreferenceFile(parsed.entries), text);
}

TEST(PreferenceFileTest, ReadsEntriesInAnyOrderAndIgnoresUnknownMembers) {
  // The version comes last and "b" before "a", with white space around the document. "-0x1.8p+1"
  // is -1.5 times 2, so -3, and the hex bytes 4d 69 61 spell "Mia".
  const PreferenceParseResult parsed = ParsePreferenceFile(
      " {\"written by\":\"a later version\",\"entries\":[[\"b\",\"float\",\"-0x1.8p+1\"],"
      "[\"a\",\"string\",{\"hex\":\"4d6961\"}]],\"version\":1}\n");
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_TRUE(SameEntries(parsed.entries, {{"a", std::string("Mia")}, {"b", -3.0f}}));
}

TEST(PreferenceFileTest, RefusesAnythingElseWholeWithAReason) {
  // Puts a valid entry before the bad one. Entries are counted from zero, so the errors speak of
  // entry 1, and the good entry 0 gives the parser something it must discard.
  const auto entry = [](const std::string& inner) {
    return "{\"version\":1,\"entries\":[[\"ok\",\"int\",1]," + inner + "]}";
  };
  struct Case {
    std::string text;
    std::string reason;  // a part of the error
  };
  // Some cases lie just past a limit: 2147483648 is one more than the largest 32-bit int, and
  // 0x1p+200 is beyond the largest float, which is just under 2 to the power of 128. The last is
  // valid JSON after leading spaces, but 25 bytes over kMaxTextFileBytes.
  const Case cases[] = {
      {"", "parse error"},
      {"{\"version\":1,\"entries\":[]", "parse error"},
      {"[]", "not a JSON object"},
      {"{\"entries\":[]}", "version"},
      {"{\"version\":2,\"entries\":[]}", "version"},
      {"{\"version\":1.0,\"entries\":[]}", "version"},
      {"{\"version\":1}", "entries"},
      {"{\"version\":1,\"entries\":{}}", "entries"},
      {entry("[\"a\",\"int\"]"), "entry 1 is not"},
      {entry("[\"a\",\"int\",1,2]"), "entry 1 is not"},
      {entry("[\"a\",3,1]"), "entry 1 is not"},
      {entry("[1,\"int\",1]"), "entry 1 has a bad key"},
      {entry("[{\"hex\":\"f\"},\"int\",1]"), "bad key"},
      {entry("[{\"hex\":\"FF\"},\"int\",1]"), "bad key"},
      {entry("[{\"hex\":\"ff\",\"x\":1},\"int\",1]"), "bad key"},
      {entry("[\"a\",\"bool\",true]"), "bad value"},
      {entry("[\"a\",\"int\",2147483648]"), "bad value"},
      {entry("[\"a\",\"int\",-2147483649]"), "bad value"},
      {entry("[\"a\",\"int\",1.0]"), "bad value"},
      {entry("[\"a\",\"int\",\"1\"]"), "bad value"},
      {entry("[\"a\",\"float\",0.5]"), "bad value"},
      {entry("[\"a\",\"float\",\"0.5\"]"), "bad value"},
      {entry("[\"a\",\"float\",\"0x\"]"), "bad value"},
      {entry("[\"a\",\"float\",\"0x-1p+0\"]"), "bad value"},
      {entry("[\"a\",\"float\",\"0xinf\"]"), "bad value"},
      {entry("[\"a\",\"float\",\"0x1p+0 \"]"), "bad value"},
      {entry("[\"a\",\"float\",\"0x1p+200\"]"), "bad value"},
      {entry("[\"a\",\"float\",\"infinity\"]"), "bad value"},
      {entry("[\"a\",\"string\",5]"), "bad value"},
      {entry("[\"ok\",\"int\",2]"), "entry 1 repeats a key"},
      {"{\"version\":1,\"entries\":" + std::string(100, '[') + std::string(100, ']') + "}",
       "nesting deeper"},
      {std::string(kMaxTextFileBytes - 1, ' ') + "{\"version\":1,\"entries\":[]}",
       "file too large"},
  };
  for (const Case& c : cases) {
    // Cut to 120 characters, because the last case is as long as the largest file allowed and
    // would flood a failure message.
    SCOPED_TRACE(c.text.substr(0, 120));
    const PreferenceParseResult parsed = ParsePreferenceFile(c.text);
    EXPECT_FALSE(parsed.ok);
    EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
    // A refused file yields no entries at all, not even the valid one that came before the error.
    EXPECT_TRUE(parsed.entries.empty());
  }
}

// The fuzz target's kept corpus, replayed in the normal suite. Seeds named "ok-*" are files
// the store must load; every other input must at least be handled, and whatever loads must
// write back to a text that loads to the same thing.
TEST(PreferenceFileTest, FuzzCorpusReplays) {
  const std::filesystem::path corpus =
      std::filesystem::path(UNREAD_SOURCE_DIR) / "tests" / "fuzz_corpus" / "preference_store";
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    // The limit is four times the parser's own, so an input that is too large for the parser still
    // reaches it and is refused there, instead of failing this read.
    const ReadResult read = ReadTextFile(entry.path(), 4 * kMaxTextFileBytes);
    ASSERT_TRUE(read.ok) << read.error;
    const PreferenceParseResult parsed = ParsePreferenceFile(read.text);
    const bool mustLoad = entry.path().filename().string().starts_with("ok-");
    if (mustLoad) {
      EXPECT_TRUE(parsed.ok) << parsed.error;
    }
    // An input without the "ok-" prefix may be refused or accepted, but once accepted it has to
    // survive the round trip like the others.
    if (parsed.ok) {
      const std::string written = SerializePreferenceFile(parsed.entries);
      const PreferenceParseResult again = ParsePreferenceFile(written);
      ASSERT_TRUE(again.ok) << again.error;
      EXPECT_TRUE(SameEntries(again.entries, parsed.entries));
    }
    ++replayed;
  }
  // Without this an empty corpus folder would pass, since the loop would check nothing.
  EXPECT_GE(replayed, 5);
}

}  // namespace
}  // namespace engine
