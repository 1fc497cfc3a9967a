#include "game/services/theme/accent_tint.h"

#include "engine/core/engine.h"
#include "engine/core/scene_node.h"
#include "game/services/theme/readable_text.h"
#include "game/services/theme/theme_accent.h"

namespace game {

void AccentTint::OnCreate() {
  ThemeAccent& accent = ThemeAccent::Of(GetEngine());
  accent.Changed.Add(this, &AccentTint::Follow);
  following_ = true;
  if (accent.Accent()) {
    Follow(*accent.Accent());
  } else {
    ReadOnOwnFill();
  }
}

engine::Image* AccentTint::Target() const {
  return image ? image.Get() : Node().GetComponent<engine::Image>();
}

void AccentTint::ReadOnOwnFill() {
  engine::Image* target = Target();
  if (!label || target == nullptr) return;
  // The scene's own colours before any theme is picked meet the same ratio.
  const ReadableColors colors = ReadableOn(target->color);
  if (tintImage) target->color = colors.fill;
  label->color = colors.text;
}

void AccentTint::OnDestroy() {
  // Bubbles come and go all night; the accent keeps no subscription of one that has gone.
  if (!following_ || !HasEngine()) return;
  if (ThemeAccent* accent = ThemeAccent::Instance(GetEngine()))
    accent->Changed.Remove(this, &AccentTint::Follow);
}

void AccentTint::Follow(engine::Color accent) {
  engine::Image* target = Target();
  // Only a fill that carries text is darkened for it.
  const ReadableColors colors = label ? ReadableOn(accent) : ReadableColors{accent, kLightText};
  if (target != nullptr && tintImage) {
    if (authoredAlpha_ < 0.0f) authoredAlpha_ = target->color.a;
    target->color = colors.fill;
    target->color.a = authoredAlpha_ * accent.a;
  }
  if (label) label->color = colors.text;
}

}  // namespace game
