#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/data/yaml_tree.h"

namespace engine {

// Trees of YAML texts read before, so that a text read again is not scanned again: yaml-cpp's
// scanner is most of what a start of the game costs beyond SDL's own. A tree is found by its
// text (two independent 64-bit hashes and the length) and by whether duplicate keys were kept;
// only texts that were read without a problem are kept, so every refusal and its message still
// comes from reading the text itself.
//
// The memo can be saved as one block of bytes and read back (`Encode`, `Decode`); a block that
// is damaged in any way is refused as a whole. It is used by `ParseYamlTree` only while it is
// the active one (`Activate`), which the game does for its own start; everything else reads
// every text afresh.
class YamlTreeMemo {
 public:
  // The active memo, or null.
  static YamlTreeMemo* Active();
  // Makes `memo` the one `ParseYamlTree` uses (null for none); the caller keeps it alive.
  static void Activate(YamlTreeMemo* memo);

  // The tree of `text` as it was read with these rules, or nothing.
  std::optional<YamlParseResult> Find(std::string_view text, const YamlReadRules& rules) const;
  // Keeps what reading `text` gave, if it was read without a problem.
  void Remember(std::string_view text, const YamlReadRules& rules, const YamlParseResult& read);

  std::size_t Size() const { return trees_.size(); }
  std::string Encode() const;
  // Replaces what is kept with a block `Encode` made; false (and nothing kept) when it is not one.
  bool Decode(std::string_view block);

 private:
  // hash, second hash, length, duplicate keys kept
  using Key = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, bool>;
  struct Tree {
    int depth = 0;
    std::string bytes;  // the encoded root
  };
  static Key KeyOf(std::string_view text, const YamlReadRules& rules);

  std::map<Key, Tree> trees_;
};

}  // namespace engine
