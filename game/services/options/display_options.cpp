/*
 * Reads the display settings from the preference store on every call and caches nothing, so a new
 * value counts from the next read. Each reader gives the same answer for a missing store as for a
 * missing value.
 */
#include "game/services/options/display_options.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/io/preference_store.h"

namespace game::DisplayOptions {

TextSize StoredTextSize(const engine::Engine& engine) {
  const engine::PreferenceStore* store = engine.Service<engine::PreferenceStore>();
  if (store == nullptr) return TextSize::Normal;
  const std::int32_t step = store->GetInt(TextSizeKey, static_cast<std::int32_t>(TextSize::Normal));
  // An edited 7 becomes 2 (Large) and -3 becomes 0 (Small), so the cast yields a named step.
  return static_cast<TextSize>(std::clamp<std::int32_t>(step, 0, 2));
}

float TextScale(TextSize size) {
  switch (size) {
    case TextSize::Small:
      return 0.875f;
    case TextSize::Normal:
      return 1.0f;
    case TextSize::Large:
      return 1.25f;
  }
  // Reached only by a number cast to TextSize that names no step.
  return 1.0f;
}

std::string_view TextSizeName(TextSize size) {
  switch (size) {
    case TextSize::Small:
      return "Small";
    case TextSize::Normal:
      return "Normal";
    case TextSize::Large:
      return "Large";
  }
  return "Normal";
}

bool ReducedMotion(const engine::Engine& engine) {
  const engine::PreferenceStore* store = engine.Service<engine::PreferenceStore>();
  return store != nullptr && store->GetInt(ReducedMotionKey, 0) != 0;
}

bool Captions(const engine::Engine& engine) {
  const engine::PreferenceStore* store = engine.Service<engine::PreferenceStore>();
  // Unlike ReducedMotion, a missing store means on, and only a stored 0 turns captions off.
  return store == nullptr || store->GetInt(CaptionsKey, 1) != 0;
}

}  // namespace game::DisplayOptions
