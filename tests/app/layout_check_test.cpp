// The bundled scenes at every text size, as windows of three sizes draw them: on every screen a
// player reaches, no label runs into another, out of its card or button, or through a word.
// The check reads the frame the game draws (Harness::ExpectCleanLayout); the window sizes
// matter because a scaled canvas sets its lines with faces of the output's own size.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "app/harness/game_host.h"
#include "app/harness/harness.h"
#include "app/harness/script.h"
#include "app/harness/script_runner.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/io/text_file.h"
#include "game/save/save_system.h"
#include "game/services/options/display_options.h"
#include "tests/engine/io/temp_dir.h"

namespace game::DisplayOptions {
// The step by its name in test listings.
void PrintTo(TextSize size, std::ostream* out) {
  *out << TextSizeName(size);
}
}  // namespace game::DisplayOptions

namespace unread {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(UNREAD_SOURCE_DIR) / "assets";
// The last two windows have the same 9:16 shape and differ only in scale, while 400x700 is a
// little wider for its height, so both another scale and another shape are tried.
constexpr engine::Vec2 kWindows[] = {{400.0f, 700.0f}, {540.0f, 960.0f}, {720.0f, 1280.0f}};
// Seconds that Go lets pass after a tap unless the caller gives its own time.
constexpr double kTransition = 0.6;

using game::DisplayOptions::TextSize;

// Each test runs once per text size. A test calls Start first, then alternates Go, which taps a
// node and lets time pass, with Check, which judges the screen that results. A path works only on
// the screen that the steps before it have opened, so steps can't be reordered freely.
class LayoutCheck : public ::testing::TestWithParam<TextSize> {
 protected:
  void Start(const std::string& scene, std::uint64_t seed = 7) {
    engine::Log::SetConsoleEnabled(false);
    HostSettings settings;
    settings.assetsDir = kAssets;
    settings.dataDir = data_.Path();
    settings.fast = true;
    settings.seed = seed;
    std::string error;
    host_ = GameHost::Create(settings, error);
    ASSERT_TRUE(host_) << error;
    // The size under test is stored before the scene starts, so the first frame is already set in
    // it. The preference holds the enum's number.
    host_->Preferences().SetInt(game::DisplayOptions::TextSizeKey,
                                static_cast<std::int32_t>(GetParam()));
    // A restart is a player's: the game quits, writing its stores, and starts again.
    harness_ =
        std::make_unique<Harness>(*host_, [this, settings, scene](std::string& why) -> GameHost* {
          // The old host must be gone before the new one is created, since both work on the same
          // data folder. A plain assignment would build the new game while the old one still
          // lived. The lambda runs long after Start has returned, which is why it holds its own
          // copies of the settings and the scene name.
          host_.reset();
          host_ = GameHost::Create(settings, why);
          if (!host_ || !host_->StartScene(scene)) return nullptr;
          // The harness gets a bare pointer; ownership stays with host_.
          return host_.get();
        });
    game::SaveSystem::ResetPaths();
    ASSERT_TRUE(host_->StartScene(scene));
    // Some tests check the screen straight after Start, so the scene gets its first frames here.
    harness_->Frames(2);
  }
  void TearDown() override {
    // The harness refers to the host, so it goes first. Console logging is switched for the whole
    // process and has to be turned on again for the tests that follow.
    harness_.reset();
    host_.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  void Go(const std::string& path, double seconds = kTransition) {
    const VerbResult tapped = harness_->Tap(path);
    ASSERT_TRUE(tapped.ok) << tapped.message;
    harness_->Wait(seconds);
  }
  // The screen as it stands, in each window.
  void Check(const std::string& screen) {
    // EXPECT rather than ASSERT: a fault in one window doesn't keep the others from being checked,
    // and the message says which window it was.
    for (const engine::Vec2 window : kWindows) {
      const VerbResult result = harness_->ExpectCleanLayout(window);
      EXPECT_TRUE(result.ok) << screen << " in a " << window.x << "x" << window.y
                             << " window: " << result.message;
    }
  }

  // Declared first and so destroyed last: the folder outlives the host that keeps its data there.
  engine::testing::TempDir data_;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<Harness> harness_;
};

TEST_P(LayoutCheck, TheTitleWithItsDisclaimer) {
  Start("TitleScene");
  harness_->Wait(1.0);
  Check("the disclaimer fading in");
  // With the first wait this makes 2.5 seconds, after which the disclaimer has faded in and its
  // Accept button takes a tap.
  harness_->Wait(1.5);
  Check("the disclaimer");
  Go("Title/Disclaimer/Screen/Card/Accept");
  Check("the title");
}

TEST_P(LayoutCheck, EveryScreenOfThePhone) {
  Start("PlayScene");
  harness_->Wait(1.0);
  Check("the lock screen");
  Go("Phone/Lock");
  Check("home");
  Go("Phone/Screens/Home/Apps/Messages");
  Check("the inbox");
  // The chat plays its lines before it offers answers, hence 3 seconds instead of the usual
  // transition.
  Go("Phone/Screens/Messages/List/Viewport/Content/Welcome", 3.0);
  Check("the chat with its answers");
  Go("Phone/Screens/Chat/List/Viewport/Content/ImageMessage(Clone)/Message/Image", 0.5);
  Check("the chat's picture enlarged");
  Go("Phone/Screens/Chat/Enlarge/Overlay/Close", 0.5);
  Go("Phone/Screens/Chat/Composer/Choices/ChoiceButton(Clone)", 3.0);
  Check("the chat played to its end");
  Go("Phone/Screens/Chat/Composer/Continue/Button", 1.0);
  Check("the incoming call");
  Go("Phone/Call/Screen/Answer", 1.0);
  Check("the answered call");
  Go("Phone/Call/Screen/HangUp", 1.5);
  Go("Phone/Screens/Home/Apps/Gallery");
  Check("the gallery");
  Go("Phone/Screens/Gallery/List/Viewport/Grid/GalleryThumbnail(Clone)", 0.5);
  Check("the gallery's picture viewer");
  Go("Phone/Screens/Gallery/Viewer/Panel/Close", 0.5);
  Go("Phone/Screens/TopBar/Back");
  Go("Phone/Screens/Home/Apps/Profile");
  Check("the profile");
  Go("Phone/Screens/TopBar/Back");
  Go("Phone/Screens/Home/Apps/Settings");
  Check("the settings");
  Go("Phone/Screens/Settings/Phone/Reset/Button", 0.2);
  Check("the reset confirmation");
  Go("Phone/Screens/Settings/ConfirmReset/Card/Cancel", 0.2);
  Go("Phone/Screens/TopBar/Back");
  // Back from the settings leads to the lock screen, not to home as it does from the gallery and
  // the profile, so the phone is unlocked again before the next app is opened.
  Go("Phone/Lock");
  Go("Phone/Screens/Home/Apps/Moderation");
  Check("the moderation queue");
  Go("Phone/Screens/Moderation/Rule", 0.5);
  Check("the moderation how-to");
  Go("Phone/Screens/Moderation/HowTo/Card/Close", 0.5);
  // The queue is answered post by post. Ten taps at 0.4 seconds each take 4 seconds, and the
  // results get another 3 to appear.
  for (int post = 0; post < 10; ++post) Go("Phone/Screens/Moderation/Thumbs/Up", 0.4);
  harness_->Wait(3.0);
  Check("the moderation results");
}

TEST_P(LayoutCheck, EveryScreenOfTheTrainingPhone) {
  Start("EarlierScene");
  Check("the training inbox");
  Go("Phone/Screens/Inbox/List/Viewport/Content/EarlierTraining(Clone)/Entry", 28.0);
  Check("the training chat with its answer");
  Go("Phone/Screens/Chat/Answers/EarlierAnswerButton(Clone)", 25.0);
  Check("the training chat played to its end");
  Go("Phone/Screens/Chat/Continue", 0.5);
  Check("the practice queue");
  // The settings button sits in the inbox's header, so the way there leads back out of the
  // practice queue.
  Go("Phone/Screens/Moderation/Header/Back", 0.5);
  Go("Phone/Screens/Inbox/Header/Settings", 0.5);
  Check("the training settings");
}

// The bundled story played whole, by its playthrough of a side of every choice: wherever the
// playthrough waits for the screen to settle, the screen reads cleanly in each window. Each
// fault is named once, with the script line where it was first seen.
class StoryLayoutCheck : public LayoutCheck {
 protected:
  void PlayAndCheck(const std::string& name);
};

TEST_P(StoryLayoutCheck, TheWholeStoryWithEveryFirstAnswer) {
  PlayAndCheck("first_answers.script");
}

TEST_P(StoryLayoutCheck, TheWholeStoryWithEverySecondAnswer) {
  PlayAndCheck("second_answers.script");
}

void StoryLayoutCheck::PlayAndCheck(const std::string& name) {
  const std::filesystem::path file =
      std::filesystem::path(UNREAD_FIXTURES_DIR) / "app" / "story" / name;
  const engine::ReadResult read = engine::ReadTextFile(file);
  ASSERT_TRUE(read.ok) << read.error;
  const ScriptParseResult script = ParseScript(read.text, name);
  ASSERT_TRUE(script.errors.empty());
  // The scene and seed named in the script win. A script without them starts at the title with 7,
  // the same seed Start uses by default.
  Start(script.scene.value_or("TitleScene"), script.seed.value_or(7));
  std::set<std::string> seen;
  std::vector<std::string> faults;
  for (const ScriptCommand& command : script.commands) {
    // Each command is run as a script of its own, which gives the loop a place to look at the
    // screen between two commands. The harness is the same throughout, so the game carries on from
    // one to the next.
    ScriptParseResult one;
    one.commands.push_back(command);
    const ScriptOutcome outcome = RunScript(*harness_, one, name);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    if (command.verb != "wait") continue;
    for (const engine::Vec2 window : kWindows) {
      const VerbResult result = harness_->ExpectCleanLayout(window);
      if (result.ok) continue;
      // The message alone is the key, so a fault that shows in three windows or at ten waits is
      // listed once, with the first window and script line that showed it.
      if (seen.insert(result.message).second)
        faults.push_back("line " + std::to_string(command.line) + ", " +
                         std::to_string(static_cast<int>(window.x)) + "x" +
                         std::to_string(static_cast<int>(window.y)) + ": " + result.message);
    }
  }
  // Faults are gathered and judged at the end, so that one run lists them all instead of stopping
  // at the first.
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(TextSizes, LayoutCheck,
                         ::testing::Values(TextSize::Small, TextSize::Normal, TextSize::Large),
                         [](const ::testing::TestParamInfo<TextSize>& param) {
                           // GoogleTest builds the test's name from this, so the names must differ
                           // from each other and hold only letters, digits and underscores.
                           return std::string(game::DisplayOptions::TextSizeName(param.param));
                         });

// An instantiation belongs to one suite name. The one above doesn't reach the derived fixture,
// whose tests need their own.
INSTANTIATE_TEST_SUITE_P(TextSizes, StoryLayoutCheck,
                         ::testing::Values(TextSize::Small, TextSize::Normal, TextSize::Large),
                         [](const ::testing::TestParamInfo<TextSize>& param) {
                           return std::string(game::DisplayOptions::TextSizeName(param.param));
                         });

}  // namespace
}  // namespace unread
