#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Text for Graphviz's DOT language.

// A DOT string in double quotes, on one line. Backslashes are doubled because DOT reads "\n",
// "\l" and "\N" in labels as layout escapes; control characters become spaces.
std::string DotQuoted(std::string_view text);

// A label of several rows in double quotes, each row left-aligned.
std::string DotRows(const std::vector<std::string>& rows);

// `text` broken at spaces into rows of at most `width` characters (a longer word is cut), at
// most `rows` of them; the last ends in "..." when the text goes on.
std::vector<std::string> WrapText(std::string_view text, std::size_t width, std::size_t rows);

}  // namespace game
