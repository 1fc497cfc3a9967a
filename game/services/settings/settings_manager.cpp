#include "game/services/settings/settings_manager.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/unset_references.h"
#include "engine/io/preference_store.h"
#include "engine/platform/color_hex.h"
#include "engine/ui/transition_effect.h"
#include "game/save/save_data_owners.h"
#include "game/save/save_system.h"
#include "game/services/theme/stored_theme.h"
#include "game/services/theme/theme_accent.h"

namespace game {

void SettingsManager::OnStart() {
  engine::ReportUnsetReferences(
      "SettingsManager", {{"targetImage", bool(targetImage)}, {"buttonImage", bool(buttonImage)}});
  LoadColors();
}

void SettingsManager::LoadColors() {
  const engine::PreferenceStore* store = GetEngine().Service<engine::PreferenceStore>();
  if (store == nullptr) return;
  if (const std::optional<StoredTheme> theme = ReadStoredTheme(*store))
    Tint(theme->imageColor, theme->buttonColor);
}

void SettingsManager::ChangeColor() {
  if (colors.empty()) {
    engine::Log::Error("No colors defined in the colors list!");
    return;
  }
  // A list shortened since the index moved (or an index set from outside) starts over.
  if (currentIndex < 0 || currentIndex >= static_cast<int>(colors.size())) currentIndex = 0;
  const engine::Color color = colors[static_cast<std::size_t>(currentIndex)];
  Tint(color, color);
  SaveColor(color, ImageColorKey);
  SaveColor(color, ButtonColorKey);
  // The rest of the phone follows the theme as its accent.
  ThemeAccent::Of(GetEngine()).Set(color);
  currentIndex = (currentIndex + 1) % static_cast<int>(colors.size());
}

void SettingsManager::SaveColor(const engine::Color& color, std::string_view key) {
  engine::PreferenceStore* store =
      HasEngine() ? GetEngine().Service<engine::PreferenceStore>() : nullptr;
  if (store == nullptr) return;
  store->SetString(key, engine::ColorToHex(color));
  store->Flush();
}

void SettingsManager::Tint(const engine::Color& imageColor, const engine::Color& buttonColor) {
  if (targetImage) targetImage->color = imageColor;
  if (buttonImage) buttonImage->color = buttonColor;
}

void SettingsManager::ResetGame() {
  SaveSystem::DeleteAllSaveData();
  // What the kept managers hold in memory went with the files; without this their next save
  // would bring the deleted progress back.
  SaveDataOwners::ReloadAll(GetEngine());

  engine::TransitionEffect* effect = engine::TransitionEffect::Instance(GetEngine());
  if (effect != nullptr && effect->Play(transition, 0.0f, sceneName)) return;
  GetEngine().LoadSceneAsync(sceneName);
}

}  // namespace game
