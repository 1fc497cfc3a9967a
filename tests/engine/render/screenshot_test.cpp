#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "tests/fixtures/ui/widget_scene.h"

namespace engine {
namespace {

class WidgetScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    folder_ = std::filesystem::temp_directory_path() /
              ("unread_render_" + std::to_string(::getpid()));
    pictures_ = fixtures::MakePictures(catalogue_, folder_);
    widgets_ = fixtures::BuildWidgetScene(engine_.CreateScene("Widgets"), pictures_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path folder_;
  AssetCatalogue catalogue_;
  fixtures::Pictures pictures_;
  Engine engine_;
  UiSystem ui_{engine_};
  fixtures::WidgetScene widgets_;
};

TEST_F(WidgetScreenshot, HeadlessFrameIsWrittenAndNotBlank) {
  auto render = RenderSystem::CreateOffscreen(engine_, ui_, 540, 960);
  ASSERT_NE(render, nullptr);
  widgets_.nameField->Focus();
  engine_.Step(1.0 / 60.0);
  const auto file = folder_ / "widgets.png";
  ASSERT_TRUE(render->Screenshot(file));
  if (const char* copy = std::getenv("UNREAD_WIDGETS_PNG")) render->Screenshot(copy);
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
}  // namespace engine
