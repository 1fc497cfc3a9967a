#include "engine/data/yaml_tree.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <optional>
#include <sstream>

#include "engine/core/outside_text.h"
#include "engine/data/yaml_diagnosis.h"
#include "engine/data/yaml_tree_memo.h"

namespace engine {

const YamlNode* YamlNode::Find(std::string_view key) const {
  for (const Entry& entry : entries)
    if (entry.key == key) return &entry.value;
  return nullptr;
}

std::string_view YamlNode::KindName() const {
  switch (kind) {
    case Kind::Null:
      return "nothing";
    case Kind::Scalar:
      return "a text";
    case Kind::Sequence:
      return "a list";
    case Kind::Map:
      return "a map";
  }
  return "nothing";
}

std::string YamlNode::Describe() const {
  if (kind != Kind::Scalar) return std::string(KindName());
  constexpr std::size_t kShown = 40;
  std::string text = "'";
  text += scalar.size() > kShown ? scalar.substr(0, kShown) + "..." : scalar;
  text += '\'';
  return text;
}

namespace {

int LineOf(const YAML::Mark& mark) {
  return mark.is_null() ? 0 : mark.line + 1;
}

// The reader counts columns in bytes; people, and their editors, count characters.
int ColumnOf(const YAML::Mark& mark, const TextLines& lines) {
  return mark.is_null() ? 0 : lines.Column(mark.line + 1, static_cast<std::size_t>(mark.column));
}

YamlProblem ProblemAt(const YAML::Mark& mark, const TextLines& lines, std::string message) {
  return {LineOf(mark), std::move(message), ColumnOf(mark, lines)};
}

struct Refusal {
  YamlProblem problem;
  bool tooDeep = false;
};

// Builds the tree from the parser's events. Every open list or map is the last element of its
// parent, so pointers to the open ones stay valid while they are open.
class TreeBuilder : public YAML::EventHandler {
 public:
  TreeBuilder(const YamlReadRules& rules, const TextLines& lines,
              std::vector<YamlProblem>& problems)
      : rules_(rules), lines_(lines), problems_(problems) {}

  YamlNode TakeRoot() { return std::move(root_); }
  int Depth() const { return deepest_; }

  void OnDocumentStart(const YAML::Mark& mark) override {
    if (++documents_ > 1) throw Refusal{ProblemAt(mark, lines_, rules_.secondDocument)};
  }
  void OnDocumentEnd() override {}

  void OnNull(const YAML::Mark& mark, YAML::anchor_t) override { Add(At(mark), true); }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
    throw Refusal{
        ProblemAt(mark, lines_, "aliases (*name) are not supported: write the value out")};
  }
  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t,
                const std::string& value) override {
    YamlNode node = At(mark);
    node.kind = YamlNode::Kind::Scalar;
    node.scalar = value;
    node.quoted = tag == "!";
    Add(std::move(node), true);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                       YAML::EmitterStyle::value) override {
    Open(YamlNode::Kind::Sequence, mark);
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                  YAML::EmitterStyle::value) override {
    Open(YamlNode::Kind::Map, mark);
  }
  void OnMapEnd() override {
    if (!rules_.keepDuplicateKeys) CheckUniqueKeys(*open_.back().node);
    Close();
  }

 private:
  struct OpenContainer {
    YamlNode* node;
    bool expectingKey = true;  // maps only
  };

  YamlNode At(const YAML::Mark& mark) const {
    YamlNode node;
    node.line = LineOf(mark);
    node.column = ColumnOf(mark, lines_);
    return node;
  }

  void Open(YamlNode::Kind kind, const YAML::Mark& mark) {
    if (static_cast<int>(open_.size()) >= rules_.maxNesting) {
      throw Refusal{ProblemAt(mark, lines_,
                              "nested more than " + std::to_string(rules_.maxNesting) +
                                  " levels deep" + rules_.tooDeepReason),
                    true};
    }
    YamlNode node = At(mark);
    node.kind = kind;
    open_.push_back({Add(std::move(node), false)});
    deepest_ = std::max(deepest_, static_cast<int>(open_.size()));
  }

  void Close() { open_.pop_back(); }

  // Places a finished scalar or a newly opened container; returns where it now lives.
  YamlNode* Add(YamlNode node, bool isScalar) {
    if (open_.empty()) {
      root_ = std::move(node);
      return &root_;
    }
    OpenContainer& parent = open_.back();
    if (parent.node->kind == YamlNode::Kind::Sequence) {
      parent.node->items.push_back(std::move(node));
      return &parent.node->items.back();
    }
    if (parent.expectingKey) {
      if (!isScalar || node.kind != YamlNode::Kind::Scalar) {
        throw Refusal{{node.line, rules_.keyNotPlain, node.column}};
      }
      parent.expectingKey = false;
      YamlNode::Entry entry;
      entry.key = std::move(node.scalar);
      entry.keyLine = node.line;
      entry.keyColumn = node.column;
      parent.node->entries.push_back(std::move(entry));
      return nullptr;  // a key is never opened
    }
    parent.expectingKey = true;
    YamlNode::Entry& entry = parent.node->entries.back();
    // The parser marks an empty value where the next token starts, often the next line.
    if (node.kind == YamlNode::Kind::Null) {
      node.line = entry.keyLine;
      node.column = entry.keyColumn;
    }
    YamlNode& value = entry.value;
    value = std::move(node);
    return &value;
  }

  void CheckUniqueKeys(const YamlNode& map) {
    const auto& entries = map.entries;
    if (entries.size() < 2) return;
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return entries[a].key < entries[b].key; });
    for (std::size_t i = 1; i < order.size(); ++i) {
      const YamlNode::Entry& later = entries[order[i]];
      if (later.key == entries[order[i - 1]].key)
        problems_.push_back({later.keyLine, "duplicate key '" + later.key + "'", later.keyColumn});
    }
  }

  const YamlReadRules& rules_;
  const TextLines& lines_;
  std::vector<YamlProblem>& problems_;
  std::vector<OpenContainer> open_;
  YamlNode root_;
  int documents_ = 0;
  int deepest_ = 0;
};

// Listens to nothing: for a second look at a text, to tell malformed YAML from what we refuse.
class IgnoringHandler : public YAML::EventHandler {
 public:
  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
  void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
  void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t,
                const std::string&) override {}
  void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                       YAML::EmitterStyle::value) override {}
  void OnSequenceEnd() override {}
  void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                  YAML::EmitterStyle::value) override {}
  void OnMapEnd() override {}
};

// What the parser itself throws, as a problem; `tooDeep` is set for its own depth guard. The
// parser's words name a symptom ("illegal map value"); the problem names the slip behind it.
YamlProblem ParserProblem(const YAML::Exception& e, std::string_view text, const TextLines& lines,
                          const YamlReadRules& rules, bool& tooDeep) {
  if (dynamic_cast<const YAML::DeepRecursion*>(&e) != nullptr) {
    tooDeep = true;
    return ProblemAt(e.mark, lines, "nested too deeply" + rules.tooDeepReason);
  }
  if (e.mark.is_null()) return {0, "YAML cannot be read: " + e.msg};
  YamlDiagnosis diagnosis = DiagnoseYaml(text, e.mark.line + 1, e.mark.column, e.msg);
  return {diagnosis.line, std::move(diagnosis.message), diagnosis.column};
}

// Our refusals stop the parser early. Where the text is malformed further on, that is the
// better message: the refusal ("map keys must be plain names") may be a symptom of it.
std::optional<Refusal> MalformedYaml(std::string_view text, const TextLines& lines,
                                     const YamlReadRules& rules) {
  std::istringstream stream{std::string(text)};
  IgnoringHandler handler;
  try {
    YAML::Parser parser(stream);
    // Two documents at most: on some malformed texts yaml-cpp reports empty documents without
    // end, and a second one is refused anyway.
    for (int document = 0; document < 2 && parser.HandleNextDocument(handler); ++document) {
    }
  } catch (const YAML::Exception& e) {
    Refusal refusal;
    refusal.problem = ParserProblem(e, text, lines, rules, refusal.tooDeep);
    return refusal;
  } catch (const std::exception& e) {
    return Refusal{{0, std::string("YAML cannot be read: ") + e.what()}};
  }
  return std::nullopt;
}

// The first byte that is not UTF-8, as a problem at its line and column. Another encoding
// (Windows-1252, Latin-1) would otherwise read without complaint and show its accented letters
// as replacement marks in the game.
std::optional<YamlProblem> NotUtf8(std::string_view text) {
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Sequence sequence = ReadUtf8Sequence(text, at);
    if (!sequence.valid) {
      const TextLines lines(text.substr(lineStart, text.find('\n', lineStart) - lineStart));
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[at]));
      return YamlProblem{line,
                         std::string("the file is not UTF-8 text: the byte ") + byte +
                             " here is not UTF-8 (it may be saved as Windows-1252 or Latin-1); "
                             "save the file as UTF-8",
                         lines.Column(1, at - lineStart)};
    }
    if (text[at] == '\n') {
      ++line;
      lineStart = at + 1;
    }
    at += sequence.length;
  }
  return std::nullopt;
}

}  // namespace

namespace {

YamlParseResult ReadYamlTree(std::string_view text, const YamlReadRules& rules) {
  YamlParseResult result;
  // Editors on some systems start a UTF-8 file with a byte-order mark. It is no part of the
  // text: left in, it would count as a column of line 1 and be quoted in suggested fixes.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (std::optional<YamlProblem> problem = NotUtf8(text)) {
    result.problems.push_back(std::move(*problem));
    return result;
  }
  std::istringstream stream{std::string(text)};
  const TextLines lines(text);
  TreeBuilder builder(rules, lines, result.problems);
  try {
    YAML::Parser parser(stream);
    while (parser.HandleNextDocument(builder)) {
    }
  } catch (const Refusal& refusal) {
    std::optional<Refusal> malformed = MalformedYaml(text, lines, rules);
    const Refusal& chosen = malformed ? *malformed : refusal;
    result.problems.push_back(chosen.problem);
    result.tooDeep = chosen.tooDeep;
  } catch (const YAML::Exception& e) {
    result.problems.push_back(ParserProblem(e, text, lines, rules, result.tooDeep));
  } catch (const std::exception& e) {
    // Not expected from the parser; whatever it is, the file is not loaded rather than the
    // game stopped.
    result.problems.push_back({0, std::string("YAML cannot be read: ") + e.what()});
  }
  result.depth = builder.Depth();
  if (!result.problems.empty()) {
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const YamlProblem& a, const YamlProblem& b) { return a.line < b.line; });
    return result;
  }
  result.ok = true;
  result.root = builder.TakeRoot();
  return result;
}

}  // namespace

YamlParseResult ParseYamlTree(std::string_view text, const YamlReadRules& rules) {
  YamlTreeMemo* memo = YamlTreeMemo::Active();
  if (memo) {
    if (std::optional<YamlParseResult> known = memo->Find(text, rules)) return std::move(*known);
  }
  YamlParseResult result = ReadYamlTree(text, rules);
  if (memo) memo->Remember(text, rules, result);
  return result;
}

}  // namespace engine
