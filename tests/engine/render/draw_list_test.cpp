#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/draw_list_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/fixtures/ui/ui_tree.h"

namespace engine {
namespace {

using fixtures::Child;
using fixtures::Place;
using fixtures::Stretch;

class DrawListTest : public ::testing::Test {
 protected:
  DrawListTest() { Log::SetConsoleEnabled(false); }

  const DrawList& Draw(PictureSizes* sizes = nullptr) {
    engine.Step(1.0 / 60.0);
    builder.Build(engine, ui.CanvasSize(), list, sizes);
    return list;
  }
  const DrawCommand& Only(const SceneNode& node) {
    const auto found = list.ForNode(node);
    EXPECT_EQ(found.size(), 1u) << node.Name();
    static const DrawCommand none;
    return found.empty() ? none : *found.front();
  }
  Image& ImageAt(SceneNode& parent, const char* name, Rect at) {
    return Place(Child(parent, name), at.x, at.y, at.width, at.height).AddComponent<Image>();
  }
  // A field with a steady caret, its label stretched inside it less `margin`.
  InputField& FieldAt(Rect at, float margin) {
    SceneNode& node = Place(Child(canvas, "Field"), at.x, at.y, at.width, at.height);
    node.AddComponent<Image>();
    auto& field = node.AddComponent<InputField>();
    field.caretBlinkRate = 0.0f;
    field.textComponent = &Stretch(Child(node, "Text"), margin).AddComponent<Text>();
    return field;
  }

  Engine engine;
  UiSystem ui{engine};
  Scene& scene = engine.CreateScene("Draw");
  SceneNode& canvas = Stretch(scene.CreateNode("Canvas"));
  DrawListBuilder builder;
  DrawList list;
};

void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST_F(DrawListTest, FillAmountsModesAndTintsReachTheList) {
  Image& star = ImageAt(canvas, "Star", {10, 10, 64, 64});
  star.imageType = ImageType::Filled;
  star.fillMethod = FillMethod::Radial;
  star.fillOrigin = FillOrigin::kRadialTop;
  star.fillAmount = 0.35f;
  star.color = {1.0f, 0.8f, 0.2f, 1.0f};
  Image& empty = ImageAt(canvas, "Empty", {100, 10, 64, 64});
  empty.imageType = ImageType::Filled;
  empty.fillAmount = 0.0f;
  Image& pressed = ImageAt(canvas, "Pressed", {10, 100, 100, 40});
  auto& pressedButton = pressed.Node().AddComponent<Button>();
  pressed.color = {0.2f, 0.4f, 1.0f, 1.0f};
  Image& disabled = ImageAt(canvas, "Disabled", {10, 200, 100, 40});
  disabled.Node().AddComponent<Button>().interactable = false;
  Draw();
  ui.Input().PointerDown({50, 120});

  Draw();
  const DrawCommand& fill = Only(star.Node());
  EXPECT_EQ(fill.imageType, ImageType::Filled);
  EXPECT_EQ(fill.fillMethod, FillMethod::Radial);
  EXPECT_EQ(fill.fillOrigin, FillOrigin::kRadialTop);
  EXPECT_FLOAT_EQ(fill.fillAmount, 0.35f);
  ExpectColor(fill.color, star.color);
  EXPECT_TRUE(list.ForNode(empty.Node()).empty()) << "a fill of nothing draws nothing";
  ExpectColor(Only(pressed.Node()).color, pressed.color * pressedButton.pressedColor);
  ExpectColor(Only(disabled.Node()).color, Color{0.78f, 0.78f, 0.78f, 0.5f});
}

TEST_F(DrawListTest, FadeGroupsMultiplyTheirAlphaDownTheSubtree) {
  SceneNode& outer = Stretch(Child(canvas, "Outer"));
  outer.AddComponent<CanvasGroup>().alpha = 0.5f;
  SceneNode& inner = Stretch(Child(outer, "Inner"));
  auto& innerGroup = inner.AddComponent<CanvasGroup>();
  innerGroup.alpha = 0.5f;
  Image& image = ImageAt(inner, "Image", {0, 0, 50, 50});
  image.color = {1, 1, 1, 0.8f};
  auto& label = Place(Child(inner, "Label"), 0, 60, 200, 40).AddComponent<Text>();
  label.text = "Faded";
  label.color = {0, 0, 0, 1};
  Draw();
  EXPECT_NEAR(Only(image.Node()).color.a, 0.2f, 1e-6f);
  EXPECT_NEAR(Only(label.Node()).color.a, 0.25f, 1e-6f);
  EXPECT_NEAR(Only(label.Node()).modulate.a, 0.25f, 1e-6f);

  innerGroup.ignoreParentGroups = true;
  Draw();
  EXPECT_NEAR(Only(image.Node()).color.a, 0.4f, 1e-6f);

  innerGroup.alpha = 0.0f;
  Draw();
  EXPECT_TRUE(list.ForNode(image.Node()).empty());
  EXPECT_TRUE(list.ForNode(label.Node()).empty());
}

TEST_F(DrawListTest, NodesDrawBeforeTheirChildrenAndHigherCanvasesLast) {
  Scene& top = engine.CreateScene("Top");
  SceneNode& overlay = Stretch(top.CreateNode("Overlay"));
  overlay.AddComponent<Canvas>().sortOrder = -5;  // below the canvas, though loaded later
  overlay.AddComponent<Image>();
  canvas.AddComponent<Image>();
  SceneNode& first = Stretch(Child(canvas, "First"));
  first.AddComponent<Image>();
  Stretch(Child(first, "FirstChild")).AddComponent<Image>();
  Stretch(Child(canvas, "Second")).AddComponent<Image>();
  Draw();
  std::vector<std::string> order;
  for (const DrawCommand& command : list.commands) order.push_back(command.node->Name());
  EXPECT_EQ(order,
            (std::vector<std::string>{"Overlay", "Canvas", "First", "FirstChild", "Second"}));
}

TEST_F(DrawListTest, MasksClipAndWhatLiesOutsideIsCulled) {
  SceneNode& view = Place(Child(canvas, "View"), 0, 100, 300, 200);
  auto& viewImage = view.AddComponent<Image>();
  view.AddComponent<Mask>();
  std::vector<Image*> rows;
  for (int i = 0; i < 100; ++i)
    rows.push_back(&ImageAt(view, "Row", {0, static_cast<float>(i * 50 - 120), 300, 50}));
  ImageAt(canvas, "OffCanvas", {600, 0, 50, 50});
  Draw();

  ASSERT_NE(list.FirstForNode(view), nullptr);
  EXPECT_FALSE(list.FirstForNode(view)->clipped);
  int drawn = 0;
  for (const Image* row : rows) {
    const auto found = list.ForNode(row->Node());
    if (found.empty()) continue;
    ++drawn;
    EXPECT_TRUE(found.front()->clipped);
    EXPECT_EQ(found.front()->clip, (Rect{0, 100, 300, 200}));
  }
  EXPECT_EQ(drawn, 5) << "rows 2..6 touch the view (the 7th starts where it ends)";
  EXPECT_EQ(list.commands.size(), 6u) << "the off-canvas image is culled";

  view.GetComponent<Mask>()->showMaskGraphic = false;
  Draw();
  EXPECT_TRUE(list.ForNode(view).empty());
  (void)viewImage;
}

class FixedSizes : public PictureSizes {
 public:
  std::optional<Vec2> SizeOf(const PictureAsset&) override { return Vec2{200, 100}; }
};

TEST_F(DrawListTest, PreservedAspectFitsThePictureCentred) {
  PictureAsset photo;
  photo.key = "Fixtures/Photo";
  Image& image = ImageAt(canvas, "Photo", {0, 0, 100, 100});
  image.picture = &photo;
  image.preserveAspect = true;
  Image& stretched = ImageAt(canvas, "Stretched", {0, 200, 100, 100});
  stretched.picture = &photo;
  FixedSizes sizes;
  Draw(&sizes);
  EXPECT_EQ(Only(image.Node()).rect, (Rect{0, 25, 100, 50}));
  EXPECT_EQ(Only(stretched.Node()).rect, (Rect{0, 200, 100, 100}));
  EXPECT_EQ(Only(image.Node()).picture, &photo);
}

TEST_F(DrawListTest, TextIsPlacedByItsAlignment) {
  auto& label = Place(Child(canvas, "Label"), 100, 100, 300, 200).AddComponent<Text>();
  label.text = "Centre";
  label.alignment = TextAnchor::MiddleCenter;
  Draw();
  const DrawCommand& command = Only(label.Node());
  const TextLayout& layout = label.CurrentLayout();
  EXPECT_EQ(command.kind, DrawKind::Text);
  EXPECT_EQ(command.label, &label);
  EXPECT_FLOAT_EQ(command.rect.x, 100 + (300 - layout.width) / 2);
  EXPECT_FLOAT_EQ(command.rect.y, 100 + (200 - layout.height) / 2);
  label.alignment = TextAnchor::LowerRight;
  Draw();
  EXPECT_FLOAT_EQ(Only(label.Node()).rect.Right(), 400);
  EXPECT_FLOAT_EQ(Only(label.Node()).rect.Bottom(), 300);
}

TEST_F(DrawListTest, AFocusedFieldDrawsItsSelectionUnderTheTextAndItsCaretAbove) {
  InputField& field = FieldAt({0, 0, 300, 40}, 6);
  const Text& text = *field.textComponent;
  field.SetText("hello");
  Draw();
  field.Focus();
  Draw();
  auto kinds = [&] {
    std::vector<DrawKind> found;
    for (const DrawCommand* command : list.ForNode(text.Node())) found.push_back(command->kind);
    return found;
  };
  EXPECT_EQ(kinds(), (std::vector<DrawKind>{DrawKind::Text, DrawKind::Solid}));
  field.Select(0, 5);
  Draw();
  EXPECT_EQ(kinds(), (std::vector<DrawKind>{DrawKind::Solid, DrawKind::Text}));
  ExpectColor(list.ForNode(text.Node()).front()->color, field.selectionColor);
}

TEST_F(DrawListTest, AFieldsLongTextIsDrawnScrolledAndClippedToTheField) {
  InputField& field = FieldAt({20, 0, 200, 40}, 8);
  Text& text = *field.textComponent;
  text.wordWrap = false;
  text.alignment = TextAnchor::MiddleLeft;
  field.SetText(std::string(30, 'M'));
  const SceneNode& node = field.Node();
  Draw();
  const Rect clip = field.TextClip();
  EXPECT_LE(clip.Right(), node.Rect().rect.Right());
  for (const bool focused : {false, true}) {
    SCOPED_TRACE(focused);
    if (focused) {
      field.Focus();
      field.Select(field.GetText().size(), field.GetText().size());
    }
    Draw();
    const auto commands = list.ForNode(text.Node());
    ASSERT_EQ(commands.size(), focused ? 2u : 1u);  // the text, and the caret when focused
    const DrawCommand& drawn = *commands.front();
    EXPECT_TRUE(drawn.clipped);
    EXPECT_FLOAT_EQ(drawn.clip.x, clip.x);
    EXPECT_FLOAT_EQ(drawn.clip.Right(), clip.Right());
    EXPECT_FLOAT_EQ(drawn.offset.x, -field.TextScroll());
    EXPECT_EQ(field.TextScroll() > 0.0f, focused) << "the end is shown while typing";
    if (focused) {
      const DrawCommand& caret = *commands.back();
      EXPECT_GE(caret.rect.x, caret.clip.x);
      EXPECT_LE(caret.rect.Right(), caret.clip.Right());
    }
  }
}

TEST_F(DrawListTest, AShadowDrawsTheLabelAgainBeneathItMovedAndFadedWithIt) {
  SceneNode& node = Place(Child(canvas, "Label"), 10, 10, 300, 40);
  auto& label = node.AddComponent<Text>();
  label.text = "Good to see you.";
  auto& shadow = node.AddComponent<Shadow>();
  shadow.effectColor = {0.0f, 0.0f, 0.0f, 0.6f};
  shadow.effectDistance = {1.0f, 2.0f};
  canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
  Draw();
  const auto commands = list.ForNode(node);
  ASSERT_EQ(commands.size(), 2u);
  const DrawCommand& beneath = *commands[0];
  const DrawCommand& text = *commands[1];
  EXPECT_EQ(beneath.kind, DrawKind::Text);
  EXPECT_EQ(beneath.label, &label);
  EXPECT_EQ(beneath.offset, (Vec2{1.0f, 2.0f}));
  EXPECT_FLOAT_EQ(beneath.rect.x, text.rect.x + 1.0f);
  EXPECT_FLOAT_EQ(beneath.rect.y, text.rect.y + 2.0f);
  ExpectColor(beneath.modulate, {0.0f, 0.0f, 0.0f, 0.3f});  // the group's half alpha too
  EXPECT_EQ(text.offset, (Vec2{}));

  shadow.SetEnabled(false);
  Draw();
  EXPECT_EQ(list.ForNode(node).size(), 1u);
}

}  // namespace
}  // namespace engine
