#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/ui/image.h"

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
  Color modulate;
  Vec2 offset;
};

// What one frame draws, bottom-most first.
struct DrawList {
  Vec2 canvasSize;
  std::vector<DrawCommand> commands;

  void Clear() { commands.clear(); }
  // The commands a node made, in drawing order.
  std::vector<const DrawCommand*> ForNode(const SceneNode& node) const;
  const DrawCommand* FirstForNode(const SceneNode& node) const;
};

}  // namespace engine
