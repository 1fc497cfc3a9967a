// The layout check's reading of a frame: labels that run into each other, out of their card or
// through a word are named; what a player cannot see (under an opaque panel) is not.
#include "engine/render/text_placement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/draw_list_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/case_name.h"
#include "tests/fixtures/ui/ui_tree.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A card 300x100 at (20, 20) on a plain screen, with a title and a line of detail in it.
struct Card {
  // Pointers into the scene tree, filled in by SetUp; a case changes the tree through them.
  SceneNode* screen = nullptr;
  SceneNode* card = nullptr;
  Text* title = nullptr;
  Text* detail = nullptr;
};

// Places a text node under the parent at a fixed size of 18, so that the cases know roughly how
// much room a line takes. The box is relative to the parent.
Text& Label(SceneNode& parent, const char* name, float x, float y, float w, float h,
            const char* text) {
  SceneNode& node = fixtures::Place(fixtures::Child(parent, name), x, y, w, h);
  Text& label = node.AddComponent<Text>();
  label.text = text;
  label.fontSize = 18;
  return label;
}

struct Case {
  const char* name;
  std::function<void(Card&)> change;
  std::vector<std::string> faults;  // a part of each fault line, in order
};
// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// Each change runs on the finished card before anything is laid out. An empty fault list means
// that the frame must pass without a single fault.
const Case kCases[] = {
    {"a card that holds its two lines", [](Card&) {}, {}},
    {"a line running out of the card's right edge",
     [](Card& c) {
       // With wrapping off the text stays on one line and runs past the right edge. The expected
       // line quotes the first 37 characters and three dots, and stops after two zero amounts,
       // since the amount that follows depends on the font's measures.
       c.detail->wordWrap = false;
       c.detail->text = "A line far too long to stay inside the card at this size";
     },
     {"Screen/Card/Detail (\"A line far too long to stay inside th...\") leaves Screen/Card by "
      "0,0,"}},
    {"a title that runs into the line under it",
     [](Card& c) {
       // The title's box ran from 10 to 40 in the card; its foot now lies at 70. Aligned to that
       // foot, the text falls into the detail's box, which starts at 50.
       c.title->Node().Rect().offsetMax.y += 30.0f;
       c.title->alignment = TextAnchor::LowerLeft;
     },
     {"Screen/Card/Title (\"Night queue\") overlaps Screen/Card/Detail (\"Remove threats\") by"}},
    {"a word too long for its line",
     [](Card& c) {
       // Narrows the line from 280 to 60 units, too little for the word at size 18.
       c.detail->Node().Rect().offsetMax.x = c.detail->Node().Rect().offsetMin.x + 60.0f;
       c.detail->text = "Moderation";
     },
     {"breaks a word: \""}},
    {"a label under an opaque panel drawn over the card",
     [](Card& c) {
       // The panel is the screen's last child and so is drawn over the card. Its label starts at
       // (30, 30), exactly where the title starts on the screen (20 + 10), so they would be
       // reported as overlapping if the panel did not hide the title.
       SceneNode& panel = fixtures::Stretch(fixtures::Child(*c.screen, "Panel"));
       panel.AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 1.0f};
       Label(panel, "Over", 30, 30, 200, 30, "Drawn over the title");
     },
     {}},
    {"a button placed over half of the title",
     [](Card& c) {
       // The button spans 25 to 45 downwards and the title's box 30 to 60, so the upper half of
       // that box is covered.
       SceneNode& button = fixtures::Place(fixtures::Child(*c.screen, "Button"), 60, 25, 200, 20);
       button.AddComponent<Image>();
     },
     {"Screen/Card/Title (\"Night queue\") is partly covered by Screen/Button"}},
    {"a dialog's dark shade between the title and the dialog's line",
     [](Card& c) {
       SceneNode& panel = fixtures::Stretch(fixtures::Child(*c.screen, "Panel"));
       // Not fully opaque, yet 0.9 counts as hiding what lies beneath, while 0.5 in the last case
       // does not. The limit is somewhere between the two.
       panel.AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.9f};
       Label(panel, "Over", 30, 30, 200, 30, "Drawn over the title");
     },
     {}},
    {"the same panel see-through",
     [](Card& c) {
       SceneNode& panel = fixtures::Stretch(fixtures::Child(*c.screen, "Panel"));
       panel.AddComponent<Image>().color = Color{0.0f, 0.0f, 0.0f, 0.5f};
       Label(panel, "Over", 30, 30, 200, 30, "Drawn over the title");
     },
     {"Screen/Card/Title (\"Night queue\") overlaps Screen/Panel/Over"}},
};

class TextPlacement : public ::testing::TestWithParam<Case> {
 protected:
  TextPlacement() { Log::SetConsoleEnabled(false); }
  void SetUp() override {
    Scene& scene = engine_.CreateScene("Check");
    card_.screen = &fixtures::Stretch(scene.CreateNode("Screen"));
    card_.screen->AddComponent<Image>().color = Color{0.1f, 0.1f, 0.15f, 1.0f};
    card_.card = &fixtures::Place(fixtures::Child(*card_.screen, "Card"), 20, 20, 300, 100);
    card_.card->AddComponent<Image>().color = Color{0.2f, 0.2f, 0.3f, 1.0f};
    card_.title = &Label(*card_.card, "Title", 10, 10, 280, 30, "Night queue");
    card_.detail = &Label(*card_.card, "Detail", 10, 50, 280, 30, "Remove threats");
  }

  // The order matters: the builder reads the rectangles that the layout has just set, and the
  // check reads the list that the builder has just filled. A change made after LayoutNow would not
  // be seen.
  std::vector<std::string> Faults() {
    ui_.LayoutNow();
    DrawListBuilder().Build(engine_, ui_.CanvasSize(), list_);
    return FindTextPlacementFaults(PlaceTexts(list_, 1.0f, nullptr), list_, nullptr);
  }

  // Declared before ui_, which is constructed from it: members are built in order of declaration
  // and destroyed in reverse, so the engine outlives the UI system.
  Engine engine_;
  UiSystem ui_{engine_};
  Card card_;
  DrawList list_;
};

TEST_P(TextPlacement, NamesWhatReadsBadly) {
  GetParam().change(card_);
  const std::vector<std::string> faults = Faults();
  // Stops here on a different count, since the loop indexes the expected list by the position of
  // the actual fault. For the cases that expect none this is the whole check.
  ASSERT_EQ(faults.size(), GetParam().faults.size()) << ::testing::PrintToString(faults);
  for (std::size_t i = 0; i < faults.size(); ++i)
    EXPECT_THAT(faults[i], HasSubstr(GetParam().faults[i]));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextPlacement, ::testing::ValuesIn(kCases), testing::CaseName());

// The dump names each label with its box, as a tool reading it needs.
TEST(TextPlacementJson, ListsEachLabelWithItsBox) {
  Log::SetConsoleEnabled(false);
  Engine engine;
  UiSystem ui{engine};
  Scene& scene = engine.CreateScene("Check");
  SceneNode& screen = fixtures::Stretch(scene.CreateNode("Screen"));
  SceneNode& button = fixtures::Place(fixtures::Child(screen, "Button"), 10, 10, 200, 40);
  button.AddComponent<Image>();
  Label(button, "Label", 0, 0, 200, 40, "Reset").alignment = TextAnchor::MiddleCenter;
  ui.LayoutNow();
  DrawList list;
  DrawListBuilder().Build(engine, ui.CanvasSize(), list);
  const std::vector<PlacedText> texts = PlaceTexts(list, 1.0f, nullptr);
  ASSERT_EQ(texts.size(), 1u);
  // The box is the button's drawn image, the label's parent, and not the label's own rectangle.
  EXPECT_EQ(texts[0].boxPath, "Screen/Button");
  const std::string json = TextPlacementJson(texts);
  // Cut off before the numbers of the text's rectangle, which depend on the font; the box's
  // numbers further down are fixed by the placement.
  EXPECT_THAT(json, HasSubstr(R"({"path":"Screen/Button/Label","text":"Reset","rect":[)"));
  EXPECT_THAT(
      json,
      HasSubstr(R"("box":"Screen/Button","boxRect":[10.0,10.0,200.0,40.0],"brokenWord":false})"));
}

}  // namespace
}  // namespace engine
