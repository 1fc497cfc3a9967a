/*
 * Takes a scene written as YAML from text to a drawn frame, with real layout, input and rendering
 * on the way. The pictures and the component types are set up first, because the loader is given
 * both the catalogue and the registry. The loaded scene is then handed to an engine and stepped,
 * and its nodes are looked up by path to check values, rectangles and draw commands.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "tests/fixtures/ui/pictures.h"

namespace engine {
namespace {

// The widget sample written as a scene file loads, lays out, reacts and draws.
TEST(WidgetSceneFile, LoadsAndDrawsHeadless) {
  Log::SetConsoleEnabled(false);
  const auto folder =
      std::filesystem::temp_directory_path() / ("unread_widgets_" + std::to_string(::getpid()));
  AssetCatalogue catalogue;
  // Only the entries this leaves in the catalogue are needed; the returned handles are dropped.
  fixtures::MakePictures(catalogue, folder);
  ComponentRegistry registry;
  RegisterUiComponents(registry);
  SceneLoader loader(registry, catalogue);
  std::ifstream in(std::filesystem::path(UNREAD_FIXTURES_DIR) / "ui" / "widgets.yaml");
  std::stringstream text;
  text << in.rdbuf();
  SceneLoadResult result = loader.LoadFromText(text.str(), "widgets.yaml", "Widgets");
  std::string errors;
  // The errors are gathered so that a load that gives no scene says why. They do not fail the test
  // by themselves.
  for (const DataError& error : result.errors) errors += error.ToString() + "\n";
  ASSERT_NE(result.scene, nullptr) << errors;

  Engine engine;
  UiSystem ui(engine);
  // Ownership of the scene passes to the engine here, so later lines use the returned reference
  // and not result.scene.
  Scene& scene = engine.AddScene(std::move(result.scene));
  auto render = RenderSystem::CreateOffscreen(engine, ui, 540, 960);
  ASSERT_NE(render, nullptr);
  engine.Step(1.0 / 60.0);

  auto& slider = *scene.Find("Canvas/Column/SliderRow/Slider")->GetComponent<Slider>();
  EXPECT_EQ(slider.GetValue(), 7.0f);
  // Both rectangles come from the layout done by the step above. A value of 7 must fill 0.7 of the
  // track.
  const Rect fill = scene.Find("Canvas/Column/SliderRow/Slider/Background/Fill")->Rect().rect;
  const Rect track = scene.Find("Canvas/Column/SliderRow/Slider/Background")->Rect().rect;
  EXPECT_NEAR(fill.width, track.width * 0.7f, 0.01f);
  auto& field = *scene.Find("Canvas/Column/Fields/NameField")->GetComponent<InputField>();
  EXPECT_EQ(field.GetText(), "MiaExample");

  int backs = 0;
  // The listener holds the local counter by reference, so it must not be called once the test has
  // returned.
  scene.Find("Canvas/Header/Back")->GetComponent<Button>()->onClick.AddListener([&backs] {
    ++backs;
  });
  // Escape stands in for a click on the Back button; the step lets the key take effect before the
  // count is read.
  ui.Input().Key(KeyCode::Escape);
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(backs, 1);

  const DrawList& list = render->LastDrawList();
  EXPECT_GT(list.commands.size(), 30u);
  // Goes from a scene node to the command drawn for it, which shows that the fill settings in the
  // file reach the renderer.
  const DrawCommand* radial = list.FirstForNode(*scene.Find("Canvas/Column/Fills/Radial"));
  ASSERT_NE(radial, nullptr);
  EXPECT_FLOAT_EQ(radial->fillAmount, 0.7f);
  EXPECT_EQ(radial->fillMethod, FillMethod::Radial);
  // The chat keeps to its bottom: its last bubble ends above the viewport's bottom edge.
  const Rect viewport = scene.Find("Canvas/Column/Chat/Viewport")->Rect().rect;
  const Rect last = scene.Find("Canvas/Column/Chat/Viewport/Content/Outgoing")->Rect().rect;
  EXPECT_LE(last.Bottom(), viewport.Bottom());
  // Together with the check above, this places the start of the last bubble inside the viewport,
  // not scrolled past its top.
  EXPECT_GT(last.y, viewport.y);

  EXPECT_TRUE(render->Screenshot(folder / "widgets_file.png"));
  // UNREAD_WIDGETS_FILE_PNG=/tmp/widgets_file.png keeps a copy to look at.
  if (const char* copy = std::getenv("UNREAD_WIDGETS_FILE_PNG")) render->Screenshot(copy);
  // The renderer is let go before the folder with the pictures is removed.
  render.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace engine
