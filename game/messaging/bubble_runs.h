#pragma once

#include <optional>

#include "engine/core/scene_node.h"

namespace game {

// Who wrote a bubble of the chat.
enum class BubbleSender { Character, Player };

// Consecutive bubbles of one sender form a run, drawn as messaging apps draw it: the sender's
// name and picture (a bubble's "Message/Info" row) once, on the run's first bubble that has
// them; the later bubbles of the run hide theirs. A picture bubble, which has no such row,
// belongs to its sender's run all the same. A new conversation starts with no run.
class BubbleRuns {
 public:
  // The newest bubble of the list: shows or hides its row.
  void Place(engine::SceneNode& bubble, BubbleSender sender);
  void Clear();

 private:
  std::optional<BubbleSender> sender_;
  bool named_ = false;  // the run has shown its sender's row
};

}  // namespace game
