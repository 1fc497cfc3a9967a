// The settings and profile panels as the game's templates have them, placed in a phone-sized
// screen and used the way a player would: through pointer and text input.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_components.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_cache.h"
#include "engine/core/engine.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/data_directory.h"
#include "engine/io/preference_store.h"
#include "engine/platform/color_hex.h"
#include "engine/render/render_system.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/transition_components.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "game/save/save_system.h"
#include "game/services/audio/audio_manager.h"
#include "game/services/audio/game_mixer.h"
#include "game/services/options/game_manager.h"
#include "game/services/profile/profile_manager.h"
#include "game/services/services_components.h"
#include "game/services/settings/settings_manager.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"

namespace game {
namespace {

// Has to equal the 96 written twice in the scene text below, as the header's height and in the
// screen's margin. ExpectPhoneLayout subtracts it from 960, which leaves 864 for the panel.
constexpr float kHeaderHeight = 96.0f;  // room for a status bar and a screen title above

// The panel's name is appended straight after the last key of the text, so the template entry has
// to stay at the very end of the raw string.
std::string PhoneWith(const std::string& panel) {
  return R"(nodes:
  - name: Phone
    rect: {anchor: stretch}
    components:
      - type: Canvas
      - {type: Image, color: "#000000FF"}
    children:
      - name: Header
        rect: {anchor: stretch-top, size: [0, 96]}
        components: [{type: Image, color: "#0B0F1AFF"}]
      - name: Screen
        rect: {anchor: stretch, margin: [0, 96, 0, 0]}
        children:
          - template: )" +
         panel + "\n";
}

class PanelTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  // Loads the phone with the panel and runs its first frame; false when the files have errors.
  bool Show(const std::string& panel) {
    // A null scene is the only failure reported here. Callers wrap Show in ASSERT_TRUE, because
    // Node dereferences what it finds and needs the panel to be there.
    if (run_.AddSceneText(PhoneWith(panel)) == nullptr) return false;
    Step();
    return true;
  }
  void Step() { run_.Frame(kStep); }
  // Paths start below Phone/Screen, so they begin with the panel's name. The node has to exist, as
  // the result is dereferenced; inactive nodes such as ConfirmReset are looked up this way too.
  engine::SceneNode& Node(const std::string& path) {
    engine::SceneNode* node = run_.Find("Phone/Screen/" + path);
    return *node;
  }
  // Taps a slider at a fraction of its travel, as a finger would, checking that the finger
  // lands on the slider.
  void TapSlider(const std::string& path, float fraction) {
    // The rectangle is read directly below, so the layout has to be current first.
    ui_.LayoutNow();
    const engine::Rect track = Node(path + "/HandleArea").Rect().rect;
    // The travel is the width of HandleArea, not of the whole slider. With x 100 and width 200, a
    // fraction of 0.75 gives the point 250, halfway down the area.
    const engine::Vec2 point{track.x + fraction * track.width, track.y + track.height / 2.0f};
    engine::SceneNode* hit = engine::RaycastTopmost(engine_, point);
    // ASSERT leaves only this helper, not the calling test, which goes on to its own checks.
    ASSERT_NE(hit, nullptr) << path;
    // The topmost node may be a part of the slider rather than the slider's own node, so the
    // control it belongs to is compared.
    EXPECT_EQ(engine::ControlFor(hit), Node(path).GetComponent<engine::Slider>()) << path;
    run_.Tap("Phone/Screen/" + path + "/HandleArea", fraction, kStep);
  }
  void Tap(const std::string& path) { run_.Tap("Phone/Screen/" + path, 0.5f, kStep); }

  // What makes a screen usable on a phone: everything inside the panel, labels that fit their
  // boxes, controls large enough to touch.
  void ExpectPhoneLayout(const std::string& panel) {
    ui_.LayoutNow();
    const engine::Rect area = Node(panel).Rect().rect;
    EXPECT_FLOAT_EQ(area.width, 540.0f);
    EXPECT_FLOAT_EQ(area.height, 960.0f - kHeaderHeight);
    std::vector<engine::Graphic*> graphics;
    // Texts are graphics too, so this one list serves both the bounds check and the label checks.
    Node(panel).GetComponentsInChildren<engine::Graphic>(graphics);
    for (engine::Graphic* graphic : graphics) {
      const engine::SceneNode& node = graphic->Node();
      const engine::Rect& rect = node.Rect().rect;
      SCOPED_TRACE(node.Name());
      EXPECT_GE(rect.x, area.x);
      EXPECT_GE(rect.y, area.y);
      // The far edges are sums of floats and get a little slack; the near edges are compared
      // exactly.
      EXPECT_LE(rect.x + rect.width, area.x + area.width + 0.01f);
      EXPECT_LE(rect.y + rect.height, area.y + area.height + 0.01f);
      if (auto* text = dynamic_cast<engine::Text*>(graphic)) {
        if (!text->text.empty()) {
          // The height is measured at the width the label really has, so text that wraps onto too
          // many lines fails here.
          EXPECT_LE(text->PreferredHeight(rect.width), rect.height + 0.5f) << text->text;
          // A wrapping label could pass the height check on two lines in a tall box. Its unwrapped
          // width has to fit as well, so labels stay on one line.
          if (text->wordWrap) {
            EXPECT_LE(text->PreferredWidth(), rect.width) << text->text << " wraps";
          }
        }
      }
    }
    std::vector<engine::Selectable*> controls;
    Node(panel).GetComponentsInChildren<engine::Selectable>(controls);
    // Without this, a panel with no controls would pass the loop below unchecked.
    EXPECT_FALSE(controls.empty());
    for (engine::Selectable* control : controls) {
      SCOPED_TRACE(control->Node().Name());
      EXPECT_GE(control->Node().Rect().rect.height, 40.0f);
    }
  }

  void MaybeScreenshot(const std::string& name) { run_.MaybeScreenshot(name); }

  // The reset deletes save files: only this test's own.
  test::QuietLog log_;
  // Members are built in this order and destroyed in reverse: run_ is given disk_, and the
  // references below are taken from run_, so neither may move above what it uses.
  test::Disk disk_;
  test::GameRun run_{disk_, test::RunOptions().WithBundledAssets()};
  engine::Engine& engine_ = run_.Engine();
  engine::UiSystem& ui_ = run_.Ui();
  engine::PreferenceStore& preferences_ = run_.Preferences();
};

TEST_F(PanelTest, TheSettingsPanelGivesThePlayerEverySlider) {
  ASSERT_TRUE(Show("SettingsPanel"));
  ASSERT_NE(AudioManager::Instance(engine_), nullptr);
  ASSERT_NE(GameManager::Instance(engine_), nullptr);
  // Compares the reference held by the manager with the slider in the template, so a renamed or
  // unconnected slider fails here.
  EXPECT_EQ(GameManager::Instance(engine_)->chatSpeedSlider.Get(),
            Node("SettingsPanel/Chat/Speed/Slider").GetComponent<engine::Slider>());
  EXPECT_FALSE(Node("SettingsPanel/QuitButton").ActiveSelf());
  EXPECT_EQ(Node("SettingsPanel/Version").GetComponent<engine::Text>()->text,
            "Version " + std::string(GameManager::ProjectVersion()));
  ExpectPhoneLayout("SettingsPanel");
  MaybeScreenshot("SettingsPanel");

  struct Case {
    const char* slider;
    const char* key;
    float fraction;
    float stored;
  };
  // The volumes store the tapped fraction itself, while the chat speed stores twice the fraction:
  // 0.75 of the travel gives 1.5.
  const std::vector<Case> cases = {
      {"Sound/Music/Slider", "MusicVolume", 0.6f, 0.6f},
      {"Sound/Effects/Slider", "EffectsVolume", 0.2f, 0.2f},
      {"Sound/Dialogue/Slider", "DialogueVolume", 0.5f, 0.5f},
      {"Chat/Speed/Slider", "ChatSpeed", 0.75f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    TapSlider("SettingsPanel/" + std::string(c.slider), c.fraction);
    // The default of -1 is far from every expected value, so a key that was never stored fails the
    // comparison.
    EXPECT_NEAR(preferences_.GetFloat(c.key, -1.0f), c.stored, 1e-3f);
    float level = 0.0f;
    // The same key names the preference and the mixer level. The level is in decibels, so a stored
    // 0.5 has to read about -6.02. A key the mixer does not know is skipped.
    if (run_.Audio().Mixer().GetFloat(c.key, level)) {
      EXPECT_NEAR(level, 20.0f * std::log10(c.stored), 0.01f);
    }
  }
  EXPECT_NEAR(GameManager::Instance(engine_)->chatSpeed, 1.5f, 1e-3f);
  EXPECT_TRUE(log_.capture.Texts(engine::LogLevel::Error).empty());
}

TEST_F(PanelTest, TheSettingsPanelChangesTheThemeAndAsksBeforeItResets) {
  ASSERT_TRUE(Show("SettingsPanel"));
  auto* settings = Node("SettingsPanel/SettingsManager").GetComponent<SettingsManager>();
  ASSERT_NE(settings, nullptr);
  // The two presses below are checked against colors[0] and colors[1], so both have to exist.
  ASSERT_GE(settings->colors.size(), 2u);
  auto* swatch = Node("SettingsPanel/Phone/Theme/Swatch").GetComponent<engine::Image>();
  auto* themeButton = Node("SettingsPanel/Phone/Theme/Button").GetComponent<engine::Image>();
  EXPECT_EQ(settings->targetImage.Get(), swatch);
  EXPECT_EQ(settings->buttonImage.Get(), themeButton);
  EXPECT_NE(swatch->color, settings->colors[0]) << "the first press must change something";

  // The first press applies colors[0] and the second colors[1], each to the swatch and the button
  // alike.
  Tap("SettingsPanel/Phone/Theme/Button");
  EXPECT_EQ(swatch->color, settings->colors[0]);
  EXPECT_EQ(themeButton->color, settings->colors[0]);
  Tap("SettingsPanel/Phone/Theme/Button");
  EXPECT_EQ(swatch->color, settings->colors[1]);
  EXPECT_EQ(preferences_.GetString("ImageColor"), engine::ColorToHex(settings->colors[1]));
  EXPECT_EQ(preferences_.GetString("ButtonColor"), engine::ColorToHex(settings->colors[1]));

  EXPECT_FALSE(Node("SettingsPanel/ConfirmReset").ActiveSelf());
  // The reset button only opens the question; erasing takes a second tap, on Erase.
  Tap("SettingsPanel/Phone/Reset/Button");
  EXPECT_TRUE(Node("SettingsPanel/ConfirmReset").ActiveSelf());
  // The dialog was inactive until this tap, so it is laid out before the size of its body is read.
  ui_.LayoutNow();
  const auto* body = Node("SettingsPanel/ConfirmReset/Card/Body").GetComponent<engine::Text>();
  EXPECT_LE(body->PreferredHeight(body->Node().Rect().rect.width), body->Node().Rect().rect.height)
      << "the warning fits its card";
  MaybeScreenshot("SettingsPanelConfirmReset");
  Tap("SettingsPanel/ConfirmReset/Card/Cancel");
  EXPECT_FALSE(Node("SettingsPanel/ConfirmReset").ActiveSelf());
  // Erasing logs at Info level even when there is nothing to delete, as the end of this test
  // shows, so an empty list means that it did not run.
  EXPECT_TRUE(log_.capture.Texts(engine::LogLevel::Info).empty()) << "nothing was deleted";

  Tap("SettingsPanel/Phone/Reset/Button");
  Tap("SettingsPanel/ConfirmReset/Card/Erase");
  // The test's disk holds no saves, so each of the three deletions reports that it found nothing.
  // The list also fixes their order.
  EXPECT_EQ(log_.capture.Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"No save data to delete.", "No gallery data to delete.",
                                      "No background data to delete."}));
  // The reset covers save data, not preferences: the theme chosen above is still stored.
  EXPECT_EQ(preferences_.GetString("ImageColor"), engine::ColorToHex(settings->colors[1]));
}

TEST_F(PanelTest, TheProfilePanelTakesANameAndAPicture) {
  ASSERT_TRUE(Show("ProfilePanel"));
  auto* profile = Node("ProfilePanel").GetComponent<ProfileManager>();
  ASSERT_NE(profile, nullptr);
  ASSERT_EQ(profile->profilePictureButtons.size(), 5u);
  EXPECT_EQ(profile->nameInputField->GetText(), "You");
  ExpectPhoneLayout("ProfilePanel");

  Tap("ProfilePanel/NameCard/NameField");
  // The field starts with You. Selecting it all makes the typed text replace the name instead of
  // adding to it.
  ui_.Input().Key(engine::KeyCode::SelectAll);
  ui_.Input().TextInput("Ada");
  Step();
  EXPECT_EQ(profile->playerName, "Ada");
  EXPECT_EQ(preferences_.GetString("PlayerName"), "Ada");

  Tap("ProfilePanel/PictureCard/Pictures/Picture3");
  EXPECT_EQ(preferences_.GetInt("ProfilePictureIndex", -1), 3);
  EXPECT_EQ(profile->profilePicture->picture, run_.Picture("Avatars/Sun"));
  // The ring and check moved onto it, and let taps through to the picture.
  EXPECT_TRUE(Node("ProfilePanel/PictureCard/Pictures/Picture3/Marker").ActiveInHierarchy());
  // Read after the tap, because the marker has only now moved onto Picture3. The ray goes through
  // the middle of the check and has to reach the picture beneath, or the marker would block taps
  // on it.
  const engine::Rect check =
      Node("ProfilePanel/PictureCard/Pictures/Picture3/Marker/Check").Rect().rect;
  EXPECT_EQ(
      engine::RaycastTopmost(engine_, {check.x + check.width / 2, check.y + check.height / 2}),
      &Node("ProfilePanel/PictureCard/Pictures/Picture3"));
  // A second choice shows that the marker moves on from a picture that already wore it.
  Tap("ProfilePanel/PictureCard/Pictures/Picture1");
  EXPECT_TRUE(Node("ProfilePanel/PictureCard/Pictures/Picture1/Marker").ActiveInHierarchy());
  MaybeScreenshot("ProfilePanel");
  EXPECT_TRUE(log_.capture.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace game
