/*
 * Checks the JSON layer that the engine's files go through: ParseJson, which returns failures as a
 * result with an error text, DumpCompact, which writes a value back without spaces, and
 * IsValidUtf8. The parser must refuse hostile nesting before it can exhaust the stack, and it must
 * agree with IsValidUtf8 on which bytes make a string. Most tests are tables of inputs, with the
 * broken bytes spelled as escapes.
 */
#include "engine/io/json.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Nested(2, '[', ']') gives "[[]]", which is two levels deep.
std::string Nested(int depth, char open, char close) {
  return std::string(static_cast<std::size_t>(depth), open) +
         std::string(static_cast<std::size_t>(depth), close);
}

// NestedObjects(2) gives {"a":{"a":1}}. The 1 is needed because a member must have a value, and it
// adds no level.
std::string NestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"a\":";
  text += "1";
  text += std::string(static_cast<std::size_t>(depth), '}');
  return text;
}

TEST(ParseJsonTest, RefusesNestingPastTheCapInsteadOfRecursing) {
  struct Case {
    std::string text;
    int maxDepth;
    bool ok;
  };
  // Arrays and objects count alike towards the cap: [{"a":[1]}] is array, object, array, so 3
  // levels fit a cap of 3 and one more bracket does not. The last case is never closed, yet it
  // must report the nesting and not the missing end, which shows that the cap acts during the
  // parse.
  const Case cases[] = {
      {Nested(kMaxJsonDepth, '[', ']'), kMaxJsonDepth, true},
      {Nested(kMaxJsonDepth + 1, '[', ']'), kMaxJsonDepth, false},
      {NestedObjects(kMaxJsonDepth), kMaxJsonDepth, true},
      {NestedObjects(kMaxJsonDepth + 1), kMaxJsonDepth, false},
      {"[{\"a\":[1]}]", 3, true},
      {"[{\"a\":[[1]]}]", 3, false},
      {Nested(1000000, '[', ']'), kMaxJsonDepth, false},  // would overflow a recursive copy
      {std::string(1000000, '['), kMaxJsonDepth, false},
  };
  for (const Case& c : cases) {
    // Cut to 40 characters, since some of the texts are a million or more long.
    SCOPED_TRACE(c.text.substr(0, 40));
    const JsonParseResult result = ParseJson(c.text, c.maxDepth);
    EXPECT_EQ(result.ok, c.ok) << result.error;
    if (!c.ok) {
      EXPECT_EQ(result.error, "nesting deeper than " + std::to_string(c.maxDepth) + " levels");
    }
  }
}

TEST(ParseJsonTest, RefusesTextThatIsNotOneJsonValue) {
  // The last text needs its length of 5 given, because a plain literal would end at the NUL and
  // test an unclosed string instead.
  const std::string cases[] = {
      "",
      "   ",
      "{",
      "{\"a\":1}x",
      "[1,]",
      "{\"a\":1,}",
      "nan",
      "'a'",
      "\"a\xff\"",
      "\"\xc0\x80\"",
      "\"tab\there\"",
      "[1] [2]",
      std::string("\"a\0b\"", 5),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    const JsonParseResult result = ParseJson(text);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
  }
}

TEST(DumpCompactTest, WritesMembersInTheirOrderWithoutSpaces) {
  // Neither level is in alphabetical order (pendingMessages before completedMessages, b before a),
  // so a dump that sorted its keys would fail here.
  const JsonParseResult parsed = ParseJson(
      "{ \"pendingMessages\" : [ ], \"completedMessages\" : [ \"Welcome\", \"x\\u0000y\" ],\n"
      "  \"newImageCount\" : -3, \"z\" : { \"b\" : true, \"a\" : null, \"f\" : 1.5 } }");
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(DumpCompact(parsed.value),
            "{\"pendingMessages\":[],\"completedMessages\":[\"Welcome\",\"x\\u0000y\"],"
            "\"newImageCount\":-3,\"z\":{\"b\":true,\"a\":null,\"f\":1.5}}");
  // The escape was decoded to a real NUL byte in a string of length 3, and the dump above turned
  // it back into an escape.
  EXPECT_EQ(parsed.value["completedMessages"][1].get<std::string>(), std::string("x\0y", 3));

  Json record = Json::object();
  record["completedMessages"] = Json::array();
  record["pendingMessages"] = Json::array();
  EXPECT_EQ(DumpCompact(record), "{\"completedMessages\":[],\"pendingMessages\":[]}");
}

TEST(DumpCompactTest, ReplacesInvalidUtf8InsteadOfThrowing) {
  Json value = Json::object();
  // The byte ff can never occur in UTF-8, and c3 starts a two-byte sequence that the end cuts off.
  // Each becomes U+FFFD, the bytes ef bf bd, in a key as well as in a value.
  value["bad\xff"] = "a\xc3";
  EXPECT_EQ(DumpCompact(value), "{\"bad\xef\xbf\xbd\":\"a\xef\xbf\xbd\"}");
}

// IsValidUtf8 decides how the preference file writes a string, so it must agree with the
// parser: what it accepts must read back unchanged, what it refuses the parser refuses too.
TEST(IsValidUtf8Test, AgreesWithTheParser) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"Zoë", true},
      {"\xe2\x82\xac", true},       // €
      {"\xf0\x9f\x98\x80", true},   // 😀
      {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF
      {"\xed\x9f\xbf", true},       // U+D7FF, just below the surrogates
      {"\xc0\x80", false},          // overlong NUL
      {"\xc1\xbf", false},          // overlong
      {"\xe0\x80\x80", false},      // overlong
      {"\xf0\x8f\xbf\xbf", false},  // overlong
      {"\xed\xa0\x80", false},      // surrogate
      {"\xf4\x90\x80\x80", false},  // past U+10FFFF
      {"\xf5\x80\x80\x80", false},
      {"\x80", false},
      {"\xe2\x82", false},  // cut short
      {"a\xe2\x82!", false},
      {"\xff", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsValidUtf8(c.text), c.valid);
    // The text goes between the quotes unescaped. That works because no case holds a quote, a
    // backslash or a control character, which the parser would treat differently for reasons
    // unrelated to UTF-8.
    const JsonParseResult parsed = ParseJson("\"" + c.text + "\"");
    EXPECT_EQ(parsed.ok, c.valid);
    if (parsed.ok) {
      EXPECT_EQ(parsed.value.get<std::string>(), c.text);
    }
  }
  // Kept out of the table because the two differ here: NUL is valid UTF-8, but the parser refuses
  // it unescaped inside a string.
  EXPECT_TRUE(IsValidUtf8(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace engine
