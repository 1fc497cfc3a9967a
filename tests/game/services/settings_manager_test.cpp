/*
 * Runs the settings screen through whole game runs over one temporary disk, so that a second run
 * acts as a restart. The tests press the theme button, read the two stored colour keys back from
 * the file, and follow the reset from its confirmation panel to the loading of its scene.
 * AddSettings builds the screen and hands back references to its parts; a step then lets the
 * components start before anything is checked. Most tests also hold the log to exact contents, so
 * an unexpected message fails them.
 */
#include "game/services/settings/settings_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/data_directory.h"
#include "engine/platform/color_hex.h"
#include "engine/ui/transition_effect.h"
#include "game/save/save_system.h"
#include "game/services/settings/reset_game_manager.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Channels of only 0 and 1 survive the trip through two hex digits (00 and FF) exactly, so a
// restored colour can be compared with plain equality.
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
// What the scene itself colours the two images with.
constexpr engine::Color kSceneSwatch{0.36f, 0.55f, 1.0f, 1.0f};
// Differs from the swatch and from the three theme colours, so a check can tell an untouched
// button from a tinted one or from one given the swatch's colour.
constexpr engine::Color kSceneButton{0.2f, 0.25f, 0.4f, 1.0f};

struct SettingsScreen {
  engine::Ref<SettingsManager> settings;
  engine::Ref<ResetGameManager> reset;
  engine::Ref<engine::Image> swatch, button;
  engine::Ref<engine::SceneNode> confirm;
};

// Both managers sit on the same node, with the two images and the confirmation panel as its
// children, so switching that node off hides the whole screen.
SettingsScreen AddSettings(engine::Scene& scene) {
  SettingsScreen s;
  engine::SceneNode& screen = scene.CreateNode("Settings");
  engine::Image& swatch = screen.CreateChild("Swatch").AddComponent<engine::Image>();
  swatch.color = kSceneSwatch;
  engine::Image& button = screen.CreateChild("ThemeButton").AddComponent<engine::Image>();
  button.color = kSceneButton;
  engine::SceneNode& confirm = screen.CreateChild("Confirm");
  confirm.SetActive(false);
  SettingsManager& settings = screen.AddComponent<SettingsManager>();
  settings.targetImage = swatch;
  settings.buttonImage = button;
  settings.colors = {kRed, kGreen, kBlue};
  // Must match the name under which the reset test registers its scene builder.
  settings.sceneName = "PlayScene";
  ResetGameManager& reset = screen.AddComponent<ResetGameManager>();
  reset.confirmOrDeny = confirm;
  s.settings = settings;
  s.reset = reset;
  s.swatch = swatch;
  s.button = button;
  s.confirm = confirm;
  return s;
}

class SettingsManagerTest : public ::testing::Test {
 protected:
  // The save paths are reset after the data directory is set, so they are worked out from this
  // test's temporary disk. The destructor resets them again, so that the next test does not
  // inherit them.
  SettingsManagerTest() {
    engine::SetAppDataDirectory(disk_.PreferenceFile().parent_path());
    SaveSystem::ResetPaths();
  }
  ~SettingsManagerTest() override { SaveSystem::ResetPaths(); }

  SettingsScreen Start(test::GameRun& run) {
    SettingsScreen screen;
    run.AddScene([&](engine::Scene& scene) { screen = AddSettings(scene); });
    run.Step();
    return screen;
  }
  // Both keys as a fresh start reads them, which is only what was flushed.
  std::vector<std::string> StoredTheme() const {
    // Opens a second store over the file instead of asking the running one, so a value set but not
    // yet flushed does not count.
    std::unique_ptr<engine::PreferenceStore> store = disk_.ReadPreferences();
    return {store->GetString("ImageColor"), store->GetString("ButtonColor")};
  }

  test::QuietLog log_;
  test::Disk disk_;
};

TEST_F(SettingsManagerTest, EachPressTintsBothImagesWithTheNextColourAndStoresItAtOnce) {
  test::GameRun run(disk_);
  SettingsScreen screen = Start(run);
  EXPECT_EQ(screen.swatch->color, kSceneSwatch) << "nothing stored yet: the scene's colours";

  struct Press {
    engine::Color color;
    const char* stored;
  };
  // Four presses over three colours: the last one shows that the list wraps from blue back to red.
  const std::vector<Press> presses = {
      {kRed, "FF0000FF"}, {kGreen, "00FF00FF"}, {kBlue, "0000FFFF"}, {kRed, "FF0000FF"}};
  for (const Press& press : presses) {
    SCOPED_TRACE(press.stored);
    screen.settings->ChangeColor();
    EXPECT_EQ(screen.swatch->color, press.color);
    EXPECT_EQ(screen.button->color, press.color);
    // Checked after each press while the run is still alive, so the flush made when a run ends
    // cannot hide a missing one.
    EXPECT_THAT(StoredTheme(), ElementsAre(press.stored, press.stored));
  }
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

TEST_F(SettingsManagerTest, ARestartRestoresTheThemeAndTheFirstPressAppliesTheFirstColour) {
  {
    // The inner scope ends the first run, and with it its last flush, before the second run opens
    // the same file.
    test::GameRun run(disk_);
    SettingsScreen screen = Start(run);
    screen.settings->ChangeColor();
    screen.settings->ChangeColor();  // green
  }
  test::GameRun run(disk_);
  SettingsScreen screen = Start(run);
  EXPECT_EQ(screen.swatch->color, kGreen);
  EXPECT_EQ(screen.button->color, kGreen);
  EXPECT_THAT(StoredTheme(), ElementsAre("00FF00FF", "00FF00FF")) << "restoring writes nothing";
  // Only the colours are restored, not the place in the list: green is showing, yet the next press
  // gives red, the first entry, and not blue.
  screen.settings->ChangeColor();
  EXPECT_EQ(screen.swatch->color, kRed);
}

TEST_F(SettingsManagerTest, AStoredThemeThatCannotBeReadLeavesTheScenesColoursSilently) {
  struct Case {
    const char* what;
    const char* imageColor;  // null: the key is absent
    const char* buttonColor;
  };
  // A null leaves the key out, while "" stores an empty text. In the first four cases one of the
  // two values is readable, and still neither image may take it: the theme is applied as a pair or
  // not at all.
  const std::vector<Case> cases = {
      {"button colour deleted", "00FF00FF", nullptr},
      {"image colour deleted", nullptr, "00FF00FF"},
      {"not hexadecimal", "GREENISH", "00FF00FF"},
      {"edited button colour", "00FF00FF", "00GG00FF"},
      {"a colour name", "red", "red"},
      {"a leading #", "#00FF00FF", "#00FF00FF"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own log and disk, so neither messages nor stored keys carry over from the
    // case before.
    test::QuietLog log;
    test::Disk disk;
    {
      std::unique_ptr<engine::PreferenceStore> store = disk.ReadPreferences();
      if (c.imageColor) store->SetString("ImageColor", c.imageColor);
      if (c.buttonColor) store->SetString("ButtonColor", c.buttonColor);
      // The run reads its preferences from the file, so the keys have to be on disk before it is
      // built.
      store->Flush();
    }
    test::GameRun run(disk);
    SettingsScreen screen;
    run.AddScene([&](engine::Scene& scene) { screen = AddSettings(scene); });
    run.Step();
    EXPECT_EQ(screen.swatch->color, kSceneSwatch);
    EXPECT_EQ(screen.button->color, kSceneButton);
    EXPECT_THAT(log.capture.Texts(), IsEmpty());
  }
}

TEST_F(SettingsManagerTest, ColoursAreStoredAsEightUpperCaseHexDigits) {
  test::GameRun run(disk_);
  SettingsScreen screen = Start(run);
  // Each channel is multiplied by 255 and written as two digits: 0.2 gives 51, which is 33, 0.4
  // gives 102, which is 66, and 0.6 gives 153, which is 99.
  screen.settings->colors = {{0.2f, 0.4f, 0.6f, 0.5f}, {1.0f, 0.5f, 0.0f, 1.0f}};
  screen.settings->ChangeColor();
  EXPECT_THAT(StoredTheme(), ElementsAre("336699"
                                         "80",
                                         "336699"
                                         "80"));  // 127.5 to even 128
  screen.settings->ChangeColor();
  EXPECT_THAT(StoredTheme(), ElementsAre("FF8000FF", "FF8000FF"));
}

TEST_F(SettingsManagerTest, WithoutColoursThePressSaysSoAndChangesNothing) {
  test::GameRun run(disk_);
  SettingsScreen screen = Start(run);
  screen.settings->colors.clear();
  screen.settings->ChangeColor();
  // Exactly one message, and the missing key below shows that the press ended before storing
  // anything.
  EXPECT_THAT(log_.capture.Texts(), ElementsAre("No colors defined in the colors list!"));
  EXPECT_EQ(screen.swatch->color, kSceneSwatch);
  EXPECT_FALSE(run.Preferences().HasKey("ImageColor"));
}

TEST_F(SettingsManagerTest, TheConfirmationPanelOpensAndClosesAndNeedsItsNode) {
  test::GameRun run(disk_);
  SettingsScreen screen = Start(run);
  screen.reset->EnableConfirmOrDeny();
  EXPECT_TRUE(screen.confirm->ActiveSelf());
  screen.reset->DisableConfirmOrDeny();
  EXPECT_FALSE(screen.confirm->ActiveSelf());
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());

  // Without its node each of the two calls logs the error once and returns, hence two equal
  // entries.
  screen.reset->confirmOrDeny = nullptr;
  screen.reset->EnableConfirmOrDeny();
  screen.reset->DisableConfirmOrDeny();
  const char* error = "ConfirmOrDeny SceneNode is not assigned in the inspector!";
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Error), ElementsAre(error, error));
}

TEST_F(SettingsManagerTest, AConfirmationLeftOpenClosesWithItsScreen) {
  test::GameRun run(disk_);
  SettingsScreen screen = Start(run);
  screen.reset->EnableConfirmOrDeny();
  engine::SceneNode& settings = screen.settings->Node();
  settings.SetActive(false);  // the player left the settings with the question open
  run.Step();
  // The panel's own flag is what is checked, so it must have been cleared: merely being hidden
  // along with its parent would bring the question back here.
  settings.SetActive(true);
  run.Step();
  EXPECT_FALSE(screen.confirm->ActiveSelf());
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
}

TEST_F(SettingsManagerTest, TheResetLoadsItsSceneBehindTheTransitionOrElseDirectly) {
  enum class Effect { Plays, AlreadyPlaying, None };
  struct Case {
    const char* what;
    Effect effect;
  };
  const std::vector<Case> cases = {{"an effect that plays", Effect::Plays},
                                   {"an effect that refuses", Effect::AlreadyPlaying},
                                   {"no effect", Effect::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::QuietLog log;
    test::GameRun run(disk_);
    // Counts how often the scene is built, so a reset that loads it twice fails just like one that
    // never does.
    int loads = 0;
    run.Scenes().builders["PlayScene"] = [&loads](engine::Scene&) { ++loads; };
    SettingsScreen screen;
    engine::Ref<engine::TransitionEffect> effect;
    run.AddScene([&](engine::Scene& scene) {
      screen = AddSettings(scene);
      if (c.effect != Effect::None)
        effect = scene.CreateNode("Transition").AddComponent<engine::TransitionEffect>();
    });
    run.Step();
    // Set before ResetGame, which starts the effect with these settings.
    screen.settings->transition.duration = 0.4f;  // covered after 0.2 s
    if (c.effect == Effect::AlreadyPlaying) {
      // Ten seconds outlast the case, so the effect is still busy when the reset asks for it and
      // turns the request down.
      engine::TransitionSettings slow;
      slow.duration = 10.0f;
      ASSERT_TRUE(effect->Play(slow));
    }

    screen.settings->ResetGame();
    if (c.effect == Effect::Plays) {
      EXPECT_TRUE(effect->IsPlaying());
      run.Step();
      EXPECT_EQ(loads, 0) << "the scene changes only once the screen is covered";
      // Three more steps carry the effect past its covered point, where the load takes place.
      for (int i = 0; i < 3; ++i) run.Step();
    } else {
      // With the effect refused or absent the load does not wait for any cover, so a single step
      // is enough.
      run.Step();
    }
    EXPECT_EQ(loads, 1);
    EXPECT_THAT(log.capture.Texts(engine::LogLevel::Error), IsEmpty());
  }
}

}  // namespace
}  // namespace game
