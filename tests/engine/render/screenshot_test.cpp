/*
 * Draws a scene of widgets without a window and judges the frames by their pixels, texture counts
 * and screenshots. The fixture builds the pictures and the scene; a test then creates a
 * RenderSystem on them, changes a widget and steps the engine, which lays out and draws the frame.
 * Node rectangles and pixels are therefore read after a step, not straight after a change.
 * Rectangles are in canvas units and go through the viewport to become pixels of the frame.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/render/text_texture_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/fixtures/ui/ui_tree.h"
#include "tests/fixtures/ui/widget_scene.h"

namespace engine {
namespace {

// Rows are found by the pitch, which counts bytes and may exceed four times the width. The surface
// must have 32-bit pixels and the point must lie inside it, as nothing is checked here.
Uint32 PixelAt(SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  return reinterpret_cast<const Uint32*>(row)[x];
}

// The sum of red, green and blue, from 0 for black to 765 for white, with alpha left out:
// 0xFFF27359 gives 242 + 115 + 89 = 446.
int Brightness(Uint32 argb) {
  return static_cast<int>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF));
}

// Distinct colours and the darkest pixel inside a canvas rectangle of a frame.
struct Patch {
  std::size_t colours = 0;
  // Starts at white, the brightest sum, so that any darker pixel replaces it.
  int darkest = 3 * 255;
};

// Edges are cut to whole pixels and the right and bottom ones are left out: an area from 10.6 to
// 20.4 covers columns 10 to 19. The area has to lie within the surface.
Patch Inspect(SDL_Surface* surface, const CanvasViewport& viewport, const Rect& area) {
  const Rect out = viewport.ToOutput(area);
  std::set<Uint32> colours;
  Patch patch;
  for (int y = static_cast<int>(out.y); y < static_cast<int>(out.Bottom()); ++y) {
    for (int x = static_cast<int>(out.x); x < static_cast<int>(out.Right()); ++x) {
      const Uint32 pixel = PixelAt(surface, x, y);
      colours.insert(pixel);
      patch.darkest = std::min(patch.darkest, Brightness(pixel));
    }
  }
  patch.colours = colours.size();
  return patch;
}

class WidgetFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    // The process id keeps test programs running at the same time out of each other's folders.
    folder_ =
        std::filesystem::temp_directory_path() / ("unread_render_" + std::to_string(::getpid()));
    pictures_ = fixtures::MakePictures(catalogue_, folder_);
    widgets_ = fixtures::BuildWidgetScene(engine_.CreateScene("Widgets"), pictures_);
  }
  void TearDown() override {
    // With an error code, a folder that cannot be removed does not throw out of the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path folder_;
  AssetCatalogue catalogue_;
  fixtures::Pictures pictures_;
  // Declared before the UI system, which is built on it, and so destroyed after it.
  Engine engine_;
  UiSystem ui_{engine_};
  fixtures::WidgetScene widgets_;
};

TEST_F(WidgetFrames, AHeadlessScreenshotShowsTheWidgets) {
  auto render = RenderSystem::CreateOffscreen(engine_, ui_, 540, 960);
  ASSERT_NE(render, nullptr);
  widgets_.nameField->Focus();
  engine_.Step(1.0 / 60.0);
  const auto file = folder_ / "widgets.png";
  ASSERT_TRUE(render->Screenshot(file));
  // UNREAD_WIDGETS_PNG=/tmp/widgets.png keeps a copy to look at.
  if (const char* copy = std::getenv("UNREAD_WIDGETS_PNG")) render->Screenshot(copy);

  SDL_Surface* written = IMG_Load(file.c_str());
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->w, 540);
  EXPECT_EQ(written->h, 960);
  SDL_FreeSurface(written);

  // Not freed here, unlike the surface loaded from the file: the frame stays with the render
  // system.
  SDL_Surface* frame = render->FrameSurface();
  const CanvasViewport& view = render->Viewport();
  EXPECT_GT(Inspect(frame, view, {0, 0, 540, 960}).colours, 500u) << "not a blank frame";
  // The paragraph's label: dark glyphs with smooth edges on the light background.
  const Rect paragraph = widgets_.canvas->Find("Column/Paragraph")->Rect().rect;
  const Patch text = Inspect(frame, view, paragraph);
  EXPECT_LT(text.darkest, 200);
  EXPECT_GT(text.colours, 20u);
  EXPECT_EQ(render->Drawer().Pictures().Count(), 3u) << "every picture decoded once";
  // A tinted nine-slice box shows its tint in the middle (the first cell of the grid).
  const Rect cell = widgets_.canvas->Find("Column/GroupAndGrid/Grid/Cell0")->Rect().rect;
  const Vec2 middle = view.ToOutput(Vec2{cell.x + cell.width / 2, cell.y + cell.height / 2});
  EXPECT_EQ(PixelAt(frame, static_cast<int>(middle.x), static_cast<int>(middle.y)), 0xFFF27359u);
}

TEST_F(WidgetFrames, AFieldsLongTextNeverDrawsOutsideTheField) {
  auto render = RenderSystem::CreateOffscreen(engine_, ui_, 540, 960);
  ASSERT_NE(render, nullptr);
  // The step comes first because the fields have their rectangles only once they are laid out. The
  // gap runs from the right edge of the name field to the left edge of the next one, at the name
  // field's height.
  const Rect gap = [&] {
    engine_.Step(1.0 / 60.0);
    const Rect name = widgets_.nameField->Node().Rect().rect;
    const Rect next = widgets_.emptyField->Node().Rect().rect;
    return Rect{name.Right(), name.y, next.x - name.Right(), name.height};
  }();
  ASSERT_GT(gap.width, 4.0f);
  // Taken with the short name as the measure for both rounds; letters spilling into the gap would
  // add the shades of their edges to this count.
  const std::size_t plain = Inspect(render->FrameSurface(), render->Viewport(), gap).colours;
  for (const bool focused : {true, false}) {
    SCOPED_TRACE(focused);
    widgets_.nameField->SetText("Maximiliana Wolkenstein-Oberhausen");
    if (focused) {
      widgets_.nameField->Focus();  // the caret at the end, as when typing on
    } else {
      widgets_.nameField->Unfocus();
    }
    engine_.Step(1.0 / 60.0);
    // The gap between the two fields shows only what it showed with the short name.
    EXPECT_EQ(Inspect(render->FrameSurface(), render->Viewport(), gap).colours, plain);
  }
}

TEST_F(WidgetFrames, AShadowKeepsWhiteTextReadableOnAWhitePicture) {
  // A white label over a white wallpaper, on a canvas above the widgets.
  SceneNode& top = engine_.CreateScene("Light").CreateNode("Light");
  // Puts this canvas above the widgets' one, so that none of them covers the white paper.
  top.AddComponent<Canvas>().sortOrder = 1;
  SceneNode& paper = fixtures::Place(fixtures::Child(top, "Paper"), 0, 880, 540, 80);
  paper.AddComponent<Image>().color = Color::White();
  SceneNode& node = fixtures::Stretch(fixtures::Child(paper, "Label"), 8);
  auto& label = node.AddComponent<Text>();
  label.text = "Good to see you.";
  label.fontSize = 34;
  label.color = Color::White();
  auto& shadow = node.AddComponent<Shadow>();
  auto render = RenderSystem::CreateOffscreen(engine_, ui_, 540, 960);
  ASSERT_NE(render, nullptr);
  engine_.Step(1.0 / 60.0);
  const Rect area = node.Rect().rect;
  // White on white has a brightness of 765 everywhere, so a pixel below 400 can only come from the
  // shadow.
  EXPECT_LT(Inspect(render->FrameSurface(), render->Viewport(), area).darkest, 400)
      << "the letters have a dark edge";
  shadow.SetEnabled(false);
  engine_.Step(1.0 / 60.0);
  EXPECT_GT(Inspect(render->FrameSurface(), render->Viewport(), area).darkest, 700)
      << "without it they vanish";
}

TEST_F(WidgetFrames, TheCanvasIsScaledToFitAndCentredBetweenBars) {
  // Height decides the scale: 1200 / 960 = 1.25 is less than 1000 / 540 = 1.85. The canvas becomes
  // 675 pixels wide, leaving a bar of 162.5 on each side, so columns 10 and 990 lie in the bars
  // and 500 in the canvas.
  auto render = RenderSystem::CreateOffscreen(engine_, ui_, 1000, 1200);
  ASSERT_NE(render, nullptr);
  render->clearColor = {1, 0, 1, 1};
  engine_.Step(1.0 / 60.0);
  // UNREAD_WIDGETS_SCALED_PNG keeps this frame, to check that scaled text stays sharp.
  if (const char* copy = std::getenv("UNREAD_WIDGETS_SCALED_PNG")) render->Screenshot(copy);
  const CanvasViewport& view = render->Viewport();
  EXPECT_FLOAT_EQ(view.scale, 1.25f);
  EXPECT_FLOAT_EQ(view.offset.x, (1000 - 675) / 2.0f);
  SDL_Surface* frame = render->FrameSurface();
  EXPECT_EQ(PixelAt(frame, 10, 600), 0xFFFF00FFu) << "the bar keeps the clear colour";
  EXPECT_EQ(PixelAt(frame, 990, 600), 0xFFFF00FFu);
  EXPECT_NE(PixelAt(frame, 500, 600), 0xFFFF00FFu);
  // The way back from pixels to canvas units: (500 - 162.5) / 1.25 = 270 and 600 / 1.25 = 480, the
  // middle of the canvas.
  const Vec2 tap = view.ToCanvas({500, 600});
  EXPECT_NEAR(tap.x, 270, 0.01f);
  EXPECT_NEAR(tap.y, 480, 0.01f);
}

TEST_F(WidgetFrames, LabelTexturesAreKeptUntilTheirTextChanges) {
  auto render = RenderSystem::CreateOffscreen(engine_, ui_, 540, 960);
  ASSERT_NE(render, nullptr);
  engine_.Step(1.0 / 60.0);
  const auto afterFirst = render->Drawer().Texts().RenderCount();
  // Shows that labels were rendered at all; otherwise the unchanged count below would prove
  // nothing.
  EXPECT_GT(afterFirst, 10u);
  engine_.Step(1.0 / 60.0);
  engine_.Step(1.0 / 60.0);
  EXPECT_EQ(render->Drawer().Texts().RenderCount(), afterFirst);
  widgets_.sliderLabel->text = "61 %";
  engine_.Step(1.0 / 60.0);
  // Exactly one more: the changed label is rendered again and the others keep their textures.
  EXPECT_EQ(render->Drawer().Texts().RenderCount(), afterFirst + 1);
}

TEST_F(WidgetFrames, TextTypedOutKeepsOnlyTheTexturesStillDrawn) {
  auto render = RenderSystem::CreateOffscreen(engine_, ui_, 540, 960);
  ASSERT_NE(render, nullptr);
  widgets_.sliderLabel->text = "61 %";
  engine_.Step(1.0 / 60.0);
  const TextTextureCache& texts = render->Drawer().Texts();
  const std::size_t kept = texts.Count();
  const std::string typed = "Your new phone is buzzing.";
  // Each of the 26 prefixes is drawn for one frame. No extra step follows the last, so the texture
  // of the prefix before it must already be gone when the count is taken.
  for (std::size_t letters = 1; letters <= typed.size(); ++letters) {
    widgets_.sliderLabel->text = typed.substr(0, letters);
    engine_.Step(1.0 / 60.0);
  }
  EXPECT_EQ(texts.Count(), kept) << "one texture per label, not one per prefix typed";
  // The label's current texture stays.
  const std::uint64_t renders = texts.RenderCount();
  engine_.Step(1.0 / 60.0);
  engine_.Step(1.0 / 60.0);
  EXPECT_EQ(texts.RenderCount(), renders);
}

TEST_F(WidgetFrames, AWindowsRendererIsReadBackForAScreenshot) {
  // A renderer the program owns stands in for a window's.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  {
    // The inner block ends the render system before its renderer is destroyed, and the renderer
    // goes before the surface it draws into. With a renderer handed in there is no frame surface
    // to read, so the screenshot has to fetch the pixels from the renderer.
    RenderSystem render(engine_, ui_, renderer, 270, 480);
    EXPECT_EQ(render.FrameSurface(), nullptr);
    EXPECT_FLOAT_EQ(render.Viewport().scale, 0.5f);
    const auto file = folder_ / "window.png";
    ASSERT_TRUE(render.Screenshot(file));
    SDL_Surface* written = IMG_Load(file.c_str());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->w, 270);
    SDL_FreeSurface(written);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST_F(WidgetFrames, AScreenshotToAnUnwritablePlaceFailsAndSaysSo) {
  auto render = RenderSystem::CreateOffscreen(engine_, ui_, 54, 96);
  ASSERT_NE(render, nullptr);
  engine_.Step(1.0 / 60.0);
  // Started after the step, so that the error found below comes from the screenshot and not from
  // drawing the frame.
  LogCapture log;
  EXPECT_FALSE(render->Screenshot(folder_ / "missing" / "folder" / "shot.png"));
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "Screenshot"));
}

}  // namespace
}  // namespace engine
