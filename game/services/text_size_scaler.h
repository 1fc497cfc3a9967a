#pragma once

#include <optional>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/services/display_options.h"

namespace game {

// Draws the labels below its node at the player's text size: each label's size as authored,
// times the step's scale, rounded. Placed on a screen's top node, it applies the size when it
// starts and again whenever the stored step changes (a look at the store each frame); a change
// also takes in the labels added since. Labels added while the step stays the same keep their
// authored size until the next change.
class TextSizeScaler final : public engine::Component {
 public:
  // Scales the labels of the subtree for the stored step now, the ones added since included.
  void ApplyTextSize();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  // It follows the stored setting, which changes only in frames that do something.
  double NextUpdateDue() const override { return kNothingDue; }

 private:
  std::unordered_map<engine::Ref<engine::Text>, int> authoredSizes_;
  std::optional<DisplayOptions::TextSize> applied_;
};

}  // namespace game
