/*
 * Checks a three-step slider that stores the text size as 0, 1 or 2 and names the step beside it.
 * Starting must only read the preference, while each move must write and flush it. StartOption
 * builds the row, so a stored step has to be set before it is called.
 */
#include "game/services/options/text_size_option.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/io/file_time.h"
#include "tests/support/game_test.h"

namespace game {
namespace {

class TextSizeOptionTest : public test::BehaviourTest {
 protected:
  void StartOption() {
    Start([&](engine::Scene& scene) {
      engine::SceneNode& row = scene.CreateNode("TextSize");
      slider_ = row.CreateChild("Slider").AddComponent<engine::Slider>();
      name_ = row.CreateChild("Name").AddComponent<engine::Text>();
      option_ = row.AddComponent<TextSizeOption>();
      option_->textSizeSlider = slider_;
      option_->sizeNameText = name_;
    });
  }

  engine::Ref<engine::Slider> slider_;
  engine::Ref<engine::Text> name_;
  engine::Ref<TextSizeOption> option_;
};

TEST_F(TextSizeOptionTest, TheStoredStepIsShownWithoutBeingWrittenBack) {
  Preferences().SetInt("TextSize", 2);
  // Flushed first, so that the file exists and its time can be compared after the start.
  ASSERT_TRUE(Preferences().Flush().ok);
  // Read with the engine's stat: the browser build's library cannot give a file's time.
  const std::optional<std::int64_t> modified = engine::ModificationTime(Preferences().File());
  ASSERT_TRUE(modified.has_value());
  StartOption();
  EXPECT_EQ(slider_->GetValue(), 2.0f);
  EXPECT_EQ(slider_->maxValue, 2.0f);
  EXPECT_TRUE(slider_->wholeNumbers);
  EXPECT_EQ(name_->text, "Large");
  EXPECT_EQ(engine::ModificationTime(Preferences().File()), modified);
}

TEST_F(TextSizeOptionTest, MovingTheSliderStoresTheStepAndFlushesAtOnce) {
  struct Case {
    float value;
    int stored;
    const char* name;
  };
  // Each step differs from the one shown before it, beginning with Normal, so each SetValue is a
  // real move.
  const std::vector<Case> cases = {
      {0.0f, 0, "Small"},
      {2.0f, 2, "Large"},
      {1.0f, 1, "Normal"},
  };
  StartOption();
  EXPECT_EQ(name_->text, "Normal") << "nothing stored";
  EXPECT_FALSE(Preferences().HasKey("TextSize"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slider_->SetValue(c.value);
    EXPECT_EQ(FlushedPreferences()->GetInt("TextSize", -1), c.stored);
    EXPECT_EQ(name_->text, c.name);
    EXPECT_EQ(slider_->ValueText(), c.name) << "the bubble while dragging names the step";
  }
  // Called from elsewhere with what no slider of three steps sends.
  option_->SetTextSize(7.6f);
  EXPECT_EQ(Preferences().GetInt("TextSize", -1), 2);
  // Not a number falls back to the Normal step, 1, and does not keep the 2 stored just before.
  option_->SetTextSize(std::nanf(""));
  EXPECT_EQ(Preferences().GetInt("TextSize", -1), 1);
}

}  // namespace
}  // namespace game
