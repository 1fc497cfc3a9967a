#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// Puts an image in the phone's accent (ThemeAccent) and keeps it there as the theme changes:
// answer buttons, slider fills, the player's bubbles. A label on the image takes the text
// colour that reads on the accent (ReadableOn); where neither light nor dark text would, a fill
// with a label is a darker shade of the accent. The image keeps its own alpha. Until a theme is
// picked the image keeps its colour (darkened only if its label could not read on it) and the label
// takes the text colour that reads on it.
class AccentTint final : public engine::Component {
 public:
  engine::Ref<engine::Image> image;  // optional: the node's own image when unset
  engine::Ref<engine::Text> label;   // optional
  // False where another component sets the image's exact colour (the settings' own button)
  // and only its label follows here.
  bool tintImage = true;

  // The accent's new colour (ThemeAccent::Changed).
  void Follow(engine::Color accent);

 protected:
  // From creation on, so that a screen hidden before its first frame is in the accent when it
  // is first shown.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Image* Target() const;
  void ReadOnOwnFill();

  bool following_ = false;
  float authoredAlpha_ = -1.0f;  // the image's own alpha, read at the first tint
};

}  // namespace game
