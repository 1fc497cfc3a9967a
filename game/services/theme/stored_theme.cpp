#include "game/services/theme/stored_theme.h"

#include <string_view>

#include "engine/platform/color_hex.h"
#include "game/save/preference_keys.h"

namespace game {

namespace {

// "#" and the stored text, parsed as a hexadecimal colour; anything else, a colour name
// included, is no colour.
std::optional<engine::Color> StoredColor(const engine::PreferenceStore& store,
                                         std::string_view key) {
  if (!store.HasKey(key)) return std::nullopt;
  return engine::ParseHtmlColor("#" + store.GetString(key));
}

}  // namespace

std::optional<StoredTheme> ReadStoredTheme(const engine::PreferenceStore& store) {
  const std::optional<engine::Color> image =
      StoredColor(store, PreferenceKeyName(PreferenceKey::ImageColor));
  const std::optional<engine::Color> button =
      StoredColor(store, PreferenceKeyName(PreferenceKey::ButtonColor));
  if (!image || !button) return std::nullopt;
  return StoredTheme{*image, *button};
}

}  // namespace game
