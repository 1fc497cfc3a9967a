// The support button as its template has it, placed in a phone-sized screen and tapped.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "game/services/patreon_button.h"
#include "game/services/services_components.h"
#include "tests/game/services/services_test_support.h"

namespace game {
namespace {

// The pages the button asked the system to open, for as long as it lives.
struct OpenedPages {
  OpenedPages() {
    engine::SetUrlOpenerForTesting([this](const std::string& url) {
      urls.push_back(url);
      return true;
    });
  }
  ~OpenedPages() { engine::SetUrlOpenerForTesting(nullptr); }
  std::vector<std::string> urls;
};

TEST(SupportButtonTemplate, ATapOpensTheConfiguredPage) {
  test::QuietLog log;
  OpenedPages opened;
  const engine::AssetCatalogue catalogue =
      engine::AssetCatalogue::Scan(std::filesystem::path(UNREAD_SOURCE_DIR) / "assets");
  engine::ComponentRegistry registry;
  engine::RegisterUiComponents(registry);
  RegisterServicesComponents(registry);
  engine::SceneLoader loader(registry, catalogue);
  engine::SceneLoadResult loaded = loader.LoadFromText(R"(nodes:
  - name: Screen
    rect: {anchor: stretch}
    components: [{type: Canvas}]
    children:
      - template: SupportButton
)",
                                                       "Test.yaml", "Test");
  for (const auto& error : loaded.errors) ADD_FAILURE() << error.ToString();
  ASSERT_NE(loaded.scene, nullptr);
  engine::Engine engine;
  engine::UiSystem ui(engine);
  engine.AddScene(std::move(loaded.scene));
  engine.Step(1.0 / 60.0);
  ui.LayoutNow();

  engine::SceneNode* button = engine.FindNode("Screen/SupportButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetComponent<PatreonButton>()->patreonUrl, PatreonButton::kPlaceholderUrl);
  const engine::Rect rect = button->Rect().rect;
  EXPECT_GE(rect.height, 44.0f) << "large enough to touch";
  auto* label = button->Find("Label")->GetComponent<engine::Text>();
  EXPECT_LE(label->PreferredWidth(), rect.width);

  ui.Input().Tap({rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f});
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(opened.urls, std::vector<std::string>{"https://example.com/support"});
}

}  // namespace
}  // namespace game
