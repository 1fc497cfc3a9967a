/*
 * Breaks styled text into lines, measures it, and answers questions about the result. LayoutText
 * first lets LineBreaker record lines as byte ranges of the plain text, then PlaceRuns cuts those
 * lines at span boundaries; both work in output pixels until the sizes are divided back to logical
 * ones. The later functions read that layout together with the font library, so their offsets and
 * x positions agree with the recorded runs only while the output scale is the one the layout was
 * made with.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/utf8.h"

namespace engine {

namespace {

// Sums of float advances in another order may differ in the last bits; this keeps a text laid
// out at exactly its own preferred width on one line.
constexpr float kWrapSlack = 0.01f;

// The faces of one size, each opened when a span first asks for its style: most labels are set
// in the regular face alone, and opening a face reads and parses its font file.
class Faces {
 public:
  Faces(FontLibrary& fonts, int pixelSize) : fonts_(fonts), pixelSize_(pixelSize) {}
  const Font& For(FontStyle style) const {
    // The style's value is the index, so styles must stay within 0 to 3. The array is mutable so
    // that this const call can fill a slot.
    const Font*& face = byStyle_[static_cast<std::size_t>(style)];
    if (!face) face = &fonts_.Get(style, pixelSize_);
    return *face;
  }

 private:
  FontLibrary& fonts_;
  int pixelSize_;
  mutable std::array<const Font*, 4> byStyle_{};
};

FontStyle StyleOf(const StyledSpan& span) {
  return CombineStyle(span.bold, span.italic);
}

// Walks the text character by character and remembers the last run of spaces as the place to go
// back to. With advances of 10 and a wrap width of 45, "aa bb" reaches 40 after the first b. The
// second would make 50, so the line ends at byte 2 with width 20, the next starts at byte 3, and
// x_ goes on from the 10 carried over.
class LineBreaker {
 public:
  LineBreaker(const RichText& text, const Faces& faces, float wrapWidth, TextLayout& out)
      : text_(text), faces_(faces), wrapWidth_(wrapWidth), out_(out) {}

  void Run() {
    const std::string& plain = text_.plain;
    std::size_t span = 0;
    std::size_t pos = 0;
    while (pos < plain.size()) {
      while (span + 1 < text_.spans.size() && text_.spans[span].end <= pos) ++span;
      const std::size_t start = pos;
      const char32_t cp = utf8::Next(plain, pos);
      if (cp == '\n') {
        // Spaces before the line break stay in the line's byte range but are left out of its
        // width.
        EndLine(start, trailingSpace_ ? spaceStartWidth_ : x_);
        lineStart_ = pos;
        continue;
      }
      // Spans have to be in text order, and text that isn't empty needs at least one of them.
      const float advance = faces_.For(StyleOf(text_.spans[span])).Advance(cp);
      // A space never wraps, so it may hang past the wrap width. Further spaces of the same run
      // only move the resume point.
      if (cp == ' ') {
        if (!trailingSpace_) {
          breakAt_ = start;
          spaceStartWidth_ = x_;
          trailingSpace_ = true;
        }
        x_ += advance;
        resumeAt_ = pos;
        resumeWidth_ = x_;
        continue;
      }
      // Testing start against lineStart_ leaves at least one character on each line, so the loop
      // gets through the text even with a wrap width of 0.
      if (x_ + advance > wrapWidth_ + kWrapSlack && start > lineStart_) {
        // Spaces at the very start of a line don't serve as a break, since ending the line there
        // would leave it empty.
        if (hasBreak() && breakAt_ > lineStart_) {
          // The width of the word's part already set, taken before EndLine resets x_.
          const float carried = x_ - resumeWidth_;
          EndLine(breakAt_, spaceStartWidth_);
          lineStart_ = resumeAt_;
          x_ = carried;
          // The start of the word carried over may leave no room for this character either.
          if (x_ + advance > wrapWidth_ + kWrapSlack && start > lineStart_) {
            EndLine(start, x_);
            lineStart_ = start;
          }
        } else {
          EndLine(start, x_);
          lineStart_ = start;
        }
      }
      trailingSpace_ = false;
      x_ += advance;
    }
    // Text that ends in a line break gets an empty last line here; empty text gets no line at all.
    if (!plain.empty()) EndLine(plain.size(), trailingSpace_ ? spaceStartWidth_ : x_);
  }

 private:
  bool hasBreak() const { return breakAt_ != kNone && breakAt_ >= lineStart_; }

  // Resets the state of the line except lineStart_. The caller sets that, because the next line
  // may begin after a line break, after dropped spaces or right at the cut.
  void EndLine(std::size_t end, float width) {
    TextLine line;
    line.begin = static_cast<std::uint32_t>(lineStart_);
    line.end = static_cast<std::uint32_t>(end);
    line.width = width;
    out_.lines.push_back(line);
    out_.width = std::max(out_.width, width);
    x_ = 0.0f;
    breakAt_ = kNone;
    trailingSpace_ = false;
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  const RichText& text_;
  const Faces& faces_;
  float wrapWidth_;
  TextLayout& out_;
  std::size_t lineStart_ = 0;
  float x_ = 0.0f;
  std::size_t breakAt_ = kNone;  // where the last run of spaces on this line begins
  float spaceStartWidth_ = 0.0f;
  std::size_t resumeAt_ = 0;  // after that run of spaces
  float resumeWidth_ = 0.0f;
  bool trailingSpace_ = false;
};

// Splits each line into runs at span boundaries and places them.
void PlaceRuns(const RichText& text, const Faces& faces, TextLayout& out) {
  // Lines come in text order, so the span index carries on from one line to the next instead of
  // starting over.
  std::size_t span = 0;
  for (TextLine& line : out.lines) {
    line.firstRun = static_cast<std::uint32_t>(out.runs.size());
    float x = 0.0f;
    std::size_t pos = line.begin;
    while (pos < line.end) {
      while (span + 1 < text.spans.size() && text.spans[span].end <= pos) ++span;
      const StyledSpan& style = text.spans[span];
      const std::size_t end = std::min<std::size_t>(line.end, style.end);
      TextRun run;
      run.begin = static_cast<std::uint32_t>(pos);
      run.end = static_cast<std::uint32_t>(end);
      run.style = StyleOf(style);
      run.hasColor = style.hasColor;
      run.color = style.color;
      run.x = x;
      run.width = faces.For(run.style).Measure(std::string_view(out.plain).substr(pos, end - pos));
      x += run.width;
      out.runs.push_back(run);
      pos = end;
    }
    // An empty line has runEnd equal to firstRun.
    line.runEnd = static_cast<std::uint32_t>(out.runs.size());
  }
}

}  // namespace

void LayoutText(const RichText& text, int fontSize, float lineSpacing, float wrapWidth,
                FontLibrary& fonts, TextLayout& out) {
  out.plain = text.plain;
  out.runs.clear();
  out.lines.clear();
  out.fontSize = fontSize;
  out.width = 0.0f;
  // Set in the window's own pixels with the faces it draws with, then measured back.
  const float scale = fonts.OutputScale();
  const Faces faces(fonts, fonts.OutputPixels(fontSize));
  out.lineHeight = faces.For(FontStyle::Normal).LineSkip() * lineSpacing / scale;
  // Written as a negation so that NaN becomes 0 too. Infinity passes and stays infinite when
  // scaled.
  if (!(wrapWidth > 0.0f)) wrapWidth = 0.0f;
  LineBreaker(text, faces, wrapWidth * scale, out).Run();
  PlaceRuns(text, faces, out);
  // With a scale of 2, a wrap width of 100 breaks at 200 pixels, and a line measured at 150 is
  // stored as 75.
  if (scale != 1.0f) {
    for (TextLine& line : out.lines) line.width /= scale;
    for (TextRun& run : out.runs) {
      run.x /= scale;
      run.width /= scale;
    }
    out.width /= scale;
  }
  out.height = static_cast<float>(out.lines.size()) * out.lineHeight;
}

namespace {

// The same two characters at which LineBreaker breaks; a tab counts as part of a word.
bool IsBreakSpace(char c) {
  return c == ' ' || c == '\n';
}

// The first line that ends inside a word, or the number of lines.
std::size_t FirstLineBreakingAWord(const TextLayout& layout) {
  for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    const TextLine& next = layout.lines[i + 1];
    // Dropped spaces or a line break leave a gap between the two ranges, so only lines that touch
    // can hold a cut word: "Messages" cut after 7 bytes gives 0 to 7 and 7 to 8.
    if (line.end != next.begin || line.end == line.begin || next.begin >= layout.plain.size())
      continue;
    if (!IsBreakSpace(layout.plain[line.end - 1]) && !IsBreakSpace(layout.plain[next.begin]))
      return i;
  }
  return layout.lines.size();
}

}  // namespace

bool BreaksWithinWord(const TextLayout& layout) {
  return FirstLineBreakingAWord(layout) < layout.lines.size();
}

bool BreaksWithinWord(const TextLayout& layout, std::string& where) {
  const std::size_t i = FirstLineBreakingAWord(layout);
  if (i >= layout.lines.size()) return false;
  const std::string& plain = layout.plain;
  // Only the first cut is shown, even if the word goes on over more lines. Without a cut, `where`
  // keeps its old content.
  const std::size_t cut = layout.lines[i].end;
  std::size_t from = cut;
  while (from > 0 && !IsBreakSpace(plain[from - 1])) --from;
  std::size_t to = cut;
  while (to < plain.size() && !IsBreakSpace(plain[to])) ++to;
  where = plain.substr(from, cut - from) + "|" + plain.substr(cut, to - cut);
  return true;
}

float MeasureLine(const TextLayout& layout, std::size_t lineIndex, int pixelSize,
                  FontLibrary& fonts) {
  if (lineIndex >= layout.lines.size()) return 0.0f;
  const TextLine& line = layout.lines[lineIndex];
  const std::string_view plain = layout.plain;
  float width = 0.0f;
  for (std::uint32_t r = line.firstRun; r < line.runEnd; ++r) {
    const TextRun& run = layout.runs[r];
    // Runs also cover spaces kept before a line break, so the sum can exceed the line's own width,
    // which leaves them out.
    width += fonts.Get(run.style, pixelSize).Measure(plain.substr(run.begin, run.end - run.begin));
  }
  return width;
}

std::size_t LineOfOffset(const TextLayout& layout, std::size_t offset) {
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const bool last = i + 1 == layout.lines.size();
    // Where two lines touch, the offset at the cut belongs to the later line. With "aa bb" broken
    // at its space, offset 2 is the end of the first line and 3 the start of the second.
    if (offset <= layout.lines[i].end && (last || offset < layout.lines[i + 1].begin)) return i;
  }
  return layout.lines.empty() ? 0 : layout.lines.size() - 1;
}

float OffsetToX(const TextLayout& layout, std::size_t lineIndex, std::size_t offset,
                FontLibrary& fonts) {
  if (lineIndex >= layout.lines.size()) return 0.0f;
  const TextLine& line = layout.lines[lineIndex];
  offset = std::clamp<std::size_t>(offset, line.begin, line.end);
  const std::string_view plain = layout.plain;
  for (std::uint32_t r = line.firstRun; r < line.runEnd; ++r) {
    const TextRun& run = layout.runs[r];
    // An offset on the boundary of two runs is resolved at the end of the earlier one.
    if (offset > run.end) continue;
    const Font& font = fonts.Get(run.style, fonts.OutputPixels(layout.fontSize));
    float x = run.x;
    for (std::size_t pos = run.begin; pos < offset;) {
      const std::size_t before = pos;
      const char32_t cp = utf8::Next(plain, pos);
      // For a character at bytes 4 to 6 and offset 5, decoding moves on to 6, so the loop stops
      // before adding its advance and x stays that of byte 4.
      if (pos > offset) {
        pos = before;
        break;
      }
      x += font.Advance(cp) / fonts.OutputScale();
    }
    return x;
  }
  return line.width;
}

std::size_t XToOffset(const TextLayout& layout, std::size_t lineIndex, float x,
                      FontLibrary& fonts) {
  if (lineIndex >= layout.lines.size()) return layout.plain.size();
  const TextLine& line = layout.lines[lineIndex];
  const std::string_view plain = layout.plain;
  float left = 0.0f;
  for (std::uint32_t r = line.firstRun; r < line.runEnd; ++r) {
    const TextRun& run = layout.runs[r];
    const Font& font = fonts.Get(run.style, fonts.OutputPixels(layout.fontSize));
    left = run.x;
    for (std::size_t pos = run.begin; pos < run.end;) {
      const std::size_t before = pos;
      const float advance = font.Advance(utf8::Next(plain, pos)) / fonts.OutputScale();
      // The middle of a character decides: with an advance of 10 from 20, x = 24 gives the offset
      // before it and x = 25 the one after. An x left of the line gives the first character's
      // offset, one past the end gives the line's end.
      if (x < left + advance * 0.5f) return before;
      left += advance;
    }
  }
  return line.end;
}

}  // namespace engine
