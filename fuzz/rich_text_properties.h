#pragma once

// What the rich-text parser, the line breaker and the caret arithmetic must do with any bytes,
// shared by the fuzz target and by the test that replays the kept corpus.
//
// Input: the first byte picks the wrap width (0..254 pixels, 255 for none), the rest is the
// label's text. Returns "" when every property holds, otherwise the one that failed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/font_library.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"

namespace engine::fuzzing {

inline std::string CheckRichText(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return "";
  const float width = data[0] == 255 ? kNoWrap : static_cast<float>(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  FontLibrary& fonts = FontLibrary::Shared();

  for (bool rich : {true, false}) {
    RichText parsed;
    ParseRichText(text, rich, false, false, parsed);
    if (utf8::Sanitize(parsed.plain) != parsed.plain) return "the plain text is not valid UTF-8";
    std::uint32_t covered = 0;
    for (const StyledSpan& span : parsed.spans) {
      if (span.begin != covered || span.end < span.begin) return "spans leave gaps";
      covered = span.end;
    }
    if (covered != parsed.plain.size()) return "spans do not cover the text";

    TextLayout layout;
    LayoutText(parsed, 16, 1.0f, width, fonts, layout);
    std::uint32_t previousEnd = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      const TextLine& line = layout.lines[i];
      if (line.begin < previousEnd || line.end < line.begin || line.end > layout.plain.size())
        return "lines overlap or leave the text";
      previousEnd = line.end;
      // Spaces at a line's end take no room; one character wider than the line has to go
      // somewhere.
      std::size_t visibleEnd = line.end;
      while (visibleEnd > line.begin && layout.plain[visibleEnd - 1] == ' ') --visibleEnd;
      if (width != kNoWrap && line.width > width + 0.02f &&
          visibleEnd > utf8::NextBoundary(layout.plain, line.begin))
        return "a line of several characters is wider than the wrap width";
      // Long lines are sampled: the caret arithmetic walks from the line's start.
      const std::size_t length = line.end - line.begin;
      const std::size_t step = length > 256 ? length / 64 : 1;
      float x = -1.0f;
      for (std::size_t offset = line.begin; offset <= line.end; offset += step) {
        const float at = OffsetToX(layout, i, offset, fonts);
        if (at < x - 0.01f) return "the caret moves left as the offset grows";
        x = at;
      }
      const std::size_t hit = XToOffset(layout, i, x * 0.5f, fonts);
      if (hit < line.begin || hit > line.end) return "a point maps outside its line";
    }
    if (LineOfOffset(layout, layout.plain.size()) > layout.lines.size())
      return "no line for the end";
  }
  return "";
}

}  // namespace engine::fuzzing
