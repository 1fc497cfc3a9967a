#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/io/preference_store.h"

namespace game {

// The colour theme as the preference store keeps it: "ImageColor" and "ButtonColor", eight
// hexadecimal digits each. Both or neither: a half-stored theme (one key deleted, one text
// that is no colour) is no theme, since a half-restored one would look like a fault.
struct StoredTheme {
  engine::Color imageColor;
  engine::Color buttonColor;
};
std::optional<StoredTheme> ReadStoredTheme(const engine::PreferenceStore& store);

}  // namespace game
