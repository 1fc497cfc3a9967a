#pragma once

#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

// The cue over a list that keeps to its newest item (a chat): when an item is added to the
// list's content while the player has scrolled up, `cue` shows (a "New messages" pill, say);
// tapping it (its button calls ScrollToLatest) scrolls to the newest item, and it hides again
// once the view is back at the end, however it got there. Items are the content's children:
// one that is only shown and hidden (a typing indicator) does not count as new.
class NewItemsCue : public Component {
 public:
  Ref<ScrollRect> list;
  Ref<SceneNode> cue;

  void ScrollToLatest();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  // The list changes only in frames that do something (a new item, a scroll).
  double NextUpdateDue() const override { return kNothingDue; }

 private:
  std::size_t ItemCount() const;
  void ShowCue(bool shown);

  std::size_t seenItems_ = 0;
};

}  // namespace engine
