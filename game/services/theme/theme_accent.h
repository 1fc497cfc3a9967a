#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/single_instance.h"

namespace game {

// The phone's accent: the colour theme the settings screen stores ("ButtonColor", with
// "ImageColor" beside it). Every accent-coloured widget follows it through AccentTint, or
// subscribes to Changed itself, so a new theme recolours the whole phone at once, the
// widgets made later (bubbles, answers) included.
//
// One per run, kept across scene loads and made the first time anything asks for it (Of), so
// no scene has to place it. It reads the stored theme when it is made; until the player picks
// one there is no accent and the widgets keep the scene's own colours.
class ThemeAccent final : public engine::SingleInstance<ThemeAccent> {
 public:
  static ThemeAccent& Of(engine::Engine& engine);

  const std::optional<engine::Color>& Accent() const { return accent_; }
  // The settings' new theme: remembered and raised to every follower.
  void Set(const engine::Color& accent);
  engine::Event<engine::Color> Changed;

 protected:
  void OnCreate() override;

 private:
  std::optional<engine::Color> accent_;
};

}  // namespace game
