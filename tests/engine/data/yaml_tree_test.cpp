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
      {"a: [1, 2\n", 2, "malformed YAML: end of sequence flow not found"},
      {"a: 1\n b: 2\n", 2, "malformed YAML"},
      {"x: &anchor {a: 1}\ny: *anchor\n", 2, "aliases (*name) are not supported"},
      {"? [a, b]\n: c\n", 1, "map keys must be plain names"},
      {"a: 1\n---\nb: 2\n", 2, "one document per file"},
      {deep, 1, "nested more than 100 levels deep"},
      {veryDeep, 1, "nested"},
      {"\t- a", 1, "malformed YAML"},
      // On this text yaml-cpp reports empty documents without end; we stop at the second.
      {",nodes:\n  -\xe0\x91\x9esize:\x92\x9a\xc5\xdf*hone? /Bakk\n=", 1, "one document per file"},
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

}  // namespace
}  // namespace engine
