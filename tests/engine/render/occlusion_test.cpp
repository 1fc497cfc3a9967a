// A change hidden under an opaque card (a title line typing behind a dialog) shows nothing, so
// no frame is drawn for it; a change that shows, even at the card's rounded edge, is drawn.
#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/case_name.h"
#include "tests/engine/render/frame_pixels.h"
#include "tests/engine/render/offscreen_test.h"
#include "tests/fixtures/ui/ui_tree.h"

namespace engine {
namespace {

// One step of the engine clock at sixty frames a second; each Step below can draw at most what
// changed since the step before.
constexpr double kFrame = 1.0 / 60.0;

// A line of text, and over it a card: a sliced rounded box, then a plain panel.
struct Covered {
  // The three pointers are borrowed from scene nodes that engine_ owns, so they hold only while
  // that scene lives.
  Text* line = nullptr;
  Image* card = nullptr;
  CanvasGroup* fade = nullptr;
};

// One change to the settled scene. The flag drawn is checked twice: against whether the step drew
// a frame, and against whether a forced redraw gives other pixels.
struct Case {
  const char* name;
  std::function<void(Covered&)> apply;
  bool drawn;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"text under the card", [](Covered& c) { c.line->text = "Somebody wants to talk."; }, false},
    {"colour under the card", [](Covered& c) { c.line->color = {1.0f, 0.2f, 0.2f, 1.0f}; }, false},
    {"text grown past the card",
     [](Covered& c) {
       // Wrapping has to be off, or the long text would break into lines within its 400 wide
       // rectangle and stay behind the 480 wide card.
       c.line->wordWrap = false;
       c.line->text = "A line far too long to stay under the card, at this size, on one line";
     },
     true},
    {"card faded", [](Covered& c) { c.fade->alpha = 0.9f; }, true},
    {"card made translucent", [](Covered& c) { c.card->color.a = 0.95f; }, true},
    {"card moved off the text",
     [](Covered& c) { c.card->Node().Rect().offsetMin.y += 200.0f; }, true},
};

class Occlusion : public testing::OffscreenTest<Case> {
 protected:
  Occlusion() : OffscreenTest("occlusion") {}
  void SetUp() override {
    Scene& scene = engine_.CreateScene("Title");
    SceneNode& canvas = fixtures::Stretch(scene.CreateNode("Canvas"));
    canvas.AddComponent<Image>().color = {0.1f, 0.1f, 0.15f, 1.0f};
    SceneNode& line = fixtures::Child(canvas, "Tagline");
    line.Rect().anchorMin = line.Rect().anchorMax = {0.5f, 0.5f};
    line.Rect().offsetMin = {-200.0f, -20.0f};
    line.Rect().offsetMax = {200.0f, 20.0f};
    covered_.line = &line.AddComponent<Text>();
    covered_.line->text = "Your new phone is buzzing.";
    covered_.line->alignment = TextAnchor::MiddleCenter;
    covered_.line->color = {0.8f, 0.8f, 0.9f, 1.0f};
    SceneNode& dialog = fixtures::Stretch(fixtures::Child(canvas, "Dialog"));
    covered_.fade = &dialog.AddComponent<CanvasGroup>();
    SceneNode& card = fixtures::Child(dialog, "Card");
    card.Rect().anchorMin = card.Rect().anchorMax = {0.5f, 0.5f};
    card.Rect().offsetMin = {-240.0f, -150.0f};
    card.Rect().offsetMax = {240.0f, 150.0f};
    covered_.card = &card.AddComponent<Image>();
    covered_.card->picture = pictures_.pictures.roundedBox;
    covered_.card->imageType = ImageType::Sliced;
    covered_.card->border = {16.0f, 16.0f, 16.0f, 16.0f};
    covered_.card->color = {0.1f, 0.13f, 0.2f, 1.0f};
    StartRender();
  }

  Covered covered_;
};

TEST_P(Occlusion, AChangeIsDrawnOnlyWhereItShows) {
  // The first step draws the new scene and the second finds nothing changed. That idle frame is
  // the baseline: without it, a drawn frame after the change would prove nothing.
  engine_.Step(kFrame);
  engine_.Step(kFrame);
  ASSERT_FALSE(render_->LastFrameDrawn());
  const std::vector<Uint32> before = testing::FramePixels(render_->FrameSurface());
  GetParam().apply(covered_);
  engine_.Step(kFrame);
  EXPECT_EQ(render_->LastFrameDrawn(), GetParam().drawn);
  // What a frame drawn regardless shows: the same picture where nothing was drawn.
  render_->DrawFrame(RenderSystem::Redraw::Always);
  // The forced redraw guards against a skipped frame that should have shown something: for a
  // hidden change it must give exactly the old pixels.
  const bool changed = testing::FramePixels(render_->FrameSurface()) != before;
  EXPECT_EQ(changed, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, Occlusion, ::testing::ValuesIn(kCases),
                         testing::CaseName());

}  // namespace
}  // namespace engine
