#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// Small text helpers shared by the content loader and the content tool.

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The text made safe to print on one line: control characters become '?' and very long texts
// are cut, since the text may come from a damaged file.
std::string Printable(std::string_view text);
// Printable(text) in single quotes.
std::string Quoted(std::string_view text);

struct NumberParse {
  enum class Kind { NotANumber, Number, OutOfRange };
  Kind kind = Kind::NotANumber;
  std::int32_t value = 0;
};

// A whole decimal number with an optional sign ("12", "-1", "+3"), as a 32-bit value.
NumberParse ParseWholeNumber(std::string_view text);

}  // namespace game
