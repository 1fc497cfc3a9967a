#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The deepest nesting a content file may have. Records need five levels (a conversation, its
// dialogue, the list of lines, a line, its choice, a list of names); anything much deeper is
// not a record, and refusing it early keeps every later step shallow.
inline constexpr int kMaxContentNesting = 32;

struct YamlProblem {
  int line = 0;  // from 1
  std::string message;
};

// Reads the text as YAML once, before it becomes a node tree, and refuses what no record
// needs and what would make later steps costly: malformed YAML, nesting deeper than
// kMaxContentNesting, aliases (one short alias can stand for a large part of the file, many
// times over), and more than one document.
std::optional<YamlProblem> ScreenYaml(std::string_view text);

}  // namespace game
