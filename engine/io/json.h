#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Records keep their members in declared order, as the save files require.
using Json = nlohmann::ordered_json;

// Nesting deeper than any of our files needs. Parsing itself does not recurse, but copying,
// comparing and dumping a value do, so deeper input is refused while it is parsed.
inline constexpr int kMaxJsonDepth = 64;

struct JsonParseResult {
  bool ok = false;
  Json value;
  std::string error;  // why the text is not accepted, with its position
};

// Parses one JSON text (RFC 8259; strings must be valid UTF-8; nothing may follow the value).
// Arrays and objects may nest `maxDepth` deep: "[]" is depth 1. Never throws on bad input.
JsonParseResult ParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// The compact form: no spaces or line breaks between tokens, members in their order. A string
// that is not valid UTF-8 is written with U+FFFD in place of the bad bytes instead of throwing.
std::string DumpCompact(const Json& value);

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF),
// i.e. whether DumpCompact writes it unchanged.
bool IsValidUtf8(std::string_view text);

}  // namespace engine
