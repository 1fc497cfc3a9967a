#include "engine/core/outside_text.h"

#include <cstdint>

namespace engine {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHex(std::string& out, std::uint32_t value, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 0xFu];
}

}  // namespace

Utf8Sequence ReadUtf8Sequence(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<std::uint8_t>(text[pos]);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  std::uint32_t value = 0;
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
    value = (value << 6) | (continuation & 0x3Fu);
  }
  const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (overlong || surrogate || value > 0x10FFFF) return {};
  return {static_cast<char32_t>(value), length, true};
}

bool IsHiddenControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string EscapeForLog(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Sequence sequence = ReadUtf8Sequence(text, pos);
    const char32_t c = sequence.codePoint;
    if (!sequence.valid) {
      out += "\\x";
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
  for (std::size_t pos = 0; pos < text.size(); ++characters) {
    pos += ReadUtf8Sequence(text, pos).length;
    if (characters < limit) keep = pos;
  }
  if (characters > limit) text.resize(keep);
  return characters;
}

}  // namespace engine
