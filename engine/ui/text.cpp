#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_node.h"

namespace engine {

bool Text::Matches(const Key& key, float width) const {
  return key.fontSize == fontSize && key.fontStyle == fontStyle && key.richText == richText &&
         key.lineSpacing == lineSpacing && key.width == width && key.text == text;
}

void Text::Store(Key& key, float width) const {
  key.text = text;
  key.fontSize = fontSize;
  key.fontStyle = fontStyle;
  key.richText = richText;
  key.lineSpacing = lineSpacing;
  key.width = width;
}

void Text::Make(float width, TextLayout& out) const {
  const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldItalic;
  const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldItalic;
  ParseRichText(text, richText, bold, italic, scratch_);
  LayoutText(scratch_, fontSize, lineSpacing, width, FontLibrary::Shared(), out);
}

const TextLayout& Text::LayoutFor(float width) const {
  const float wrap = wordWrap ? std::max(0.0f, width) : kNoWrap;
  if (!Matches(layoutKey_, wrap)) {
    Make(wrap, layout_);
    Store(layoutKey_, wrap);
  }
  return layout_;
}

const TextLayout& Text::CurrentLayout() const { return LayoutFor(Node().Rect().rect.width); }

float Text::PreferredWidth() const {
  if (!Matches(widthKey_, kNoWrap)) {
    // An unwrapped layout of the same text is often the one the label shows; reuse it.
    if (Matches(layoutKey_, kNoWrap)) {
      preferredWidth_ = layout_.width;
    } else {
      TextLayout unwrapped;
      Make(kNoWrap, unwrapped);
      preferredWidth_ = unwrapped.width;
    }
    Store(widthKey_, kNoWrap);
  }
  return preferredWidth_;
}

float Text::PreferredHeight(float width) const { return LayoutFor(width).height; }

Vec2 Text::LineOrigin(const TextLayout& layout, std::size_t line, const Rect& rect) const {
  const float lineWidth = line < layout.lines.size() ? layout.lines[line].width : 0.0f;
  const float x = rect.x + (rect.width - lineWidth) * AnchorFraction(alignment, 0);
  const float top = rect.y + (rect.height - layout.height) * AnchorFraction(alignment, 1);
  return {x, top + static_cast<float>(line) * layout.lineHeight};
}

Rect Text::TextBounds(const TextLayout& layout, const Rect& rect) const {
  const float x = rect.x + (rect.width - layout.width) * AnchorFraction(alignment, 0);
  const float y = rect.y + (rect.height - layout.height) * AnchorFraction(alignment, 1);
  return {x, y, layout.width, layout.height};
}

}  // namespace engine
