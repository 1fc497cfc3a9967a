// Trees kept by the memo come back exactly as reading the text gives them, only for the same
// text read under rules that allow them, and a damaged block is refused whole.
#include "engine/data/yaml_tree_memo.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/yaml_tree.h"

namespace engine {
namespace {

// Holds the forms a kept tree must carry over: block and flow collections, both quote styles,
// plain text, a null, an empty list and a literal block.
constexpr std::string_view kScene = R"(nodes:
- name: Title
  rect: {anchor: stretch, size: [0, 0]}
  components:
  - {type: Text, text: "Before you start", fontSize: 28, bold: true}
  - {type: Image, color: '#1B2436FF'}
  children: []
- name: Empty
  value: ~
  block: |
    two
    lines
)";

// Compares places and quoting as well as values. The size ASSERTs keep the loops from indexing
// past b; an ASSERT returns only from the call it is in, so the rest of the tree is still
// compared.
void ExpectSameTree(const YamlNode& a, const YamlNode& b) {
  ASSERT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.line, b.line);
  EXPECT_EQ(a.column, b.column);
  EXPECT_EQ(a.scalar, b.scalar);
  EXPECT_EQ(a.quoted, b.quoted);
  ASSERT_EQ(a.items.size(), b.items.size());
  for (std::size_t i = 0; i < a.items.size(); ++i) ExpectSameTree(a.items[i], b.items[i]);
  ASSERT_EQ(a.entries.size(), b.entries.size());
  for (std::size_t i = 0; i < a.entries.size(); ++i) {
    EXPECT_EQ(a.entries[i].key, b.entries[i].key);
    EXPECT_EQ(a.entries[i].keyLine, b.entries[i].keyLine);
    EXPECT_EQ(a.entries[i].keyColumn, b.entries[i].keyColumn);
    ExpectSameTree(a.entries[i].value, b.entries[i].value);
  }
}

TEST(YamlTreeMemo, KeptTreesComeBackAsReadAndSurviveAnEncoding) {
  const YamlParseResult read = ParseYamlTree(kScene);
  ASSERT_TRUE(read.ok);
  YamlTreeMemo memo;
  memo.Remember(kScene, {}, read);
  // Starts empty, so whatever it finds came through Encode and Decode.
  YamlTreeMemo copy;
  ASSERT_TRUE(copy.Decode(memo.Encode()));
  for (const YamlTreeMemo* kept : {&memo, &copy}) {
    const std::optional<YamlParseResult> found = kept->Find(kScene, {});
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->ok);
    EXPECT_EQ(found->depth, read.depth);
    ExpectSameTree(found->root, read.root);
  }
}

TEST(YamlTreeMemo, OnlyTheSameTextUnderRulesThatAllowItIsFound) {
  const YamlParseResult read = ParseYamlTree(kScene);
  YamlTreeMemo memo;
  memo.Remember(kScene, {}, read);
  std::string changed(kScene);
  // Turns fontSize 28 into 38: the text keeps its length and is still valid YAML, so only its
  // content tells it apart.
  changed[changed.find("28")] = '3';
  EXPECT_FALSE(memo.Find(changed, {})) << "one character changed";
  EXPECT_FALSE(memo.Find(kScene.substr(0, kScene.size() - 1), {})) << "cut short";
  YamlReadRules duplicates;
  // No map in kScene repeats a key, so the tree would be the same; the differing rule alone makes
  // this a miss.
  duplicates.keepDuplicateKeys = true;
  EXPECT_FALSE(memo.Find(kScene, duplicates)) << "read under other duplicate rules";
  YamlReadRules shallow;
  // The tree is 5 deep (map, list, node, components, component), so these rules allow 4.
  shallow.maxNesting = read.depth - 1;
  EXPECT_FALSE(memo.Find(kScene, shallow)) << "nested deeper than these rules allow";

  const std::string refused = "a: [1, 2\n";
  memo.Remember(refused, {}, ParseYamlTree(refused));
  EXPECT_FALSE(memo.Find(refused, {})) << "a refusal is always read afresh, with its message";
  EXPECT_EQ(memo.Size(), 1u);
}

TEST(YamlTreeMemo, TheActiveMemoServesAndLearnsTheReader) {
  YamlTreeMemo memo;
  YamlTreeMemo::Activate(&memo);
  const YamlParseResult first = ParseYamlTree(kScene);
  EXPECT_EQ(memo.Size(), 1u);
  const YamlParseResult second = ParseYamlTree(kScene);
  // Comes before the ASSERT, which may return early: the memo is a local, and the reader must not
  // be left pointing to it.
  YamlTreeMemo::Activate(nullptr);
  ASSERT_TRUE(first.ok && second.ok);
  ExpectSameTree(first.root, second.root);
  EXPECT_FALSE(ParseYamlTree("a: [1, 2\n").ok);
}

TEST(YamlTreeMemo, ADamagedBlockIsRefusedWhole) {
  YamlTreeMemo memo;
  memo.Remember(kScene, {}, ParseYamlTree(kScene));
  // With two trees kept, a cut can fall after the first one, and even then nothing of it may stay.
  memo.Remember("b: 2\n", {}, ParseYamlTree("b: 2\n"));
  const std::string block = memo.Encode();
  YamlTreeMemo copy;
  for (std::size_t cut = 0; cut < block.size(); ++cut) {
    EXPECT_FALSE(copy.Decode(block.substr(0, cut))) << "cut at " << cut;
    EXPECT_EQ(copy.Size(), 0u);
  }
  EXPECT_FALSE(copy.Decode(block + "x")) << "bytes after the end";
  EXPECT_FALSE(copy.Decode("unread yaml trees 0\n")) << "another format";
  for (std::size_t at = 0; at < block.size(); ++at) {
    std::string damaged = block;
    // Flips one bit, so the byte always changes, for example 'a' (0x61) to 'A' (0x41).
    damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
    EXPECT_FALSE(copy.Decode(damaged)) << "a byte changed at " << at;
  }
  // The same object takes the good block after all those refusals, and holds just its two trees.
  EXPECT_TRUE(copy.Decode(block));
  EXPECT_EQ(copy.Size(), 2u);
}

}  // namespace
}  // namespace engine
