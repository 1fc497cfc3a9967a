/*
 * Compares, prints and parses short texts byte by byte, without using the locale, so results are
 * the same on every machine. Printable and Quoted prepare text for messages, and ParseWholeNumber
 * reports failure through its result's kind rather than by throwing.
 */
#include "game/content/content_strings.h"

#include <charconv>
#include <system_error>

namespace game {

namespace {
// Folds only A to Z; bytes of accented letters pass unchanged and must match exactly.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string Printable(std::string_view text) {
  constexpr std::size_t kLongest = 80;
  std::string printable;
  for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
    // Where char is signed, bytes from 0x80 are negative and would count as control characters;
    // the cast keeps UTF-8 text intact.
    const auto c = static_cast<unsigned char>(text[i]);
    printable += (c < 0x20 || c == 0x7f) ? '?' : text[i];
  }
  if (text.size() > kLongest) printable += "...";
  return printable;
}

std::string Quoted(std::string_view text) {
  return "'" + Printable(text) + "'";
}

NumberParse ParseWholeNumber(std::string_view text) {
  std::string_view digits = text;
  // from_chars accepts a leading '-' but not '+', so the plus is dropped first.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  const bool negative = digits.starts_with('-');
  const std::string_view unsignedPart = negative ? digits.substr(1) : digits;
  if (unsignedPart.empty()) return {};
  for (char c : unsignedPart) {
    if (c < '0' || c > '9') return {};
  }
  if (text.starts_with('+') && negative) return {};  // "+-1"
  NumberParse result;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), result.value);
  // The digits are already checked, so failure here means the value does not fit: "2147483648" is
  // OutOfRange, "-2147483648" is a Number.
  result.kind = (error == std::errc() && end == digits.data() + digits.size())
                    ? NumberParse::Kind::Number
                    : NumberParse::Kind::OutOfRange;
  if (result.kind == NumberParse::Kind::OutOfRange) result.value = 0;
  return result;
}

}  // namespace game
