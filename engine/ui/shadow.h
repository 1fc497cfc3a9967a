#pragma once

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/ui/ui_component.h"

namespace engine {

// Draws the text label on its node once more beneath itself, moved by `effectDistance` and
// in `effectColor`, so that light text stays readable over a light picture (a wallpaper). The
// copy is the label's own glyphs tinted by the colour: exact for a black shadow (the usual
// one) and for white labels. It follows the label's fade-group alpha and takes no taps.
class Shadow : public UiComponent {
 public:
  Shadow() : UiComponent(UiKind::Shadow) {}

  Color effectColor{0.0f, 0.0f, 0.0f, 0.6f};
  Vec2 effectDistance{1.0f, 2.0f};  // logical pixels, right and down
};

}  // namespace engine
