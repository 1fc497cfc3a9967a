/*
 * Turns a label's text into measured lines and caches three results: the full-size layout, the
 * shrunk one and the unwrapped width. Measuring queries first go through Refresh, which compares
 * the label's settings with the copy the caches were made from and drops all three when one
 * differs. Cached layouts are handed out by reference, so a later query at another width
 * overwrites what an earlier caller still holds.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/scene_node.h"

namespace engine {

void Text::Refresh(std::uint64_t pass) const {
  // Id 0 always compares, so a query outside a layout pass sees a field changed a moment ago;
  // repeating a non-zero id skips the comparison.
  if (pass != 0 && checkedPass_ == pass) return;
  checkedPass_ = pass;
  const float outputScale = FontLibrary::Shared().OutputScale();
  if (source_.outputScale == outputScale && Settings(source_) == Settings(*this)) return;
  // Settings ties references, so this assigns through to each listed field of source_.
  Settings(source_) = Settings(*this);
  source_.outputScale = outputScale;
  widthValid_ = false;
  layoutValid_ = false;
  fittedValid_ = false;
  ++revision_;
}

void Text::Make(float width, int size, TextLayout& out) const {
  const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldItalic;
  const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldItalic;
  ParseRichText(text, richText, bold, italic, scratch_);
  LayoutText(scratch_, size, lineSpacing, width, FontLibrary::Shared(), out);
}

const TextLayout& Text::Fitted(float width, float height) const {
  Refresh(0);
  width = std::max(0.0f, width);
  if (fittedValid_ && fittedWidth_ == width && fittedHeight_ == height) return fitted_;
  // Half a pixel of give: a rectangle made to hold exactly these lines keeps them.
  constexpr float kGive = 0.5f;
  const float wrap = wordWrap ? width : kNoWrap;
  const int smallest = std::max(1, std::min(minFontSize, fontSize));
  // Goes down one size at a time, so the first fit is the largest; from 24 to 10 that is at most
  // 15 layouts. If none fits, fitted_ keeps the smallest size tried.
  for (int size = fontSize; size >= smallest; --size) {
    Make(wrap, size, fitted_);
    const bool fits = !BreaksWithinWord(fitted_) && fitted_.width <= width + kGive &&
                      fitted_.height <= height + kGive;
    if (fits) break;
  }
  fittedWidth_ = width;
  fittedHeight_ = height;
  fittedValid_ = true;
  ++revision_;
  return fitted_;
}

const TextLayout& Text::Layout(float width, std::uint64_t pass) const {
  Refresh(pass);
  const float wrap = wordWrap ? std::max(0.0f, width) : kNoWrap;
  // Keyed on the wrap width, so with wrapping off all rectangle widths share one layout.
  if (!layoutValid_ || layoutWidth_ != wrap) {
    Make(wrap, fontSize, layout_);
    layoutWidth_ = wrap;
    layoutValid_ = true;
    ++revision_;
  }
  return layout_;
}

const TextLayout& Text::LayoutFor(float width) const {
  return Layout(width, 0);
}

const TextLayout& Text::CurrentLayout() const {
  const Rect& rect = Node().Rect().rect;
  return shrinkToFit ? Fitted(rect.width, rect.height) : LayoutFor(rect.width);
}

float Text::PreferredWidth(std::uint64_t pass) const {
  Refresh(pass);
  if (!widthValid_) {
    // An unwrapped layout of the same text is often the one the label shows; reuse it.
    if (layoutValid_ && layoutWidth_ == kNoWrap) {
      preferredWidth_ = layout_.width;
    } else {
      TextLayout unwrapped;
      Make(kNoWrap, fontSize, unwrapped);
      preferredWidth_ = unwrapped.width;
    }
    widthValid_ = true;
  }
  return preferredWidth_;
}

float Text::PreferredHeight(float width, std::uint64_t pass) const {
  return Layout(width, pass).height;
}

Vec2 Text::LineOrigin(const TextLayout& layout, std::size_t line, const Rect& rect) const {
  const float lineWidth = line < layout.lines.size() ? layout.lines[line].width : 0.0f;
  const float x = rect.x + (rect.width - lineWidth) * AnchorFraction(alignment, 0);
  // Text taller than the rectangle makes the difference negative: at fraction 0.5, a height of 120
  // in 100 starts 10 above it.
  const float top = rect.y + (rect.height - layout.height) * AnchorFraction(alignment, 1);
  return {x, top + static_cast<float>(line) * layout.lineHeight};
}

Rect Text::TextBounds(const TextLayout& layout, const Rect& rect) const {
  const float x = rect.x + (rect.width - layout.width) * AnchorFraction(alignment, 0);
  const float y = rect.y + (rect.height - layout.height) * AnchorFraction(alignment, 1);
  return {x, y, layout.width, layout.height};
}

}  // namespace engine
