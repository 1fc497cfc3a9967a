#include "engine/data/yaml_tree.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <sstream>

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

struct Refusal {
  int line;
  std::string message;
};

// Builds the tree from the parser's events. Every open list or map is the last element of its
// parent, so pointers to the open ones stay valid while they are open.
class TreeBuilder : public YAML::EventHandler {
 public:
  explicit TreeBuilder(std::vector<YamlProblem>& problems) : problems_(problems) {}

  YamlNode TakeRoot() { return std::move(root_); }
  bool HasRoot() const { return hasRoot_; }

  void OnDocumentStart(const YAML::Mark& mark) override {
    if (++documents_ > 1)
      throw Refusal{LineOf(mark), "one document per file: a second starts here"};
  }
  void OnDocumentEnd() override {}

  void OnNull(const YAML::Mark& mark, YAML::anchor_t) override {
    YamlNode node;
    node.line = LineOf(mark);
    Add(std::move(node), true);
  }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
    throw Refusal{LineOf(mark), "aliases (*name) are not supported: write the value out"};
  }
  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t,
                const std::string& value) override {
    YamlNode node;
    node.kind = YamlNode::Kind::Scalar;
    node.line = LineOf(mark);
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
    CheckUniqueKeys(*open_.back().node);
    Close();
  }

 private:
  struct OpenContainer {
    YamlNode* node;
    bool expectingKey = true;  // maps only
  };

  void Open(YamlNode::Kind kind, const YAML::Mark& mark) {
    if (static_cast<int>(open_.size()) >= kMaxYamlNesting) {
      throw Refusal{LineOf(mark),
                    "nested more than " + std::to_string(kMaxYamlNesting) + " levels deep"};
    }
    YamlNode node;
    node.kind = kind;
    node.line = LineOf(mark);
    open_.push_back({Add(std::move(node), false)});
  }

  void Close() { open_.pop_back(); }

  // Places a finished scalar or a newly opened container; returns where it now lives.
  YamlNode* Add(YamlNode node, bool isScalar) {
    if (open_.empty()) {
      root_ = std::move(node);
      hasRoot_ = true;
      return &root_;
    }
    OpenContainer& parent = open_.back();
    if (parent.node->kind == YamlNode::Kind::Sequence) {
      parent.node->items.push_back(std::move(node));
      return &parent.node->items.back();
    }
    if (parent.expectingKey) {
      if (!isScalar || node.kind != YamlNode::Kind::Scalar) {
        throw Refusal{node.line, "map keys must be plain names"};
      }
      parent.expectingKey = false;
      YamlNode::Entry entry;
      entry.key = std::move(node.scalar);
      entry.keyLine = node.line;
      parent.node->entries.push_back(std::move(entry));
      return nullptr;  // a key is never opened
    }
    parent.expectingKey = true;
    YamlNode::Entry& entry = parent.node->entries.back();
    // The parser marks an empty value where the next token starts, often the next line.
    if (node.kind == YamlNode::Kind::Null) node.line = entry.keyLine;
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
        problems_.push_back({later.keyLine, "duplicate key '" + later.key + "'"});
    }
  }

  std::vector<YamlProblem>& problems_;
  std::vector<OpenContainer> open_;
  YamlNode root_;
  bool hasRoot_ = false;
  int documents_ = 0;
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

// Our refusals stop the parser early. Where the text is malformed further on, that is the
// better message: the refusal ("map keys must be plain names") may be a symptom of it.
std::optional<YamlProblem> MalformedYaml(std::string_view text) {
  std::istringstream stream{std::string(text)};
  IgnoringHandler handler;
  try {
    YAML::Parser parser(stream);
    // Two documents at most: on some malformed texts yaml-cpp reports empty documents without
    // end, and a second one is refused anyway.
    for (int document = 0; document < 2 && parser.HandleNextDocument(handler); ++document) {
    }
  } catch (const YAML::DeepRecursion& e) {
    return YamlProblem{LineOf(e.mark), "nested too deeply"};
  } catch (const YAML::Exception& e) {
    return YamlProblem{LineOf(e.mark), "malformed YAML: " + e.msg};
  } catch (const std::exception& e) {
    return YamlProblem{0, std::string("malformed YAML: ") + e.what()};
  }
  return std::nullopt;
}

}  // namespace

YamlParseResult ParseYamlTree(std::string_view text) {
  YamlParseResult result;
  std::istringstream stream{std::string(text)};
  TreeBuilder builder(result.problems);
  try {
    YAML::Parser parser(stream);
    while (parser.HandleNextDocument(builder)) {
    }
  } catch (const Refusal& refusal) {
    std::optional<YamlProblem> malformed = MalformedYaml(text);
    result.problems.push_back(malformed ? std::move(*malformed)
                                        : YamlProblem{refusal.line, refusal.message});
  } catch (const YAML::DeepRecursion& e) {
    result.problems.push_back({LineOf(e.mark), "nested too deeply"});
  } catch (const YAML::Exception& e) {
    result.problems.push_back({LineOf(e.mark), "malformed YAML: " + e.msg});
  } catch (const std::exception& e) {
    // Not expected from the parser; whatever it is, the file is not loaded rather than the
    // game stopped.
    result.problems.push_back({0, std::string("malformed YAML: ") + e.what()});
  }
  if (!result.problems.empty()) {
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const YamlProblem& a, const YamlProblem& b) { return a.line < b.line; });
    return result;
  }
  result.ok = true;
  result.root = builder.TakeRoot();
  return result;
}

}  // namespace engine
