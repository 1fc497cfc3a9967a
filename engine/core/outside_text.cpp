/*
 * Decodes UTF-8 one sequence at a time, so that outside text can be escaped for a log line or cut
 * at a character boundary. Escaping and cutting both advance by the length the decoder returns,
 * which is at least 1 even on failure, so their loops end. The two character tests are plain range
 * checks, and escaping consults only the hidden-control one.
 */
#include "engine/core/outside_text.h"

#include <cstdint>

namespace engine {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Writes exactly `digits` digits, highest first, and drops higher bits: 0x1b with 2 digits takes
// shifts 4 and 0 and gives "1b".
void AppendHex(std::string& out, std::uint32_t value, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
    out += kHexDigits[(value >> shift) & 0xFu];
}

}  // namespace

// `pos` must be below text.size(), since the lead byte is read unchecked.
Utf8Sequence ReadUtf8Sequence(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<std::uint8_t>(text[pos]);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  std::uint32_t value = 0;
  // 0xC0 and 0xC1 could only start overlong forms, so the overlong test below needs no two-byte
  // case.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
  } else {
    return {};
  }
  if (text.size() - pos < length) return {};
  for (std::size_t k = 1; k < length; ++k) {
    const auto continuation = static_cast<std::uint8_t>(text[pos + k]);
    if ((continuation & 0xC0u) != 0x80u) return {};
    // Each continuation byte adds six bits: E2 80 AE goes 0x2, 0x80, 0x202E.
    value = (value << 6) | (continuation & 0x3Fu);
  }
  const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  // Lead 0xF4 can still overshoot: F4 90 80 80 decodes to 0x110000.
  if (overlong || surrogate || value > 0x10FFFF) return {};
  return {static_cast<char32_t>(value), length, true};
}

bool IsHiddenControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool IsInvisibleCharacter(char32_t c) {
  struct Range {
    char32_t first;
    char32_t last;
  };
  // Unicode 15: the format category (Cf), the space separators (Zs) but U+0020, and the
  // characters of other categories that draw nothing by design.
  static constexpr Range kInvisible[] = {
      {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},
      {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
      {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5},
      {0x180B, 0x180F},   {0x2000, 0x200F},   {0x202A, 0x202F},   {0x205F, 0x2064},
      {0x2066, 0x206F},   {0x2800, 0x2800},   {0x3000, 0x3000},   {0x3164, 0x3164},
      {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF9, 0xFFFB},
      {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
      {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
  };
  for (const Range& range : kInvisible)
    if (c >= range.first && c <= range.last) return true;
  return false;
}

std::string EscapeForLog(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Sequence sequence = ReadUtf8Sequence(text, pos);
    const char32_t c = sequence.codePoint;
    if (!sequence.valid) {
      out += "\\x";
      // Only this byte is escaped and the scan retries at the next, so a text ending in a cut-off
      // E2 80 gives "\xe2\x80".
      AppendHex(out, static_cast<std::uint8_t>(text[pos]), 2);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (IsHiddenControl(c) && c < 0x80) {
      out += "\\x";
      AppendHex(out, static_cast<std::uint32_t>(c), 2);
    } else if (IsHiddenControl(c)) {
      out += "\\u";
      // Four digits are enough, as the highest hidden control is U+2069.
      AppendHex(out, static_cast<std::uint32_t>(c), 4);
    } else {
      out.append(text.substr(pos, sequence.length));
    }
    pos += sequence.length;
  }
  return out;
}

std::size_t CutToCharacters(std::string& text, std::size_t limit) {
  std::size_t characters = 0;
  std::size_t keep = 0;
  // Counting runs on past the limit for the return value, while `keep` stays at the end of the
  // last character allowed. A limit of 0 leaves it at 0 and empties the text.
  for (std::size_t pos = 0; pos < text.size(); ++characters) {
    pos += ReadUtf8Sequence(text, pos).length;
    if (characters < limit) keep = pos;
  }
  if (characters > limit) text.resize(keep);
  return characters;
}

}  // namespace engine
