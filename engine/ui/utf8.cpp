/*
 * Converts between UTF-8 bytes and code points, and measures or cuts text at code point
 * boundaries. Next is the one decoder: counting, boundary search, sanitizing and UTF-16 lengths
 * step through the text with it, so they agree on how malformed bytes are divided. Each step moves
 * at least one byte forward, which is what ends the loops.
 */
#include "engine/ui/utf8.h"

namespace engine::utf8 {

namespace {
bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
}  // namespace

// The caller must keep pos below text.size(), since the lead byte is read unchecked.
char32_t Next(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1Fu;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0Fu;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07u;
    minimum = 0x10000;
  } else {
    // A stray continuation byte or a lead of 0xF8 and above ends up here.
    ++pos;
    return kReplacement;
  }
  if (pos + length > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(c)) {
      // Skips the lead alone, so the byte that broke the sequence is decoded afresh: E2 41 42
      // reads as U+FFFD, A, B.
      ++pos;
      return kReplacement;
    }
    value = (value << 6) | (c & 0x3Fu);
  }
  // The minimum catches overlong forms: C0 80 gives 0, below 0x80. The upper bound is needed
  // because a four-byte lead can carry values up to 0x1FFFFF.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return value;
}

void Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+20AC splits into 2, 2 and 0x2C, giving E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Sanitize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t cp = Next(text, pos);
    // A well-formed U+FFFD and a malformed byte both come out as the same three bytes.
    if (cp == kReplacement) {
      Append(out, kReplacement);
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  return out;
}

std::size_t CodePointCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) Next(text, pos);
  return count;
}

// Walks back over at most four bytes to a possible lead, then decodes forward to confirm it. For
// E2 82 AC and pos 3, Next from 0 lands on 3, so the result is 0. For 41 82 and pos 2 it lands on
// 1, so the stray byte stands alone and the result is 1.
std::size_t PreviousBoundary(std::string_view text, std::size_t pos) {
  if (pos == 0) return 0;
  if (pos > text.size()) pos = text.size();
  std::size_t back = pos - 1;
  while (back > 0 && pos - back < 4 && IsContinuation(static_cast<unsigned char>(text[back])))
    --back;
  // Only step over the continuation bytes when they really belong to the lead byte found.
  std::size_t probe = back;
  Next(text, probe);
  return probe == pos ? back : pos - 1;
}

std::size_t NextBoundary(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return text.size();
  Next(text, pos);
  return pos;
}

std::size_t PrefixBytes(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count && pos < text.size(); ++i) Next(text, pos);
  return pos;
}

namespace {
std::size_t Utf16Units(char32_t codePoint) {
  return codePoint > 0xFFFF ? 2 : 1;
}
}  // namespace

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < text.size();) units += Utf16Units(Next(text, pos));
  return units;
}

std::string ShortenedToUtf16(std::string_view text, std::size_t limit) {
  if (Utf16Length(text) <= limit) return std::string(text);
  std::size_t units = 0;
  std::size_t cut = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    units += Utf16Units(Next(text, pos));
    if (units > limit) break;
    // Moves only while the units still fit: "ab" and an emoji with limit 3 reach 4 units, so cut
    // stays at 2. The dots come on top of the limit.
    cut = pos;
  }
  return std::string(text.substr(0, cut)) + "...";
}

}  // namespace engine::utf8
