#include "engine/data/yaml_tree.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(YamlTreeTest, KeepsKindsOrderAndLines) {
  const YamlParseResult parsed = ParseYamlTree(
      "b: plain\n"
      "a: 'quoted'\n"
      "list:\n"
      "  - 1\n"
      "  - {x: ~}\n"
      "empty:\n");
  // Fatal, because the lines below dereference what Find returns and index into the lists.
  ASSERT_TRUE(parsed.ok);
  const YamlNode& root = parsed.root;
  ASSERT_TRUE(root.IsMap());
  ASSERT_EQ(root.entries.size(), 4u);
  EXPECT_EQ(root.entries[0].key, "b");  // written order, not sorted
  EXPECT_FALSE(root.Find("b")->quoted);
  EXPECT_TRUE(root.Find("a")->quoted);
  const YamlNode& list = *root.Find("list");
  ASSERT_TRUE(list.IsSequence());
  EXPECT_EQ(list.items[0].scalar, "1");
  EXPECT_EQ(list.items[0].line, 4);
  EXPECT_EQ(list.items[1].line, 5);
  // A '~' and a value left out both read as null. Either way the key is present, so Find gives a
  // node, unlike for the unknown key at the end, which gives nullptr.
  EXPECT_TRUE(list.items[1].Find("x")->IsNull());
  // An empty value is placed on its key's line, not where the parser looked next.
  EXPECT_TRUE(root.Find("empty")->IsNull());
  EXPECT_EQ(root.Find("empty")->line, 6);
  EXPECT_EQ(root.Find("nope"), nullptr);
}

TEST(YamlTreeTest, RefusesWithTheLineWhereTheTroubleStarts) {
  const std::string deep =
      std::string(kMaxYamlNesting + 1, '[') + std::string(kMaxYamlNesting + 1, ']');
  const std::string veryDeep = std::string(5000, '[') + std::string(5000, ']');
  const std::vector<std::tuple<std::string, int, const char*>> cases = {
      {"a: [1, 2\n", 1, "the list opened with '[' here is never closed"},
      {"a: 1\n b: 2\n", 2, "this line is indented further than the line above"},
      {"x: &anchor {a: 1}\ny: *anchor\n", 2, "aliases (*name) are not supported"},
      {"? [a, b]\n: c\n", 1, "map keys must be plain names"},
      {"a: 1\n---\nb: 2\n", 2, "one document per file"},
      {deep, 1, "nested more than 100 levels deep"},
      {veryDeep, 1, "nested"},
      {"\t- a", 1, "a tab indents this line"},
      // On this text yaml-cpp reports empty documents without end; we stop at the second.
      {",nodes:\n  -\xe0\x91\x9esize:\x92\x9a\xc5\xdf*hone? /Bakk\n=", 2, "not UTF-8"},
      {",nodes:\n  -size:\n=", 1, "one document per file"},
  };
  for (const auto& [text, line, message] : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    const YamlParseResult parsed = ParseYamlTree(text);
    EXPECT_FALSE(parsed.ok);
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0].line, line);
    EXPECT_NE(parsed.problems[0].message.find(message), std::string::npos)
        << parsed.problems[0].message;
  }
}

// Text files are UTF-8: another encoding is one problem at its first bad byte, counted as an
// editor counts columns, and the fix is named. A byte-order mark is not part of the text.
TEST(YamlTreeTest, ReadsUtf8OnlyAndLooksPastAByteOrderMark) {
  const std::vector<std::tuple<std::string, int, int, const char*>> refused = {
      {"a: 1\nname: Ros\xE9 Mu\xF1oz\n", 2, 10, "the byte 0xE9 here is not UTF-8"},
      {"a: \xC3\xA9t\xC3\xA9\r\nb: caf\xE9\r\n", 2, 7, "save the file as UTF-8"},
      {std::string("\xFF\xFE"
                   "a\0:\0",
                   6),
       1, 1, "the byte 0xFF"},  // UTF-16, which is not UTF-8 either
      {"\xEF\xBB\xBF"
       "a: b\xC0\xAF\n",
       1, 5, "the byte 0xC0"},  // overlong, after the mark
  };
  for (const auto& [text, line, column, message] : refused) {
    SCOPED_TRACE(line);
    const YamlParseResult parsed = ParseYamlTree(text);
    EXPECT_FALSE(parsed.ok);
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0].line, line);
    EXPECT_EQ(parsed.problems[0].column, column);
    EXPECT_NE(parsed.problems[0].message.find(message), std::string::npos)
        << parsed.problems[0].message;
  }

  const YamlParseResult marked = ParseYamlTree(
      "\xEF\xBB\xBF"
      "name: Ros\xC3\xA9\r\nb: 2\r\n");
  ASSERT_TRUE(marked.ok);
  EXPECT_EQ(marked.root.entries[0].key, "name");
  EXPECT_EQ(marked.root.entries[0].keyColumn, 1);
  EXPECT_EQ(marked.root.Find("name")->scalar, "Ros\xC3\xA9");
  EXPECT_EQ(marked.root.Find("name")->column, 7);
  EXPECT_EQ(marked.root.Find("b")->line, 2);

  const YamlParseResult slip = ParseYamlTree(
      "\xEF\xBB\xBF"
      "a: [1, 2\n");
  ASSERT_EQ(slip.problems.size(), 1u);
  EXPECT_EQ(slip.problems[0].column, 4);
}

TEST(YamlTreeTest, ReportsEveryDuplicateKey) {
  const YamlParseResult parsed = ParseYamlTree("a: 1\nb: 2\na: 3\nm: {b: 1, b: 2}\nb: 4\n");
  EXPECT_FALSE(parsed.ok);
  ASSERT_EQ(parsed.problems.size(), 3u);
  EXPECT_EQ(parsed.problems[0].line, 3);
  EXPECT_EQ(parsed.problems[0].message, "duplicate key 'a'");
  EXPECT_EQ(parsed.problems[1].line, 4);
  EXPECT_EQ(parsed.problems[2].line, 5);
  EXPECT_EQ(parsed.problems[2].message, "duplicate key 'b'");
}

TEST(YamlTreeTest, PlacesEveryValueAndKeyAtItsColumn) {
  const YamlParseResult parsed = ParseYamlTree("top:\n  - {a: 1,  b: [x]}\n  - c: 'q'\n");
  ASSERT_TRUE(parsed.ok);
  const YamlNode& list = *parsed.root.Find("top");
  EXPECT_EQ(parsed.root.entries[0].keyColumn, 1);
  // Columns count from 1, and a map in braces is placed at its '{'. In this line the brace is at
  // 5, a at 6, its value at 9 and the comma at 10; two spaces put b at 13, the '[' at 16 and x at
  // 17.
  EXPECT_EQ(list.items[0].column, 5);
  EXPECT_EQ(list.items[0].entries[1].keyColumn, 13);
  EXPECT_EQ(list.items[0].Find("b")->items[0].column, 17);
  EXPECT_EQ(list.items[1].entries[0].keyColumn, 5);
  // A quoted value is placed at its opening quote, not at its first letter.
  EXPECT_EQ(list.items[1].Find("c")->column, 8);
  EXPECT_EQ(parsed.depth, 4);  // the document's map, the list, a map, the list in it

  const YamlParseResult broken = ParseYamlTree("a:\n  b: [1, 2\n");
  ASSERT_EQ(broken.problems.size(), 1u);
  // Columns start at 1, so a 0 here would mean a problem without a place.
  EXPECT_GT(broken.problems[0].column, 0);
}

// Content files read with the same reader under their own rules: shallower, duplicate keys
// left to the record reader, and refusals in the words of records.
TEST(YamlTreeTest, ReadsUnderTheRulesOfTheFileKind) {
  YamlReadRules rules;
  rules.maxNesting = 3;
  rules.keepDuplicateKeys = true;
  rules.secondDocument = "one record per file";
  rules.keyNotPlain = "a field name must be plain text";
  rules.tooDeepReason = "; no record needs that";

  // The value of b sits exactly at the limit of 3: the document's map, a list and the list in it.
  // The first refused case below has one list more and so reaches 4.
  const YamlParseResult kept = ParseYamlTree("a: 1\nb: [[2]]\na: 3\n", rules);
  ASSERT_TRUE(kept.ok);
  ASSERT_EQ(kept.root.entries.size(), 3u);
  EXPECT_EQ(kept.root.entries[2].key, "a");
  EXPECT_EQ(kept.root.Find("a")->scalar, "1");  // the first of equal keys

  // The words for a second document and for a key that is not plain replace the whole message,
  // while the reason for the depth is added to the end of the usual one. The flag is set for the
  // depth alone, so a caller can tell that refusal apart without reading its text.
  const std::vector<std::tuple<std::string, std::string, bool>> cases = {
      {"a: [[[1]]]\n", "nested more than 3 levels deep; no record needs that", true},
      {"a: 1\n---\nb: 2\n", "one record per file", false},
      {"? [a]\n: 1\n", "a field name must be plain text", false},
  };
  for (const auto& [text, message, tooDeep] : cases) {
    SCOPED_TRACE(text);
    const YamlParseResult parsed = ParseYamlTree(text, rules);
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0].message, message);
    EXPECT_EQ(parsed.tooDeep, tooDeep);
  }
}

}  // namespace
}  // namespace engine
