/*
 * Compares the number of live children in the list's content with the count from the previous
 * update, and shows or hides the cue from that and the scroll position.
 */
#include "engine/ui/new_items_cue.h"

namespace engine {

void NewItemsCue::OnStart() {
  seenItems_ = ItemCount();
  ShowCue(false);
}

void NewItemsCue::OnUpdate() {
  const ScrollRect* scroll = list.Get();
  if (scroll == nullptr) return;
  const std::size_t items = ItemCount();
  if (scroll->IsAtBottom()) {
    ShowCue(false);
  } else if (items > seenItems_) {
    ShowCue(true);
  }
  // Updated even at the bottom or after removals, so a list going from 5 items to 4 and later back
  // to 5 counts as grown.
  seenItems_ = items;
}

void NewItemsCue::ScrollToLatest() {
  if (ScrollRect* scroll = list.Get()) scroll->ScrollToBottom();
  ShowCue(false);
}

std::size_t NewItemsCue::ItemCount() const {
  const ScrollRect* scroll = list.Get();
  const SceneNode* content = scroll != nullptr ? scroll->content.Get() : nullptr;
  if (content == nullptr) return 0;
  std::size_t items = 0;
  for (const auto& child : content->Children())
    if (!child->IsDestroyRequested()) ++items;
  return items;
}

void NewItemsCue::ShowCue(bool shown) {
  if (SceneNode* node = cue.Get(); node != nullptr && node->ActiveSelf() != shown)
    node->SetActive(shown);
}

}  // namespace engine
