/*
 * Holds one optional colour, read from the store at creation and replaced by Set, which tells
 * subscribers but does not write to the store.
 */
#include "game/services/theme/theme_accent.h"

#include "engine/core/scene.h"
#include "engine/core/scene_node.h"
#include "engine/io/preference_store.h"
#include "game/services/theme/stored_theme.h"

namespace game {

ThemeAccent& ThemeAccent::Of(engine::Engine& engine) {
  if (ThemeAccent* accent = Instance(engine)) return *accent;
  engine::SceneNode& node = engine.PersistentScene().CreateNode("ThemeAccent");
  return node.AddComponent<ThemeAccent>();
}

void ThemeAccent::OnCreate() {
  // An instance that fails the claim stops here, before reading the theme.
  if (!ClaimInstance(engine::NewcomerRule::DestroyAndStop, engine::Lifetime::AcrossLoads)) return;
  if (const engine::PreferenceStore* store = GetEngine().Service<engine::PreferenceStore>())
    if (const std::optional<StoredTheme> theme = ReadStoredTheme(*store))
      accent_ = theme->buttonColor;
}

void ThemeAccent::Set(const engine::Color& accent) {
  // Stored before the event is raised, so a handler that calls Accent() sees the new colour.
  accent_ = accent;
  Changed.Raise(accent);
}

}  // namespace game
