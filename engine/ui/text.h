#pragma once

#include <cstdint>
#include <string>
#include <tuple>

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
  // An app's own labels (an icon's name, a button's caption) keep their words whole and stay
  // in their rectangles: the label is set at the largest size from `fontSize` down to
  // `minFontSize` at which no word is broken, the lines are no taller than the rectangle and,
  // unwrapped, no wider. The layout's own fontSize is the size it was set at. Sizes asked for
  // by a layout group (PreferredWidth, PreferredHeight) are those of `fontSize`, unshrunk, so
  // a group that makes room for the label gives it its full size.
  bool shrinkToFit = false;
  int minFontSize = 10;

  // The width of the text on as few lines as its line breaks allow.
  float PreferredWidth() const { return PreferredWidth(0); }
  // The height of the text wrapped at `width` (at no width when wrapping is off).
  float PreferredHeight(float width) const { return PreferredHeight(width, 0); }
  // The text broken into lines for a rectangle `width` wide.
  const TextLayout& LayoutFor(float width) const;
  // For the rectangle the layout pass gave the label.
  const TextLayout& CurrentLayout() const;

  // The same, for a layout pass with its own non-zero id: the check that the label's fields
  // are still those its caches were made from is done once per pass.
  float PreferredWidth(std::uint64_t pass) const;
  float PreferredHeight(float width, std::uint64_t pass) const;

  // Changes whenever the label's layout is made again (its text, size, style, spacing or wrap
  // width changed), so that a frame can tell an unchanged label from one that only kept its
  // size. Read after the layout was asked for.
  std::uint64_t Revision() const { return revision_; }

  // Where line `line` of `layout` starts when drawn in `rect`, in canvas coordinates.
  Vec2 LineOrigin(const TextLayout& layout, std::size_t line, const Rect& rect) const;
  // The rectangle the laid-out text covers inside `rect`.
  Rect TextBounds(const TextLayout& layout, const Rect& rect) const;

 private:
  // What the caches were made from.
  struct Source {
    std::string text;
    int fontSize = -1;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    float lineSpacing = 1.0f;
    bool shrinkToFit = false;
    int minFontSize = 10;
    float outputScale = 1.0f;
  };
  // The label's fields a layout is made from, of the label or of its Source, in one list so
  // that the check and the copy name the same ones; the text is last, as it is the dearest
  // to compare.
  template <class Fields>
  static auto Settings(Fields& f) {
    return std::tie(f.fontSize, f.fontStyle, f.richText, f.lineSpacing, f.shrinkToFit,
                    f.minFontSize, f.text);
  }
  void Refresh(std::uint64_t pass) const;
  const TextLayout& Layout(float width, std::uint64_t pass) const;
  void Make(float width, int size, TextLayout& out) const;
  // The layout of a shrinking label for a rectangle of that size.
  const TextLayout& Fitted(float width, float height) const;

  mutable Source source_;
  mutable std::uint64_t checkedPass_ = 0;
  mutable bool widthValid_ = false;
  mutable float preferredWidth_ = 0.0f;
  mutable bool layoutValid_ = false;
  mutable float layoutWidth_ = 0.0f;
  mutable TextLayout layout_;
  mutable bool fittedValid_ = false;
  mutable float fittedWidth_ = 0.0f;
  mutable float fittedHeight_ = 0.0f;
  mutable TextLayout fitted_;
  mutable std::uint64_t revision_ = 0;
  mutable RichText scratch_;
};

}  // namespace engine
