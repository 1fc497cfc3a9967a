#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/ui/font_library.h"
#include "engine/ui/rich_text.h"

namespace engine {

// A piece of one line in one style, placed from the line's start.
struct TextRun {
  std::uint32_t begin = 0;  // byte offsets into TextLayout::plain
  std::uint32_t end = 0;
  FontStyle style = FontStyle::Normal;
  bool hasColor = false;
  Color color;
  float x = 0.0f;
  float width = 0.0f;
};

struct TextLine {
  std::uint32_t begin = 0;  // bytes of `plain` on this line (without the break itself)
  std::uint32_t end = 0;
  std::uint32_t firstRun = 0;
  std::uint32_t runEnd = 0;
  float width = 0.0f;  // without trailing spaces
};

// Text broken into lines, in logical pixels. Lines are `lineHeight` apart from the top.
struct TextLayout {
  std::string plain;
  std::vector<TextRun> runs;
  std::vector<TextLine> lines;
  int fontSize = 0;
  float lineHeight = 0.0f;
  float width = 0.0f;   // of the widest line
  float height = 0.0f;  // lines x lineHeight
};

inline constexpr float kNoWrap = std::numeric_limits<float>::infinity();

// Breaks the text at spaces so that no line is wider than `wrapWidth` (kNoWrap: only at line
// breaks); a word wider than a whole line is broken between characters. Spaces where a line is
// broken are dropped; `\n` always breaks.
void LayoutText(const RichText& text, int fontSize, float lineSpacing, float wrapWidth,
                FontLibrary& fonts, TextLayout& out);

// Whether a line ends inside a word: the word was wider than a whole line, so the breaker went
// on at its next character instead of after a space or a line break.
bool BreaksWithinWord(const TextLayout& layout);
// The same, with the broken word written with a bar where it was broken ("Message|s").
bool BreaksWithinWord(const TextLayout& layout, std::string& where);

// The width of line `line` set with the faces of `pixelSize` pixels, in those pixels: a canvas
// drawn scaled sets its labels with the output-sized faces, which hinting makes a little wider
// or narrower than the logical ones scaled.
float MeasureLine(const TextLayout& layout, std::size_t line, int pixelSize, FontLibrary& fonts);

// Where a byte offset of `plain` lies on its line, from the line's start. Offsets inside a
// multi-byte character count as its start.
float OffsetToX(const TextLayout& layout, std::size_t line, std::size_t offset, FontLibrary& fonts);
// The line holding a byte offset (the last line for the end of the text).
std::size_t LineOfOffset(const TextLayout& layout, std::size_t offset);
// The character boundary of `line` nearest to x (from the line's start).
std::size_t XToOffset(const TextLayout& layout, std::size_t line, float x, FontLibrary& fonts);

}  // namespace engine
