// The colour theme as the phone's accent: the game's own phone, its settings' theme button,
// and the widgets that follow it (answers, the player's bubbles, slider fills, the switch),
// with text that reads on every theme colour.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/color_hex.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/options/reduced_motion_option.h"
#include "game/services/settings/settings_manager.h"
#include "game/services/theme/readable_text.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/test_disk.h"

namespace game {
namespace {

using test::Disk;
using test::GameRun;
using test::RunOptions;

constexpr const char* kSettings = "Phone/Screens/Settings/";
constexpr const char* kChat = "Phone/Screens/Chat/";

// The options for each game this fixture starts: bundled assets and fast mode both on. The colour
// literals below therefore belong to the bundled scene, and changing the scene's authored colours
// means changing them here too.
RunOptions BundledFast() {
  RunOptions options;
  options.bundledAssets = true;
  options.fast = true;
  return options;
}

std::string Hex(const engine::Color& color) {
  return engine::ColorToHex(color);
}

class ThemeAccentTest : public ::testing::Test {
 protected:
  // Builds a game on disk_ and enters the play scene. It can be called again after run_ is reset:
  // the new game gets the same disk, so settings stored by the earlier one are there to be read.
  // The ASSERT leaves this helper alone, not the calling test.
  void Start() {
    run_ = std::make_unique<GameRun>(disk_, BundledFast());
    ASSERT_TRUE(run_->StartScene("PlayScene"));
    run_->Step(2);
  }
  // A missing node gives an empty string, so a wrong path shows up as a mismatch in the caller's
  // EXPECT_EQ. The node found must carry an Image.
  std::string ImageColor(const std::string& path) {
    engine::SceneNode* node = run_->Find(path);
    return node ? Hex(node->GetComponent<engine::Image>()->color) : "";
  }
  std::string TextColor(const std::string& path) {
    engine::SceneNode* node = run_->Find(path);
    return node ? Hex(node->GetComponent<engine::Text>()->color) : "";
  }
  // Looked up afresh on every call, so the reference is valid just as long as the current run_.
  // Don't keep it across a reset.
  SettingsManager& Settings() {
    return *run_->Find(std::string(kSettings) + "SettingsManager")->GetComponent<SettingsManager>();
  }
  // Through the lock screen and the inbox into Welcome, until its answers show.
  void OpenWelcome() {
    // The frames stepped after each tap let the next screen come up before something on it is
    // tapped; the longer last wait is for the answers to appear.
    run_->Tap("Phone/Lock");
    run_->Step(6);
    run_->Tap("Phone/Screens/Home/Apps/Messages");
    run_->Step(6);
    run_->Tap("Phone/Screens/Messages/List/Viewport/Content/Welcome");
    run_->Step(20);
  }

  // Members are destroyed in reverse order, so the run goes before the disk it was built on and
  // before the log guard.
  test::QuietLog quiet_;
  Disk disk_;
  std::unique_ptr<GameRun> run_;
};

TEST_F(ThemeAccentTest, EveryAccentWidgetFollowsTheThemeButtonTheBubblesMadeLaterToo) {
  Start();
  const std::string fill = std::string(kSettings) + "Sound/Music/Slider/Track/Fill";
  // No theme picked: the scene's own blue.
  EXPECT_EQ(ImageColor(fill), "5B8CFFFF");

  OpenWelcome();
  const std::string answer = std::string(kChat) + "Composer/Choices/ChoiceButton(Clone)/Face";
  // Before a theme is picked the answer has its own dark blue, unlike the slider fill's 5B8CFFFF.
  // Two different starting colours make the shared mint below proof that both widgets follow the
  // accent.
  EXPECT_EQ(ImageColor(answer), "2B3B6EFF");

  Settings().ChangeColor();  // the first colour of the list: a light mint
  // The colours are read after a further frame, so a widget may take up the new accent during its
  // update instead of inside ChangeColor.
  run_->Step();
  EXPECT_EQ(ImageColor(fill), "3DD9A8FF");
  EXPECT_EQ(ImageColor(answer), "3DD9A8FF");
  EXPECT_EQ(TextColor(answer + "/Label"), Hex(kDarkText));
  EXPECT_EQ(TextColor(std::string(kSettings) + "Phone/Theme/Button/Label"), Hex(kDarkText));

  // This bubble doesn't exist until the answer is tapped, after the theme change, so it must pick
  // up the current accent when it is made.
  run_->Tap(std::string(kChat) + "Composer/Choices/ChoiceButton(Clone)");
  run_->Step(4);
  const std::string bubble =
      std::string(kChat) + "List/Viewport/Content/PlayerMessage(Clone)/Message";
  EXPECT_EQ(ImageColor(bubble), "3DD9A8FF");
  EXPECT_EQ(TextColor(bubble + "/MessageText"), Hex(kDarkText));
  EXPECT_EQ(TextColor(bubble + "/Info/NameText"), Hex(kDarkText));

  Settings().ChangeColor();  // coral: dark text still reads on it
  run_->Step();
  // The same bubble again, now as an existing widget: it has to be recoloured in place from mint
  // to coral.
  EXPECT_EQ(ImageColor(bubble), "FF7A6BFF");
  EXPECT_EQ(ImageColor(fill), "FF7A6BFF");
  // The test never opens the settings screen, so the search takes in inactive nodes as well.
  ReducedMotionOption* motion =
      run_->Find("Phone/Screens/Settings")
          ->GetComponentInChildren<ReducedMotionOption>(engine::IncludeInactive::Yes);
  ASSERT_NE(motion, nullptr);
  EXPECT_EQ(Hex(motion->onColor), "FF7A6BFF");
  // The track takes onColor while the option is on, so the option is switched on before the
  // track's colour is compared.
  motion->SetReducedMotion(true);
  EXPECT_EQ(Hex(motion->switchTrack->color), "FF7A6BFF");
}

TEST_F(ThemeAccentTest, TheStoredThemeIsTheAccentAtTheNextStart) {
  Start();
  // Three calls from the unpicked state step through mint and coral to violet, the third colour.
  Settings().ChangeColor();
  Settings().ChangeColor();
  Settings().ChangeColor();  // violet
  run_->Step();
  // The first game must be gone before Start builds the second. Without the reset, the assignment
  // in Start would construct the new game while the old one still lived on the same disk.
  run_.reset();

  Start();
  // Nothing picks a colour in this second run, so violet here can come only from what the first
  // run stored.
  EXPECT_EQ(ImageColor(std::string(kSettings) + "Sound/Music/Slider/Track/Fill"), "A77BFFFF");
  OpenWelcome();
  const std::string answer = std::string(kChat) + "Composer/Choices/ChoiceButton(Clone)/Face";
  EXPECT_EQ(ImageColor(answer), "A77BFFFF");
  const engine::Color label = run_->Find(answer + "/Label")->GetComponent<engine::Text>()->color;
  // Checks how well the label reads, not which ink was chosen, so either a light or a dark label
  // passes if its contrast is high enough.
  EXPECT_GE(ContrastRatio(*engine::ParseHtmlColor("#A77BFFFF"), label), kReadableContrast);
}

TEST_F(ThemeAccentTest, BeforeAnyThemeIsPickedTheAccentWidgetsTextReadsOnTheirOwnColours) {
  Start();
  OpenWelcome();
  run_->Tap(std::string(kChat) + "Composer/Choices/ChoiceButton(Clone)");
  run_->Step(30);
  // Reads both colours from the live widgets at the time of the call. Both paths must exist, as
  // the lookups are dereferenced unchecked.
  auto ratio = [&](const std::string& fill, const std::string& label) {
    const engine::Color back = run_->Find(fill)->GetComponent<engine::Image>()->color;
    const engine::Color text = run_->Find(label)->GetComponent<engine::Text>()->color;
    return ContrastRatio(back, text);
  };
  const std::string bubble =
      std::string(kChat) + "List/Viewport/Content/PlayerMessage(Clone)/Message";
  EXPECT_GE(ratio(bubble, bubble + "/MessageText"), kReadableContrast);
  EXPECT_GE(ratio(bubble, bubble + "/Info/NameText"), kReadableContrast);
  const std::string go = std::string(kChat) + "Composer/Continue/Button";
  EXPECT_GE(ratio(go, go + "/Label"), kReadableContrast);
  const std::string change = std::string(kSettings) + "Phone/Theme/Button";
  EXPECT_GE(ratio(change, change + "/Label"), kReadableContrast);
}

TEST(ReadableText, EveryThemeColourOfTheGameAndEveryColourOfAGridReads) {
  // The first three are the colours the tests above step through, and the last is the blue the
  // slider fill has before a pick.
  const std::vector<std::string> themes = {"#3DD9A8FF", "#FF7A6BFF", "#A77BFFFF", "#F2B84BFF",
                                           "#5B8CFFFF"};
  for (const std::string& theme : themes) {
    const engine::Color fill = *engine::ParseHtmlColor(theme);
    const ReadableColors colors = ReadableOn(fill);
    EXPECT_GE(ContrastRatio(colors.fill, colors.text), kReadableContrast) << theme;
    EXPECT_EQ(colors.fill, fill) << theme << " reads as it is, undarkened";
  }
  // 0.125 is exact in binary, so the sum reaches 1.0 without rounding error and the end point is
  // included: 9 values a channel, 729 colours in all.
  for (float r = 0.0f; r <= 1.0f; r += 0.125f)
    for (float g = 0.0f; g <= 1.0f; g += 0.125f)
      for (float b = 0.0f; b <= 1.0f; b += 0.125f) {
        const engine::Color fill{r, g, b, 1.0f};
        const ReadableColors colors = ReadableOn(fill);
        EXPECT_GE(ContrastRatio(colors.fill, colors.text), kReadableContrast) << Hex(fill);
      }
}

TEST(ReadableText, AMiddleToneIsDarkenedInItsOwnHueOnlyAsFarAsWhiteTextNeeds) {
  // Mid grey-blue: about 4.2 against white and 4.4 against the dark ink.
  const engine::Color fill{0.44f, 0.48f, 0.6f, 0.8f};
  // These two make sure the sample needs darkening. If either ink already read on it, ReadableOn
  // could return the fill unchanged and the checks below would prove nothing.
  ASSERT_LT(ContrastRatio(fill, kLightText), kReadableContrast);
  ASSERT_LT(ContrastRatio(fill, kDarkText), kReadableContrast);
  const ReadableColors colors = ReadableOn(fill);
  EXPECT_EQ(colors.text, kLightText);
  EXPECT_GE(ContrastRatio(colors.fill, kLightText), kReadableContrast);
  // The upper bound is what catches too much darkening: a nearly black fill would pass the line
  // above as well.
  EXPECT_LT(ContrastRatio(colors.fill, kLightText), kReadableContrast + 0.3);
  // Scaling the channels by one factor keeps red to blue at 0.44 / 0.6, about 0.733. Subtracting
  // the same amount from both would shift the ratio and with it the hue.
  EXPECT_NEAR(colors.fill.r / colors.fill.b, fill.r / fill.b, 1e-4);
  EXPECT_FLOAT_EQ(colors.fill.a, 0.8f);
  // The guidelines' own end points.
  EXPECT_NEAR(ContrastRatio(engine::Color::White(), engine::Color::Black()), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(fill, fill), 1.0, 1e-9);
}

}  // namespace
}  // namespace game
