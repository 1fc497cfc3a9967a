/*
 * Loads scene text through the registry and the asset catalogue and checks that fields in the file
 * reach the UI components or are reported as errors. The fixture registers the components and one
 * picture name, and Load wraps a list of nodes into a complete document for the loader. A good
 * result carries a scene, which the test moves into an engine before reading its components. A bad
 * one carries no scene and a list of errors with line numbers.
 */
#include "engine/ui/ui_components.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

class SceneFields : public ::testing::Test {
 protected:
  // The loader is given the registry and the catalogue, so both are declared before it and are
  // destroyed after it.
  SceneFields() : loader(registry, catalogue) {
    Log::SetConsoleEnabled(false);
    RegisterUiComponents(registry);
    // The path need not exist, because these tests look the picture up by name and do not draw it.
    catalogue.Add(AssetKind::Picture, "Fixtures/RoundedBox", "/nowhere/RoundedBox.png");
  }

  SceneLoadResult Load(const std::string& nodes) {
    // The added first line shifts the line numbers in error messages by one, which the expected
    // messages allow for.
    return loader.LoadFromText("nodes:\n" + nodes, "ui.yaml", "Ui");
  }
  static std::string Errors(const SceneLoadResult& result) {
    std::string text;
    for (const DataError& error : result.errors) text += error.ToString() + "\n";
    return text;
  }

  ComponentRegistry registry;
  AssetCatalogue catalogue;
  SceneLoader loader;
};

TEST_F(SceneFields, EveryWidgetIsRegisteredUnderItsName) {
  for (const char* name : {"Canvas", "CanvasGroup", "Mask", "Image", "Text", "LayoutElement",
                           "ContentSizeFitter", "HorizontalLayoutGroup", "VerticalLayoutGroup",
                           "GridLayoutGroup", "ScrollRect", "Button", "Slider", "InputField"}) {
    EXPECT_NE(registry.FindType(name), nullptr) << name;
  }
}

TEST_F(SceneFields, FieldsReadFromAFileReachTheComponents) {
  // A colour needs its quotes, since an unquoted # after a space starts a YAML comment. In this
  // raw string the \n in the Field text reaches YAML as two characters, and YAML turns it into a
  // line break.
  SceneLoadResult result = Load(R"(
  - name: Box
    components:
      - {type: Image, picture: Fixtures/RoundedBox, imageType: Sliced, border: {left: 4, top: 5}, color: "#FF000080", fillAmount: 0.25}
      - {type: VerticalLayoutGroup, padding: [1, 2, 3, 4], spacing: 6, childAlignment: LowerRight, childForceExpandHeight: false}
      - {type: Button, backControl: true, onClick: [{node: Box, component: Button, method: Press}]}
    children:
      - name: Label
        components:
          - {type: Text, text: Hello, fontSize: 30, fontStyle: BoldItalic, alignment: MiddleCenter, wordWrap: false}
      - name: Grid
        components:
          - {type: GridLayoutGroup, padding: 8, cellSize: [20, 30], constraint: FixedRowCount, constraintCount: 3}
      - name: Slider
        components:
          - {type: Slider, value: 12, minValue: 0, maxValue: 10, wholeNumbers: true}
      - name: Field
        components:
          - {type: InputField, text: "two\nlines and more", characterLimit: 9}
)");
  // Prints the loader's errors on failure and stops before the scene is used.
  ASSERT_NE(result.scene, nullptr) << Errors(result);
  Engine engine;
  // Moves the scene out of the result, so from here on it is reached through the engine's
  // reference.
  Scene& scene = engine.AddScene(std::move(result.scene));
  SceneNode& box = *scene.Find("Box");
  const auto& image = *box.GetComponent<Image>();
  EXPECT_EQ(image.picture, catalogue.FindPicture("Fixtures/RoundedBox"));
  EXPECT_EQ(image.imageType, ImageType::Sliced);
  // Sides left out of the file are zero. The first two values here are left and top, unlike the
  // padding list below, which runs left, right, top, bottom.
  EXPECT_EQ(image.border, (Border{4, 5, 0, 0}));
  EXPECT_NEAR(image.color.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
  const auto& column = *box.GetComponent<VerticalLayoutGroup>();
  EXPECT_EQ(column.padding.left, 1.0f);
  EXPECT_EQ(column.padding.right, 2.0f);
  EXPECT_EQ(column.padding.top, 3.0f);
  EXPECT_EQ(column.padding.bottom, 4.0f);
  EXPECT_EQ(column.childAlignment, TextAnchor::LowerRight);
  EXPECT_FALSE(column.childForceExpandHeight);
  EXPECT_TRUE(box.GetComponent<Button>()->backControl);
  EXPECT_EQ(box.GetComponent<Button>()->onClick.BoundCalls().size(), 1u);
  const auto& label = *scene.Find("Box/Label")->GetComponent<Text>();
  EXPECT_EQ(label.text, "Hello");
  EXPECT_EQ(label.fontStyle, FontStyle::BoldItalic);
  EXPECT_FALSE(label.wordWrap);
  const auto& grid = *scene.Find("Box/Grid")->GetComponent<GridLayoutGroup>();
  // A single number in the file sets the padding on all sides, and the bottom stands for them
  // here.
  EXPECT_EQ(grid.padding.bottom, 8.0f);
  EXPECT_EQ(grid.cellSize, (Vec2{20, 30}));
  EXPECT_EQ(grid.constraint, GridConstraint::FixedRowCount);
  // A value written before its range still ends inside it.
  EXPECT_EQ(scene.Find("Box/Slider")->GetComponent<Slider>()->GetValue(), 10.0f);
  // Text from a file obeys the field's rules: no line breaks, at most the limit.
  EXPECT_EQ(scene.Find("Box/Field")->GetComponent<InputField>()->GetText(), "twolines ");
}

TEST_F(SceneFields, MalformedSidesAreReportedWithTheirLine) {
  // The first padding key is valid, so the error must name just the unknown one. A list of four is
  // accepted for padding but not for border, which takes named sides.
  const SceneLoadResult result = Load(R"(
  - name: Box
    components:
      - {type: HorizontalLayoutGroup, padding: {left: 1, middle: 2}}
      - {type: Image, border: [1, 2, 3, 4]}
)");
  // One bad field is enough to withhold the whole scene, while loading goes on far enough to
  // report both errors.
  EXPECT_EQ(result.scene, nullptr);
  const std::string errors = Errors(result);
  EXPECT_NE(errors.find("ui.yaml:5: HorizontalLayoutGroup.padding: unknown side 'middle'"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("ui.yaml:6: Image.border"), std::string::npos) << errors;
}

}  // namespace
}  // namespace engine
