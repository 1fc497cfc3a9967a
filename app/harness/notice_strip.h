#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/ui/group_arrangement.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace unread {

// A strip of white text on a coloured panel along one edge of the screen, as tall as its text,
// drawn above everything (the screen transition's cover too) and never in the way of a tap.
// It lives in the engine's kept-across-loads scene under a top node of its own, so scene loads
// leave it alone. The game's notices are shown on it.
class NoticeStrip {
 public:
  enum class Edge { Top, Bottom };
  struct Look {
    std::string node;  // the top node's name
    Edge edge = Edge::Top;
    engine::Padding padding;
    int fontSize = 13;
  };

  NoticeStrip(engine::Engine& engine, const Look& look);

  // Nothing when the strip's node has gone.
  void Show(const std::string& text, engine::Color background);
  void Hide();

  bool Showing() const;
  std::string Shown() const;  // the text on show, "" when hidden

 private:
  engine::Ref<engine::SceneNode> root_;
  engine::Ref<engine::Image> panel_;
  engine::Ref<engine::Text> label_;
};

}  // namespace unread
