/*
 * Rescales a subtree's labels from remembered authored sizes, so repeated changes never compound.
 * OnUpdate compares the stored step with applied_ and does the full walk only when they differ.
 */
#include "game/services/text_size_scaler.h"

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_node.h"

namespace game {

void TextSizeScaler::OnStart() {
  ApplyTextSize();
}

void TextSizeScaler::OnUpdate() {
  if (DisplayOptions::StoredTextSize(GetEngine()) != applied_) ApplyTextSize();
}

void TextSizeScaler::ApplyTextSize() {
  const DisplayOptions::TextSize size = DisplayOptions::StoredTextSize(GetEngine());
  const float scale = DisplayOptions::TextScale(size);
  // Entries whose label is gone are dropped first, so the map does not grow as labels come and go.
  std::erase_if(authoredSizes_, [](const auto& entry) { return !entry.first; });
  std::vector<engine::Text*> labels;
  Node().GetComponentsInChildren<engine::Text>(labels, engine::IncludeInactive::Yes);
  for (engine::Text* label : labels) {
    // The first size seen is the authored one: everything later is this scaler's own doing.
    const int authored = authoredSizes_.try_emplace(label, label->fontSize).first->second;
    // An authored 20 at scale 1.25 gives 25; a later scale of 1.5 gives 30, again from 20.
    label->fontSize = static_cast<int>(std::lround(static_cast<float>(authored) * scale));
  }
  applied_ = size;
}

}  // namespace game
