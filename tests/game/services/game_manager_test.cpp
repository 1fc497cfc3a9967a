/*
 * Tests the settings manager from launch to quit: the chat speed with its slider and its file, the
 * version label and badge, the quit button, and the one instance that survives scene changes.
 * BuildOptions sets up a scene and returns Refs to its parts, a GameRun plays frames over a Disk,
 * and the assertions compare the manager, the preferences in memory and the file. Runs that share
 * a Disk share its preferences, which is how a restart is simulated. Values meant to be found at
 * launch must therefore be flushed before the GameRun is made.
 */
#include "game/services/options/game_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "game/services/options/launch_options.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/title_then_play.h"

namespace game {
namespace {

using test::Disk;
using test::GameRun;

// The options as the settings screen has them: the manager on its own node, then the screen
// with the chat-speed slider (range 0..2 unless asked), the version label and badge, and the
// quit button.
struct OptionsRig {
  // These are Refs because some of the objects get destroyed during a test; a Ref to a destroyed
  // manager then tests as false, which the two-scene test relies on.
  engine::Ref<GameManager> manager;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::SceneNode> quitButton;
  engine::Ref<engine::Text> versionText;
  engine::Ref<engine::Image> badge;
};

// Passing false for assignSlider leaves the manager's slider field empty, so that it has to look
// for one in the scenes itself.
OptionsRig BuildOptions(engine::Scene& scene, bool assignSlider = true, float sliderMax = 2.0f) {
  OptionsRig rig;
  GameManager& manager = scene.CreateNode("Managers").AddComponent<GameManager>();
  rig.manager = manager;
  engine::SceneNode& settings = scene.CreateNode("Settings");
  auto& slider = settings.CreateChild("ChatSpeed").AddComponent<engine::Slider>();
  slider.maxValue = sliderMax;
  rig.slider = slider;
  engine::SceneNode& quit = settings.CreateChild("Quit");
  quit.AddComponent<engine::Button>();
  rig.quitButton = quit;
  rig.versionText = settings.CreateChild("Version").AddComponent<engine::Text>();
  // The badge is not handed to the manager here; a test that wants it written assigns it.
  rig.badge = settings.CreateChild("Badge").AddComponent<engine::Image>();

  if (assignSlider) manager.chatSpeedSlider = rig.slider;
  manager.quitButton = rig.quitButton;
  manager.versionText = rig.versionText;
  return rig;
}

class GameManagerTest : public ::testing::Test {
 protected:
  test::QuietLog log_;
  // One disk for the whole test, so a file flushed by one run is there for the next.
  Disk disk_;
};

TEST_F(GameManagerTest, FirstRunHasSpeedZeroAndWritesNothingUntilTheSliderMoves) {
  GameRun run(disk_);
  OptionsRig rig;
  run.AddScene([&](engine::Scene& scene) { rig = BuildOptions(scene); });
  run.Step();
  run.Step();
  EXPECT_EQ(GameManager::Instance(run.Engine()), rig.manager.Get());
  // The manager was created in the added scene and must have moved to the persistent one, where a
  // scene change does not take it away.
  EXPECT_EQ(rig.manager->Node().GetScene(), &run.Engine().PersistentScene());
  EXPECT_FLOAT_EQ(rig.manager->chatSpeed, 0.0f);
  EXPECT_FLOAT_EQ(rig.slider->GetValue(), 0.0f);
  // Placing the slider at launch must not count as a choice by the player, so neither the key in
  // memory nor the file may exist yet.
  EXPECT_FALSE(run.Preferences().HasKey("ChatSpeed"));
  EXPECT_FALSE(std::filesystem::exists(disk_.PreferenceFile()));
  EXPECT_TRUE(log_.capture.Entries().empty());

  rig.slider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(rig.manager->chatSpeed, 0.5f);
  // ReadPreferences reads what is on the disk and not the run's own store, so this passes only if
  // the change has been flushed.
  EXPECT_FLOAT_EQ(disk_.ReadPreferences()->GetFloat("ChatSpeed", -1.0f), 0.5f) << "flushed at once";
}

TEST_F(GameManagerTest, AFastStartSetsDevModeAndANormalOneLeavesTheScenesValue) {
  for (const bool fast : {false, true}) {
    GameRun run(disk_);
    LaunchOptions launch;
    launch.fast = fast;
    // Provided before the scene is added, because the manager reads it on creation: the check
    // below runs without a single Step.
    run.Engine().GetServices().Provide(&launch);
    OptionsRig rig;
    run.AddScene([&](engine::Scene& scene) { rig = BuildOptions(scene); });
    EXPECT_EQ(rig.manager->devMode, fast);
  }
}

TEST_F(GameManagerTest, ASpeedIsClampedToZeroToTwoThenKeptStoredAndFlushed) {
  struct Case {
    float given;
    float kept;
  };
  // NaN compares false with both limits, so an ordinary clamp would let it through; here it must
  // end as 0.
  const std::vector<Case> cases = {
      {2.7f, 2.0f}, {-1.0f, 0.0f}, {1.25f, 1.25f},
      {2.0f, 2.0f}, {0.0f, 0.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f},
  };
  GameRun run(disk_);
  OptionsRig rig;
  run.AddScene([&](engine::Scene& scene) { rig = BuildOptions(scene); });
  run.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    rig.manager->UpdateChatSpeed(c.given);
    EXPECT_FLOAT_EQ(rig.manager->chatSpeed, c.kept);
    // The kept value is checked in three places: the manager, the store in memory and the file.
    // The fallback -1 lies outside the range, so a missing key cannot pass.
    EXPECT_FLOAT_EQ(run.Preferences().GetFloat("ChatSpeed", -1.0f), c.kept);
    EXPECT_FLOAT_EQ(disk_.ReadPreferences()->GetFloat("ChatSpeed", -1.0f), c.kept);
  }
}

TEST_F(GameManagerTest, ASliderWithAWiderRangeStillGivesAtMostTwo) {
  GameRun run(disk_);
  OptionsRig rig;
  run.AddScene([&](engine::Scene& scene) { rig = BuildOptions(scene, true, 3.0f); });
  run.Step();
  // The slider accepts 2.7 because its own maximum is 3, so the limit of 2 has to come from the
  // manager.
  rig.slider->SetValue(2.7f);
  EXPECT_FLOAT_EQ(rig.manager->chatSpeed, 2.0f);
  EXPECT_FLOAT_EQ(disk_.ReadPreferences()->GetFloat("ChatSpeed", -1.0f), 2.0f);
}

TEST_F(GameManagerTest, ARestartRestoresTheStoredSpeedWithinRange) {
  struct Case {
    const char* name;
    float stored;  // NaN: absent
    float restored;
  };
  const std::vector<Case> cases = {
      {"as left", 1.5f, 1.5f},
      {"absent", std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {"edited above the range", 50.0f, 2.0f},
      {"edited below the range", -3.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh disk for each case hides the fixture's one, so the absent case cannot find a speed
    // left by the case before.
    Disk disk;
    if (!std::isnan(c.stored)) {
      auto store = disk.ReadPreferences();
      store->SetFloat("ChatSpeed", c.stored);
      // The file has to be complete before the run below is created, since that run reads its
      // preferences from it.
      ASSERT_TRUE(store->Flush().ok);
    }
    GameRun run(disk);
    OptionsRig rig;
    run.AddScene([&](engine::Scene& scene) { rig = BuildOptions(scene); });
    run.Step();
    EXPECT_FLOAT_EQ(rig.manager->chatSpeed, c.restored);
    EXPECT_FLOAT_EQ(rig.slider->GetValue(), c.restored);
  }
}

TEST_F(GameManagerTest, WithoutAnAssignedSliderTheFirstActiveSliderOfTheScenesIsTaken) {
  {
    // The speed 1.0 differs from an untouched slider's 0, so the slider that was taken can be told
    // from the others by its position.
    auto store = disk_.ReadPreferences();
    store->SetFloat("ChatSpeed", 1.0f);
    ASSERT_TRUE(store->Flush().ok);
  }
  // Sliders after the manager in the hierarchy are not yet active when it is created; they
  // count all the same. Inactive ones do not.
  const auto build = [](engine::Scene& scene, OptionsRig& rig, bool settingsShown,
                        engine::Ref<engine::Slider>& hidden, engine::Ref<engine::Slider>& other) {
    rig = BuildOptions(scene, false);
    // With settings shown, the chat-speed slider comes first. With settings hidden, the search has
    // to pass both it and the inactive one below and reach Brightness.
    rig.slider->Node().SetActive(settingsShown);
    engine::SceneNode& display = scene.CreateNode("Display");
    engine::SceneNode& off = display.CreateChild("Hidden");
    off.SetActive(false);
    hidden = off.AddComponent<engine::Slider>();
    other = display.CreateChild("Brightness").AddComponent<engine::Slider>();
  };
  {
    GameRun run(disk_);
    OptionsRig rig;
    engine::Ref<engine::Slider> hidden, brightness;
    run.AddScene([&](engine::Scene& scene) { build(scene, rig, true, hidden, brightness); });
    run.Step();
    EXPECT_EQ(rig.manager->chatSpeedSlider, rig.slider);
    EXPECT_FLOAT_EQ(rig.slider->GetValue(), 1.0f);
  }
  GameRun run(disk_);
  OptionsRig rig;
  engine::Ref<engine::Slider> hidden, brightness;
  run.AddScene([&](engine::Scene& scene) { build(scene, rig, false, hidden, brightness); });
  run.Step();
  EXPECT_EQ(rig.manager->chatSpeedSlider, brightness) << "whatever its role";
  EXPECT_FLOAT_EQ(brightness->GetValue(), 1.0f);
  // The inactive slider must be neither taken nor moved.
  EXPECT_FLOAT_EQ(hidden->GetValue(), 0.0f);
  // The slider that was found must also be listened to, not just positioned.
  brightness->SetValue(0.25f);
  EXPECT_FLOAT_EQ(rig.manager->chatSpeed, 0.25f);
}

TEST_F(GameManagerTest, WithNoSliderAtAllTheStoredSpeedStillApplies) {
  {
    auto store = disk_.ReadPreferences();
    store->SetFloat("ChatSpeed", 1.5f);
    ASSERT_TRUE(store->Flush().ok);
  }
  GameRun run(disk_);
  engine::Ref<GameManager> manager;
  run.AddScene([&](engine::Scene& scene) {
    OptionsRig rig = BuildOptions(scene, false);
    // This was the scene's only slider, so hiding its node leaves the search with nothing to find.
    rig.slider->Node().SetActive(false);
    manager = rig.manager;
  });
  run.Step();
  EXPECT_FALSE(manager->chatSpeedSlider);
  EXPECT_FLOAT_EQ(manager->chatSpeed, 1.5f);
}

TEST_F(GameManagerTest, ACopyInALaterSceneGoesButPositionsItsSliderForTheFirst) {
  GameRun run(disk_);
  std::vector<OptionsRig> rigs;
  // The first scene's slider is set to 1.0, so the second scene's slider, which starts at 0, shows
  // whether the stored speed reached it.
  ASSERT_TRUE(test::LoadTitleThenPlay<OptionsRig>(
      run, rigs, [](engine::Scene& scene) { return BuildOptions(scene); },
      [](OptionsRig& first) { first.slider->SetValue(1.0f); }));
  EXPECT_EQ(GameManager::Instance(run.Engine()), rigs[0].manager.Get());
  EXPECT_FLOAT_EQ(rigs[0].manager->chatSpeed, 1.0f);
  EXPECT_FALSE(rigs[1].manager) << "the newcomer's object is gone";
  EXPECT_FLOAT_EQ(rigs[1].slider->GetValue(), 1.0f) << "positioned at the stored speed";
  EXPECT_EQ(rigs[0].manager->chatSpeedSlider, rigs[1].slider);
  // Its handler now reaches the first manager, once.
  rigs[1].slider->SetValue(2.0f);
  EXPECT_FLOAT_EQ(GameManager::Instance(run.Engine())->chatSpeed, 2.0f);
  EXPECT_FLOAT_EQ(run.Preferences().GetFloat("ChatSpeed"), 2.0f);
  // A handler added twice would still leave the speed at 2.0, so only the count can reveal it.
  EXPECT_EQ(rigs[1].slider->onValueChanged.ListenerCount(), 1u);
  // The first manager shows the version and hides quitting on the new screen too.
  EXPECT_FALSE(rigs[1].quitButton->ActiveSelf());
  EXPECT_EQ(rigs[1].versionText->text, "Version " + std::string(GameManager::ProjectVersion()));
}

TEST_F(GameManagerTest, TheFirstFrameHidesQuitAndWritesTheVersionAndBadge) {
  const std::string project(GameManager::ProjectVersion());
  // The project version must be three numbers joined by dots, since the label shows it as it is
  // when the scene sets no version.
  EXPECT_TRUE(std::regex_match(project, std::regex(R"(\d+\.\d+\.\d+)"))) << project;
  struct Case {
    const char* version;  // null: left as built
    bool badge;
    std::string label;
  };
  const std::vector<Case> cases = {
      {nullptr, true, "Version " + project},
      {"1.2", false, "Version 1.2"},
      {"", true, "Version "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameRun run(disk_);
    const engine::PictureAsset* sprite = run.Picture("Badges/Beta");
    OptionsRig rig;
    run.AddScene([&](engine::Scene& scene) {
      rig = BuildOptions(scene);
      // Set while the scene is built, before the first frame writes the label; a null leaves the
      // manager's own version in place.
      if (c.version) rig.manager->gameVersion = c.version;
      if (c.badge) rig.manager->gameVersionImage = rig.badge;
      rig.manager->versionBadgeSprite = sprite;
    });
    // The button is still visible after creation: hiding it is the work of the first frame, not of
    // construction.
    EXPECT_TRUE(rig.quitButton->ActiveSelf());
    run.Step();
    EXPECT_FALSE(rig.quitButton->ActiveSelf());
    EXPECT_EQ(rig.versionText->text, c.label);
    // The sprite is set in every case, so a badge left unassigned must keep its empty picture.
    EXPECT_EQ(rig.badge->picture, c.badge ? sprite : nullptr);
  }
}

TEST_F(GameManagerTest, QuitGameAsksTheApplicationToQuit) {
  // The request outlives a run and this fixture has no teardown for it, so it is cleared both
  // before and after.
  engine::Application::ResetQuitRequest();
  GameRun run(disk_);
  OptionsRig rig;
  run.AddScene([&](engine::Scene& scene) { rig = BuildOptions(scene); });
  run.Step();
  EXPECT_FALSE(engine::Application::QuitRequested());
  rig.manager->QuitGame();
  EXPECT_TRUE(engine::Application::QuitRequested());
  engine::Application::ResetQuitRequest();
}

TEST_F(GameManagerTest, ASceneWithoutItsQuitButtonOrLabelIsToldAndStillRuns) {
  GameRun run(disk_);
  const engine::Ref<GameManager> manager = run.StartAlone<GameManager>("Managers");
  manager->UpdateChatSpeed(1.0f);
  // Comparing the complete list fixes the order and shows that neither the missing slider nor the
  // speed update adds an error of its own.
  EXPECT_EQ(log_.capture.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"GameManager: quitButton is not set in the scene.",
                                      "GameManager: versionText is not set in the scene."}));
}

}  // namespace
}  // namespace game
