#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/services/options/display_options.h"

namespace game {

// The settings screen's text-size control: a slider of three steps (small, normal, large)
// stored under "TextSize" and flushed at once. It shows the stored step when it starts and only
// then listens to the slider, so restoring never writes. Labels follow through TextSizeScaler.
class TextSizeOption final : public engine::Component {
 public:
  engine::Ref<engine::Slider> textSizeSlider;  // made 0..2 in whole steps
  engine::Ref<engine::Text> sizeNameText;      // optional: "Small", "Normal" or "Large"

  // The slider's handler: stores the step (rounded, within 0..2) and flushes.
  void SetTextSize(float step);

 protected:
  void OnStart() override;

 private:
  void ShowName(DisplayOptions::TextSize size);
};

}  // namespace game
