#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A YAML document read into plain values that remember their line. Scene and template readers
// walk this instead of yaml-cpp's own nodes: it is cheaper to build, has nothing shared
// between nodes (no aliases), and every value knows where it was written.
class YamlNode {
 public:
  enum class Kind { Null, Scalar, Sequence, Map };

  struct Entry;

  Kind kind = Kind::Null;
  int line = 0;         // from 1
  int column = 0;       // from 1
  std::string scalar;   // for Kind::Scalar
  bool quoted = false;  // a scalar written in quotes (or as a block), never a number or null
  std::vector<YamlNode> items;  // for Kind::Sequence
  std::vector<Entry> entries;   // for Kind::Map, in written order; keys are unique

  bool IsNull() const { return kind == Kind::Null; }
  bool IsScalar() const { return kind == Kind::Scalar; }
  bool IsSequence() const { return kind == Kind::Sequence; }
  bool IsMap() const { return kind == Kind::Map; }

  // The value under `key` in a map, or null when absent (or when this is not a map).
  const YamlNode* Find(std::string_view key) const;

  // For messages: "a text", "a list", "a map", "nothing".
  std::string_view KindName() const;
  // For messages: the scalar in quotes, or the kind name.
  std::string Describe() const;
};

struct YamlNode::Entry {
  std::string key;
  int keyLine = 0;
  int keyColumn = 0;
  YamlNode value;
};

// Nesting of lists and maps beyond this is refused. A scene needs two levels per level of
// nodes and a few more for a component's values; this allows about 45 levels of nodes.
inline constexpr int kMaxYamlNesting = 100;

struct YamlProblem {
  int line = 0;  // from 1; 0 when no line applies
  std::string message;
  int column = 0;  // from 1; 0 when not known
};

// What a kind of file allows, and how its refusals are worded where the words depend on what
// the file holds (scene files speak of documents, content files of records).
struct YamlReadRules {
  // Lists and maps inside each other, the document's own map or list counting as the first.
  int maxNesting = kMaxYamlNesting;
  // Kept in written order instead of refused; the reader then reports them in its own words.
  bool keepDuplicateKeys = false;
  std::string secondDocument = "one document per file: a second starts here";
  std::string keyNotPlain = "map keys must be plain names";
  // Said after "nested more than N levels deep" and "nested too deeply".
  std::string tooDeepReason;
};

struct YamlParseResult {
  bool ok = false;
  YamlNode root;                      // Null for an empty document
  std::vector<YamlProblem> problems;  // set when !ok
  int depth = 0;                      // the deepest nesting of lists and maps in the text
  bool tooDeep = false;               // refused for its nesting
};

// Reads one YAML document. Refused, with the line where the trouble starts: malformed YAML,
// nesting deeper than the rules allow, aliases (a short alias can stand for a large part of
// the file many times over, and a self-referring one for an endless tree), keys that are not
// plain scalars, duplicate keys (unless kept), and a second document.
YamlParseResult ParseYamlTree(std::string_view text, const YamlReadRules& rules = {});

}  // namespace engine
