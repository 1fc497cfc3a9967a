#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/ui/font_library.h"

namespace engine {

// A stretch of the plain text drawn in one style.
struct StyledSpan {
  std::uint32_t begin = 0;  // byte offsets into RichText::plain
  std::uint32_t end = 0;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;  // false: the label's own colour
  Color color;
};

struct RichText {
  std::string plain;
  std::vector<StyledSpan> spans;  // cover `plain` in order, without gaps
};

// Splits label text into plain text and styled spans. The tags are the small subset the
// interface uses: <b>...</b>, <i>...</i> and <color=#RRGGBB> or <color=#RRGGBBAA> ...</color>
// (quotes around the value are allowed). Anything else that looks like a tag, a closing tag
// without its opening one, or a malformed colour stays in the text as it was written, so a
// player's typed "<" is never lost. With `rich` off the whole text is one plain span.
// Malformed UTF-8 becomes U+FFFD. `baseBold`/`baseItalic` come from the label's font style.
void ParseRichText(std::string_view text, bool rich, bool baseBold, bool baseItalic, RichText& out);

// "#RRGGBB" or "#RRGGBBAA" (case-insensitive).
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine
