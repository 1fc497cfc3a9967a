#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The preference store's file, "preferences.json" in the data directory. One compact JSON
// object:
//
//   {"version":1,"entries":[["ChatSpeed","int",3],["MusicVolume","float","0x1p-2"],
//                           ["PlayerName","string","Mia"]]}
//
// - "version" is 1. Other top-level members are ignored.
// - "entries" is an array of [key, type, value], in key order, each key once.
// - "int": a JSON integer in the 32-bit signed range.
// - "float": the float's exact value as hexadecimal text, so nothing is lost to decimal
//   rounding: "0x1.8p+1", "-0x0p+0", "0x1p-149", "inf", "-inf", "nan", "-nan".
// - "string": the text.
// - A key or a string is a JSON string when it is valid UTF-8 (NUL bytes are written \u0000);
//   any other byte string is written {"hex":"<two lowercase hex digits a byte>"}, so every
//   byte survives a flush.
// Anything else (another shape, a second entry for a key, an integer out of range, more than
// kMaxTextFileBytes of text) makes the whole file unreadable: half a file is not loaded.

using PreferenceValue = std::variant<float, std::int32_t, std::string>;
using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;

struct PreferenceParseResult {
  bool ok = false;
  PreferenceEntries entries;
  std::string error;  // why the text is not a preference file
};

// The loader on its own, without a disk, so it can be fuzzed.
PreferenceParseResult ParsePreferenceFile(std::string_view text);
std::string SerializePreferenceFile(const PreferenceEntries& entries);

}  // namespace engine
