// The bundled play scene reset after its first conversation: the phone that comes back lists
// the messages of a first start, and playing the first conversation again saves it alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "game/services/options/game_manager.h"
#include "tests/app/host_test_support.h"

namespace unread {
namespace {

class GameResetSceneTest : public test::HostTest {
 protected:
  void SetUp() override { StartGame(BundledAssets(), "PlayScene"); }

  void Expect(const VerbResult& result) { EXPECT_TRUE(result.ok) << result.message; }
  // No typing pauses while on; the chat then plays a line a frame.
  void Fast(bool on) {
    game::GameManager* options = game::GameManager::Instance(host_->Engine());
    ASSERT_NE(options, nullptr);
    options->devMode = on;
  }
  // Plays Welcome from the home screen through its choice to its end, a line a frame.
  void PlayWelcome() {
    Fast(true);
    Go("Phone/Screens/Home/Apps/Messages");
    Go(std::string(kInbox) + "/Welcome");
    FramesUntilActive(kAnswer);
    Expect(harness_->Tap(kAnswer));
    FramesUntilActive(kContinue);
    Fast(false);
    Expect(harness_->ExpectActive(kContinue));
  }
  void FramesUntilActive(const char* path) {
    for (int i = 0; i < 30 && !harness_->ExpectActive(path).ok; ++i) harness_->Frames(1);
  }
  bool LoggedSince(std::size_t line, const std::string& text) const {
    const auto lines = harness_->Log().Texts(engine::LogLevel::Info);
    for (std::size_t i = line; i < lines.size(); ++i)
      if (lines[i] == text) return true;
    return false;
  }
};

TEST_F(GameResetSceneTest, AfterTheResetOnlyWelcomeIsListedAndPlayingItSavesItAlone) {
  Go("Phone/Lock");
  PlayWelcome();
  Expect(harness_->ExpectFile("messageData.json",
                              R"({"completedMessages":["Welcome"],"pendingMessages":[]})"));
  // Home: Mia's call rings, is answered and hung up; the conversations after Welcome wait.
  Go(std::string(kContinue) + "/Button");
  Expect(harness_->Tap("Phone/Call/Screen/Answer"));
  Expect(harness_->Tap("Phone/Call/Screen/HangUp"));
  Expect(harness_->ExpectInactive("Phone/Call/Screen"));
  Go("Phone/Screens/Home/Apps/Messages");
  Expect(harness_->ExpectAbsent(std::string(kInbox) + "/Welcome"));
  Expect(harness_->ExpectActive(std::string(kInbox) + "/FirstShift"));
  Go("Phone/Screens/TopBar/Back");

  Go("Phone/Screens/Home/Apps/Settings");
  Expect(harness_->Tap("Phone/Screens/Settings/Phone/Reset/Button"));
  Expect(harness_->Tap("Phone/Screens/Settings/ConfirmReset/Card/Erase"));
  Expect(harness_->ExpectLog(engine::LogLevel::Info, "Save data deleted successfully."));
  Expect(harness_->ExpectLog(engine::LogLevel::Info, "Gallery data deleted successfully."));
  Expect(harness_->ExpectLog(engine::LogLevel::Info, "Background data deleted successfully."));
  const std::size_t afterReset = harness_->Log().Texts(engine::LogLevel::Info).size();
  harness_->Wait(1.5);

  // The phone of a first start: the lock screen, no call, only Welcome listed, nothing saved
  // but the default wallpaper's name.
  Expect(harness_->ExpectActive("Phone/Lock"));
  Go("Phone/Lock");
  Expect(harness_->ExpectActive("Phone/Screens/Home"));
  Expect(harness_->ExpectInactive("Phone/Call/Screen"));
  EXPECT_FALSE(std::filesystem::exists(data_ / "messageData.json"));
  EXPECT_FALSE(std::filesystem::exists(data_ / "galleryData.json"));
  Expect(harness_->ExpectFile("backgroundData.json", R"({"backgroundImageName":"Skyline"})"));
  Go("Phone/Screens/Home/Apps/Messages");
  Expect(harness_->ExpectCount(kInbox, 1));
  Expect(harness_->ExpectActive(std::string(kInbox) + "/Welcome"));
  // UNREAD_SCREENSHOT_DIR=dir keeps a picture of the inbox after the reset.
  if (const char* dir = std::getenv("UNREAD_SCREENSHOT_DIR"))
    Expect(harness_->Screenshot((std::filesystem::path(dir) / "inbox_after_reset.png").string()));
  Go("Phone/Screens/TopBar/Back");
  Expect(harness_->ExpectInactive("Phone/Call/Screen"));
  EXPECT_FALSE(LoggedSince(afterReset, "Phone call triggered."));

  // Played again from its first line, Welcome is saved alone and Mia calls anew.
  PlayWelcome();
  Expect(harness_->ExpectText(
      "Phone/Screens/Chat/List/Viewport/Content/TextMessage(Clone)/Message/MessageText",
      "Hey! You must be the new moderator. Welcome to the Halo safety team."));
  Expect(harness_->ExpectFile("messageData.json",
                              R"({"completedMessages":["Welcome"],"pendingMessages":[]})"));
  Expect(harness_->ExpectFile("galleryData.json",
                              R"({"collectedImageNames":["Office"],"newImageCount":0})"));
  Go(std::string(kContinue) + "/Button");
  Expect(harness_->ExpectActive("Phone/Call/Screen"));
  Expect(harness_->ExpectText("Phone/Call/Screen/CallerName", "Mia"));
  EXPECT_TRUE(harness_->Log().Texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace unread
