/*
 * Keeps parsed YAML trees as compact byte strings in a map and rebuilds a tree when the same text
 * comes up again. Remember flattens a successful result with PutNode; Find looks the text up by
 * KeyOf and unpacks the bytes with Reader, so a hit costs two hashes and a decode. Encode wraps
 * the whole map in a start text and a closing hash, and Decode undoes that without unpacking the
 * trees. The Put functions and Reader must mirror each other field by field, since the bytes carry
 * no field names.
 */
#include "engine/data/yaml_tree_memo.h"

#include <cstring>

namespace engine {

namespace {

// Borrowed, never deleted here: Activate(nullptr) has to come before the memo it points to is
// destroyed, or Active would hand out a dangling pointer.
YamlTreeMemo* active = nullptr;

// Decode knows the layout by this start alone, so a change to what the Put functions write needs a
// different text here; otherwise blocks saved in the former layout would pass the closing hash and
// be misread.
constexpr std::string_view kMagic = "unread yaml trees 1\n";

// FNV-1a, and a second pass of a multiply-xorshift mix over the same bytes: a text is taken
// for another only when both hashes and the length agree.
std::uint64_t Fnv(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Takes eight bytes at a time and then the tail singly: 19 bytes make two words and three single
// steps. The size goes into the seed. memcpy is used because the text need not be aligned for a
// 64-bit read.
std::uint64_t Mix(std::string_view text) {
  std::uint64_t hash = 0x9e3779b97f4a7c15ull ^ text.size();
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    hash = (hash ^ word) * 0xbf58476d1ce4e5b9ull;
    hash ^= hash >> 31;
  }
  for (; i < text.size(); ++i) {
    hash = (hash ^ static_cast<unsigned char>(text[i])) * 0x94d049bb133111ebull;
    hash ^= hash >> 29;
  }
  return hash;
}

// 300 becomes 0xAC 0x02: the low seven bits (0x2C) with the high bit set, then the remaining 2.
// Values below 128 take one byte.
void PutNumber(std::string& out, std::uint64_t value) {
  // Seven bits a byte, the high bit saying that more follow.
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

void PutText(std::string& out, std::string_view text) {
  PutNumber(out, text.size());
  out.append(text);
}

void PutNode(std::string& out, const YamlNode& node) {
  // The kind sits in the low four bits and the quoted flag in 0x10, so a quoted scalar is 0x11.
  // The kind's number is stored as it is, so reordering the enum changes the format.
  out.push_back(static_cast<char>(static_cast<int>(node.kind) | (node.quoted ? 0x10 : 0)));
  PutNumber(out, static_cast<std::uint64_t>(node.line));
  PutNumber(out, static_cast<std::uint64_t>(node.column));
  switch (node.kind) {
    case YamlNode::Kind::Null:
      break;
    case YamlNode::Kind::Scalar:
      PutText(out, node.scalar);
      break;
    case YamlNode::Kind::Sequence:
      PutNumber(out, node.items.size());
      for (const YamlNode& item : node.items) PutNode(out, item);
      break;
    case YamlNode::Kind::Map:
      PutNumber(out, node.entries.size());
      for (const YamlNode::Entry& entry : node.entries) {
        PutText(out, entry.key);
        PutNumber(out, static_cast<std::uint64_t>(entry.keyLine));
        PutNumber(out, static_cast<std::uint64_t>(entry.keyColumn));
        PutNode(out, entry.value);
      }
      break;
  }
}

// Reads what the Put functions wrote; every read is checked against the end, so a damaged
// block fails instead of reading past it.
class Reader {
 public:
  // Holds only a view that shrinks as it is read: the bytes must outlive the reader and whatever
  // Text returns.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return bytes_.empty(); }

  bool Number(std::uint64_t& value) {
    value = 0;
    // At most ten bytes (shifts 0 to 63); a tenth that still announces more is refused, which
    // keeps the shift below 64.
    for (int shift = 0; shift < 64; shift += 7) {
      if (bytes_.empty()) return false;
      const auto byte = static_cast<unsigned char>(bytes_.front());
      bytes_.remove_prefix(1);
      value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
  bool Int(int& value) {
    std::uint64_t number = 0;
    // A negative int was written as a huge unsigned value, so it fails here instead of coming
    // back.
    if (!Number(number) || number > 0x7FFFFFFF) return false;
    value = static_cast<int>(number);
    return true;
  }
  bool Text(std::string_view& text) {
    std::uint64_t size = 0;
    if (!Number(size) || size > bytes_.size()) return false;
    // Bounded by the bytes left above, so it fits a size on every target, 32-bit ones included.
    const auto length = static_cast<std::size_t>(size);
    text = bytes_.substr(0, length);
    bytes_.remove_prefix(length);
    return true;
  }
  bool Node(YamlNode& node, int depth) {
    // The root is at depth 0, so a scalar inside 100 nested lists is at depth 100 and passes. The
    // limit bounds the recursion whatever the bytes say.
    if (bytes_.empty() || depth > kMaxYamlNesting + 1) return false;
    const auto tag = static_cast<unsigned char>(bytes_.front());
    bytes_.remove_prefix(1);
    const int kind = tag & 0x0F;
    if (kind > static_cast<int>(YamlNode::Kind::Map) || (tag & ~0x1Fu) != 0) return false;
    node.kind = static_cast<YamlNode::Kind>(kind);
    node.quoted = (tag & 0x10) != 0;
    if (!Int(node.line) || !Int(node.column)) return false;
    std::uint64_t count = 0;
    std::string_view text;
    switch (node.kind) {
      case YamlNode::Kind::Null:
        return true;
      case YamlNode::Kind::Scalar:
        if (!Text(text)) return false;
        node.scalar.assign(text);
        return true;
      case YamlNode::Kind::Sequence:
        // Each item takes at least three bytes: a count past that is damage.
        if (!Number(count) || count > bytes_.size() / 3) return false;
        node.items.resize(static_cast<std::size_t>(count));
        for (YamlNode& item : node.items)
          if (!Node(item, depth + 1)) return false;
        return true;
      case YamlNode::Kind::Map:
        // An entry takes at least six bytes: one for the key's length, two for its position and
        // three for the value. Checking before the resize keeps a damaged count from asking for a
        // huge allocation.
        if (!Number(count) || count > bytes_.size() / 6) return false;
        node.entries.resize(static_cast<std::size_t>(count));
        for (YamlNode::Entry& entry : node.entries) {
          if (!Text(text) || !Int(entry.keyLine) || !Int(entry.keyColumn)) return false;
          entry.key.assign(text);
          if (!Node(entry.value, depth + 1)) return false;
        }
        return true;
    }
    return false;
  }

 private:
  std::string_view bytes_;
};

}  // namespace

YamlTreeMemo* YamlTreeMemo::Active() {
  return active;
}

void YamlTreeMemo::Activate(YamlTreeMemo* memo) {
  active = memo;
}

YamlTreeMemo::Key YamlTreeMemo::KeyOf(std::string_view text, const YamlReadRules& rules) {
  // Of the rules only keepDuplicateKeys is in the key, as it can change the tree of a text that
  // reads well. Nesting is compared in Find, and the wordings matter only to refusals.
  return {Fnv(text), Mix(text), text.size(), rules.keepDuplicateKeys};
}

std::optional<YamlParseResult> YamlTreeMemo::Find(std::string_view text,
                                                  const YamlReadRules& rules) const {
  const auto found = trees_.find(KeyOf(text, rules));
  // Kept with rules that allowed its nesting; these may not.
  if (found == trees_.end() || found->second.depth > rules.maxNesting) return std::nullopt;
  YamlParseResult result;
  Reader reader(found->second.bytes);
  // Bytes left over count as failure too. The caller sees the same empty answer as for an unknown
  // text, and can read the text itself.
  if (!reader.Node(result.root, 0) || !reader.AtEnd()) return std::nullopt;
  result.ok = true;
  result.depth = found->second.depth;
  return result;
}

void YamlTreeMemo::Remember(std::string_view text, const YamlReadRules& rules,
                            const YamlParseResult& read) {
  if (!read.ok) return;
  Tree tree;
  tree.depth = read.depth;
  PutNode(tree.bytes, read.root);
  trees_.insert_or_assign(KeyOf(text, rules), std::move(tree));
}

std::string YamlTreeMemo::Encode() const {
  std::string out(kMagic);
  PutNumber(out, trees_.size());
  for (const auto& [key, tree] : trees_) {
    const auto& [hash, second, length, duplicates] = key;
    PutNumber(out, hash);
    PutNumber(out, second);
    PutNumber(out, length);
    // Written raw, yet Decode reads it with Number: 0 and 1 are their own one-byte encoding.
    out.push_back(duplicates ? '\1' : '\0');
    PutNumber(out, static_cast<std::uint64_t>(tree.depth));
    PutText(out, tree.bytes);
  }
  // Closed by a hash of all that comes before: a block damaged anywhere is refused.
  const std::uint64_t check = Mix(out);
  char bytes[sizeof check];
  std::memcpy(bytes, &check, sizeof check);
  out.append(bytes, sizeof check);
  return out;
}

bool YamlTreeMemo::Decode(std::string_view block) {
  // Cleared before any check, so each failure below leaves the memo empty rather than holding its
  // former trees.
  trees_.clear();
  std::uint64_t check = 0;
  // The size is checked before the subtraction below, which would otherwise wrap around for a
  // block shorter than the hash.
  if (!block.starts_with(kMagic) || block.size() < kMagic.size() + sizeof check) return false;
  std::memcpy(&check, block.data() + block.size() - sizeof check, sizeof check);
  block.remove_suffix(sizeof check);
  if (Mix(block) != check) return false;
  Reader reader(block.substr(kMagic.size()));
  std::uint64_t count = 0;
  if (!reader.Number(count)) return false;
  // Filled on the side and moved in only once the whole block has been read, so a failure halfway
  // keeps no part of it.
  std::map<Key, Tree> trees;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t hash = 0, second = 0, length = 0, duplicates = 0;
    Tree tree;
    std::string_view bytes;
    if (!reader.Number(hash) || !reader.Number(second) || !reader.Number(length) ||
        !reader.Number(duplicates) || duplicates > 1 || !reader.Int(tree.depth) ||
        !reader.Text(bytes))
      return false;
    tree.bytes.assign(bytes);
    trees.insert_or_assign(Key{hash, second, length, duplicates == 1}, std::move(tree));
  }
  if (!reader.AtEnd()) return false;
  trees_ = std::move(trees);
  return true;
}

}  // namespace engine
