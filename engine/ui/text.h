#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/ui/font_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/text_layout.h"

namespace engine {

// A text label: UTF-8 text, wrapped to the width of its rectangle, with the rich-text subset
// <b>, <i> and <color=#RRGGBBAA>. Its layout is cached and only made again when the text, the
// size, the style or the wrap width changes, so the layout pass can ask for it every frame.
class Text : public Graphic {
 public:
  Text() : Graphic(UiKind::Text) {}

  std::string text;
  int fontSize = 24;  // logical pixels
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = true;
  bool richText = true;
  float lineSpacing = 1.0f;  // a multiple of the font's line height

  // The width of the text on as few lines as its line breaks allow.
  float PreferredWidth() const;
  // The height of the text wrapped at `width` (at no width when wrapping is off).
  float PreferredHeight(float width) const;
  // The text broken into lines for a rectangle `width` wide.
  const TextLayout& LayoutFor(float width) const;
  // For the rectangle the layout pass gave the label.
  const TextLayout& CurrentLayout() const;

  // Where line `line` of `layout` starts when drawn in `rect`, in canvas coordinates.
  Vec2 LineOrigin(const TextLayout& layout, std::size_t line, const Rect& rect) const;
  // The rectangle the laid-out text covers inside `rect`.
  Rect TextBounds(const TextLayout& layout, const Rect& rect) const;

 private:
  struct Key {
    std::string text;
    int fontSize = -1;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    float lineSpacing = 1.0f;
    float width = -1.0f;
  };
  bool Matches(const Key& key, float width) const;
  void Store(Key& key, float width) const;
  void Make(float width, TextLayout& out) const;

  mutable Key layoutKey_;
  mutable TextLayout layout_;
  mutable Key widthKey_;
  mutable float preferredWidth_ = 0.0f;
  mutable RichText scratch_;
};

}  // namespace engine
