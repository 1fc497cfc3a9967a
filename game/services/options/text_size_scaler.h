#pragma once

#include <optional>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/services/options/display_options.h"

namespace game {

// Draws the labels below its node at the player's text size: each label's size as authored,
// times the step's scale, rounded. Placed on a screen's top node, it applies the size when it
// starts and again whenever the stored step changes (a look at the store each frame); a change
// also takes in the labels added since. Whatever adds labels at run time (a chat bubble, an
// answer button) hands the new subtree to FitNewLabels, which sizes just that subtree.
class TextSizeScaler final : public engine::Component {
 public:
  // Scales the labels of the subtree for the stored step now, the ones added since included.
  void ApplyTextSize();
  // Sizes the labels of `made`, a subtree just added somewhere below a scaler, for the step
  // that scaler applies; without a scaler above it nothing changes. Only `made` is visited.
  static void FitNewLabels(engine::SceneNode& made);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  // It follows the stored setting, which changes only in frames that do something.
  double NextUpdateDue() const override { return kNothingDue; }

 private:
  void ScaleLabels(const engine::SceneNode& subtree, DisplayOptions::TextSize size);

  std::unordered_map<engine::Ref<engine::Text>, int> authoredSizes_;
  std::optional<DisplayOptions::TextSize> applied_;
};

}  // namespace game
