#pragma once

// One of the game's templates placed on a phone-sized screen (540 x 960) and used through
// pointer input, with an empty preference store and the page opener caught.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/preference_store.h"
#include "engine/platform/url_opener.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "game/services/services_components.h"
#include "tests/engine/io/temp_dir.h"
#include "tests/game/services/services_test_support.h"

namespace game::test {

class PlacedTemplate {
 public:
  // `rect` is the placed copy's rect, as a scene file writes it.
  PlacedTemplate(const std::string& key, const std::string& rect)
      : catalogue_(
            engine::AssetCatalogue::Scan(std::filesystem::path(UNREAD_SOURCE_DIR) / "assets")),
        preferences(dir_ / "preferences.json") {
    engine::SetUrlOpenerForTesting([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    engine::RegisterUiComponents(registry_);
    RegisterServicesComponents(registry_);
    engine.GetServices().Provide(&preferences);
    engine.GetServices().Provide(&catalogue_);
    engine::SceneLoader loader(registry_, catalogue_);
    engine::SceneLoadResult loaded = loader.LoadFromText(
        "nodes:\n  - name: Screen\n    rect: {anchor: stretch}\n"
        "    components: [{type: Canvas}, {type: Image, color: \"#101522FF\"}]\n"
        "    children:\n      - template: " +
            key + "\n        rect: " + rect + "\n",
        "Test.yaml", "Test");
    for (const auto& error : loaded.errors) ADD_FAILURE() << error.ToString();
    if (!loaded.scene) return;
    engine.AddScene(std::move(loaded.scene));
    Step();
    ui.LayoutNow();
  }
  ~PlacedTemplate() { engine::SetUrlOpenerForTesting(nullptr); }
  PlacedTemplate(const PlacedTemplate&) = delete;
  PlacedTemplate& operator=(const PlacedTemplate&) = delete;

  void Step() { engine.Step(1.0 / 60.0); }
  // The node at `path` below the screen; a failure when there is none.
  engine::SceneNode& Node(const std::string& path) {
    engine::SceneNode* node = engine.FindNode("Screen/" + path);
    EXPECT_NE(node, nullptr) << path;
    return node != nullptr ? *node : missing_;
  }
  // Taps the node's centre, or a point at `fraction` of its width, as a finger would.
  void Tap(const std::string& path, float fraction = 0.5f) {
    ui.LayoutNow();
    const engine::Rect rect = Node(path).Rect().rect;
    ui.Input().Tap({rect.x + fraction * rect.width, rect.y + rect.height / 2.0f});
    Step();
  }
  // With UNREAD_SCREENSHOT_DIR set, writes what the screen looks like there.
  void MaybeScreenshot(const std::string& name) {
    const char* dir = std::getenv("UNREAD_SCREENSHOT_DIR");
    if (dir == nullptr) return;
    auto render = engine::RenderSystem::CreateOffscreen(engine, ui, 540, 960);
    ASSERT_NE(render, nullptr);
    Step();
    EXPECT_TRUE(render->Screenshot(std::filesystem::path(dir) / (name + ".png")));
  }

  QuietLog log;
  std::vector<std::string> opened;  // the pages the system was asked to open

 private:
  engine::testing::TempDir dir_;
  engine::AssetCatalogue catalogue_;
  engine::ComponentRegistry registry_;
  engine::SceneNode missing_;

 public:
  engine::PreferenceStore preferences;
  engine::Engine engine;
  engine::UiSystem ui{engine};
};

}  // namespace game::test
