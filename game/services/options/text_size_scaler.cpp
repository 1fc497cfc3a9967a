/*
 * Multiplies label font sizes by the scale of the stored step. The first size seen for each label
 * is kept in a map shared by whole-screen passes and FitNewLabels, so repeated changes do not
 * compound.
 */
#include "game/services/options/text_size_scaler.h"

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
  // Drops the entries whose label is gone, so the map does not keep growing as labels come and go.
  std::erase_if(authoredSizes_, [](const auto& entry) { return !entry.first; });
  ScaleLabels(Node(), size);
  applied_ = size;
}

void TextSizeScaler::FitNewLabels(engine::SceneNode& made) {
  // The search begins at the parent and stops at the nearest scaler, so one on `made` itself is
  // not consulted.
  for (engine::SceneNode* node = made.Parent(); node != nullptr; node = node->Parent()) {
    TextSizeScaler* scaler = node->GetComponent<TextSizeScaler>();
    if (scaler == nullptr) continue;
    // Before the scaler's first step the store decides, as that step will.
    scaler->ScaleLabels(made, scaler->applied_.value_or(
                                  DisplayOptions::StoredTextSize(scaler->GetEngine())));
    return;
  }
}

void TextSizeScaler::ScaleLabels(const engine::SceneNode& subtree,
                                 DisplayOptions::TextSize size) {
  const float scale = DisplayOptions::TextScale(size);
  std::vector<engine::Text*> labels;
  subtree.GetComponentsInChildren<engine::Text>(labels, engine::IncludeInactive::Yes);
  for (engine::Text* label : labels) {
    // The first size seen is the authored one: everything later is this scaler's own doing.
    const int authored = authoredSizes_.try_emplace(label, label->fontSize).first->second;
    // Scaling from the authored size keeps rounding from adding up: at a scale of 1.25, 15 becomes
    // 19, and at 1 it is 15 again.
    label->fontSize = static_cast<int>(std::lround(static_cast<float>(authored) * scale));
  }
}

}  // namespace game
