#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// The length of UTF-8 text in UTF-16 code units, the unit answer labels are measured in: one
// per character, two for a character beyond U+FFFF (an emoji, say).
std::size_t Utf16Length(std::string_view text);

// What an answer button shows: the answer itself up to `limit` units; a longer one cut to at
// most `limit` units and "..." added. A character is never split: one that would straddle the
// limit is left out whole.
std::string AnswerLabel(std::string_view answer, std::size_t limit);

}  // namespace game
