#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class SceneNode;
class Text;

enum class DrawKind : std::uint8_t {
  Image,  // a picture, or a plain rectangle when it has none
  Text,
  Solid,  // a plain rectangle of the toolkit's own: caret, text selection
};

// One thing to draw, in canvas coordinates, after fade groups, control tints, aspect keeping,
// masks and culling have been applied. Pointers are valid until the tree next changes (the
// next frame); the list is for drawing it at once, and for tests to read.
struct DrawCommand {
  DrawKind kind = DrawKind::Solid;
  const SceneNode* node = nullptr;
  Rect rect;    // images: where the picture goes; text: the block the lines cover
  Color color;  // what it looks like: own colour x control tint, alpha x fade-group alpha
  bool clipped = false;
  Rect clip;  // with `clipped`: nothing outside it shows

  // Images.
  const PictureAsset* picture = nullptr;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  Border border;

  // Text: the label (its laid-out lines), and the tint and fade laid over its own colours.
  // `offset` moves it from where its label places it (the scrolled text of an input field, a
  // shadow); `rect` is already moved.
  const Text* label = nullptr;
  bool shadow = false;  // the label's drop shadow, drawn before the label itself
  Color modulate;
  Vec2 offset;
  // What the label's lines were made from (Text::Revision) and how they sit in its rectangle:
  // a label whose words changed may keep its rectangle.
  std::uint64_t labelRevision = 0;
  TextAnchor labelAlignment = TextAnchor::UpperLeft;

  // Whether drawing this gives the same pixels as drawing `other`.
  bool DrawsLike(const DrawCommand& other) const;
};

// A scroll view's content drawn over its viewport's plain, opaque background: it moves as a
// whole when scrolled, so the renderer may keep it drawn in a texture and copy the part in
// view (see LayerCache). `commands[background]` is the viewport's background, and
// [first, end) are the content's commands.
struct DrawLayer {
  SceneNode* viewport = nullptr;
  const SceneNode* content = nullptr;
  std::size_t background = 0;
  std::size_t first = 0;
  std::size_t end = 0;
  Rect view;           // where the content shows, in canvas coordinates
  float alpha = 1.0f;  // the fade-group alpha over the viewport
};

// What one frame draws, bottom-most first.
struct DrawList {
  Vec2 canvasSize;
  std::vector<DrawCommand> commands;
  std::vector<DrawLayer> layers;  // in drawing order

  void Clear() {
    commands.clear();
    layers.clear();
  }
  // Whether drawing this list gives the same frame as drawing `other`: then a frame need not
  // be drawn again.
  bool DrawsLike(const DrawList& other) const;
  // The commands a node made, in drawing order.
  std::vector<const DrawCommand*> ForNode(const SceneNode& node) const;
  const DrawCommand* FirstForNode(const SceneNode& node) const;
};

}  // namespace engine
