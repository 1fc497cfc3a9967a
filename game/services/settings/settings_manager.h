#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/transition_settings.h"
#include "game/save/preference_keys.h"

namespace game {

// The settings screen's colour theme and game reset. The theme button steps through the
// designers' colour list, tints two images with the colour and makes it the phone's accent
// (ThemeAccent, which the rest of the phone follows), remembered in the preference
// store as eight hexadecimal digits ("ImageColor", "ButtonColor", flushed at once) and put back
// when the screen first becomes active. The reset deletes the three save files, has the kept
// managers read them again as on a first start, and loads `sceneName` behind the transition.
// The preference store is left alone by the reset: volumes, name, theme and moderation results
// survive it.
//
// It lives with its scene; a scene loaded again brings a new one, which restores the theme.
class SettingsManager final : public engine::Component {
 public:
  engine::Ref<engine::Image> targetImage;
  engine::Ref<engine::Image> buttonImage;
  std::vector<engine::Color> colors;  // in cycling order
  // The colour the next press applies; not stored, so the first press of a run applies the
  // first colour whatever was restored.
  int currentIndex = 0;
  engine::TransitionSettings transition;
  std::string sceneName;

  static constexpr std::string_view ImageColorKey = PreferenceKeyName(PreferenceKey::ImageColor);
  static constexpr std::string_view ButtonColorKey = PreferenceKeyName(PreferenceKey::ButtonColor);

  // The theme button: tints both images with the next colour and stores it under both keys.
  void ChangeColor();
  // The confirmed reset. Without a transition effect, or when it refuses to play, the scene is
  // loaded directly: the files are gone either way, and the player must see it.
  void ResetGame();

 protected:
  void OnStart() override;

 private:
  void LoadColors();
  void SaveColor(const engine::Color& color, std::string_view key);
  void Tint(const engine::Color& imageColor, const engine::Color& buttonColor);
};

}  // namespace game
