#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it. Malformed or truncated sequences,
// overlong forms and surrogates read as one U+FFFD per offending byte, so outside text can
// never stall a loop or slip through as something it is not.
char32_t Next(std::string_view text, std::size_t& pos);

void Append(std::string& out, char32_t codePoint);

// The text with every malformed sequence replaced by U+FFFD: safe to hand to the font code.
std::string Sanitize(std::string_view text);

std::size_t CodePointCount(std::string_view text);
// The byte offset of the code point boundary before `pos` (0 stays 0).
std::size_t PreviousBoundary(std::string_view text, std::size_t pos);
// The byte offset after the code point that starts at `pos` (the end stays the end).
std::size_t NextBoundary(std::string_view text, std::size_t pos);
// The byte length of the first `count` code points (all of it when shorter).
std::size_t PrefixBytes(std::string_view text, std::size_t count);

// The length of the text in UTF-16 code units, the unit some text limits are set in (an answer
// button's): one per code point, two for one beyond U+FFFF (an emoji, say).
std::size_t Utf16Length(std::string_view text);
// The text itself when it is at most `limit` UTF-16 units long; a longer one cut to at most
// `limit` units and "..." added. A code point is never split: one that would straddle the limit
// is left out whole.
std::string ShortenedToUtf16(std::string_view text, std::size_t limit);

}  // namespace engine::utf8
