// The training phone (assets/scenes/EarlierScene.yaml) in the game as it ships: its playthrough
// script, what the script leaves in the data directory, and the way to and from the play scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/harness/game_host.h"
#include "app/harness/harness.h"
#include "app/harness/script.h"
#include "app/harness/script_runner.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/io/text_file.h"
#include "game/save/save_system.h"
#include "game/services/audio/audio_manager.h"
#include "tests/engine/io/temp_dir.h"

namespace unread {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::filesystem::path kAssets = std::filesystem::path(UNREAD_SOURCE_DIR) / "assets";
const std::filesystem::path kScripts = std::filesystem::path(UNREAD_FIXTURES_DIR) / "app";

// The lines of the log at warning and error level: a working scene writes none.
std::vector<std::string> Complaints(const engine::LogCapture& log) {
  std::vector<std::string> lines;
  for (const engine::LogEntry& entry : log.Entries())
    if (entry.level != engine::LogLevel::Info) lines.push_back(entry.text);
  return lines;
}

// The children of the node at `path` that are not on their way out, by name.
std::vector<std::string> Children(Harness& harness, std::string_view path) {
  std::vector<std::string> names;
  const engine::SceneNode* node = harness.Find(path);
  if (node == nullptr) return {"no node at " + std::string(path)};
  for (const auto& child : node->Children())
    if (!child->IsDestroyRequested()) names.push_back(child->Name());
  return names;
}

class EarlierSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    HostSettings settings;
    settings.assetsDir = kAssets;
    settings.dataDir = data_.Path();
    settings.fast = true;
    std::string error;
    host_ = GameHost::Create(settings, error);
    ASSERT_TRUE(host_) << error;
    harness_ = std::make_unique<Harness>(*host_);
    game::SaveSystem::ResetPaths();  // the save files follow this test's data directory
  }
  void TearDown() override {
    harness_.reset();
    host_.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  void Expect(const VerbResult& result) { EXPECT_TRUE(result.ok) << result.message; }

  engine::testing::TempDir data_;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<Harness> harness_;
};

TEST_F(EarlierSceneTest, ThePlaythroughTouchesNothingOfTheCurrentGeneration) {
  // As `unread --script` plays it: in the scene and with the seed that the script names.
  const std::filesystem::path file = kScripts / "earlier_training.script";
  const engine::ReadResult text = engine::ReadTextFile(file);
  ASSERT_TRUE(text.ok) << text.error;
  const ScriptParseResult script = ParseScript(text.text, file.string());
  ASSERT_TRUE(script.scene && script.seed);
  harness_->Seed(*script.seed);
  ASSERT_TRUE(host_->StartScene(*script.scene));
  const ScriptOutcome outcome = RunScript(*harness_, script, file.string());
  ASSERT_TRUE(outcome.ok) << outcome.message;
  EXPECT_THAT(Complaints(harness_->Log()), IsEmpty());

  harness_->Frames(1);
  EXPECT_THAT(Children(*harness_, "Phone/Screens/Inbox/List/Viewport/Content"),
              ElementsAre("EarlierFirstQueue(Clone)"))
      << "the follow-up listed once, the tutorial gone";
  host_->Flush();

  const auto read = [&](const char* name) { return engine::ReadTextFile(data_ / name); };
  EXPECT_EQ(read("galleryData.json").text,
            R"({"collectedImageNames":["Office"],"newImageCount":0})");
  EXPECT_FALSE(std::filesystem::exists(data_ / "messageData.json"));
  const engine::PreferenceStore stored(data_ / std::string(engine::PreferenceStore::kFileName));
  EXPECT_EQ(stored.GetString("EarlierTraining"), "completed");
  EXPECT_EQ(stored.GetString("EarlierFirstQueue"), "available");
  EXPECT_EQ(stored.GetInt("TutorialCompleted"), 1);
  for (const auto& conversation : host_->Content().Conversations())
    EXPECT_FALSE(stored.HasKey(conversation->name)) << conversation->name;
}

TEST_F(EarlierSceneTest, ThePlaySceneAndTheTrainingPhoneLoadAfterEachOtherAndBothWork) {
  ASSERT_TRUE(host_->StartScene("PlayScene"));
  harness_->Frames(2);
  Expect(harness_->ExpectActive("Phone/Lock"));

  // The play scene's managers carry on; the training phone's copies stand down.
  Expect(harness_->LoadScene("EarlierScene"));
  Expect(harness_->ExpectActive("Phone/Screens/Inbox"));
  const std::string entry =
      "Phone/Screens/Inbox/List/Viewport/Content/EarlierTraining(Clone)/Entry";
  Expect(harness_->Tap(entry));
  Expect(harness_->ExpectText("Phone/Screens/Chat/Header/Name", "Mia"));
  harness_->Wait(28.0);
  Expect(harness_->ExpectActive("Phone/Screens/Chat/Header/Saved"));
  ASSERT_NE(game::AudioManager::Instance(host_->Engine()), nullptr)
      << "the message sound's owner lives on";
  Expect(harness_->Tap("Phone/Screens/Chat/Header/Back"));
  Expect(harness_->Tap("Phone/Screens/Inbox/Header/Settings"));
  Expect(harness_->ExpectActive("Phone/Screens/Settings/Panel/Chat/Speed/Slider"));

  // And back: the phone's screens and its gallery, which the chat has just added to.
  // The phone starts on its lock screen again; each of its moves plays the transition.
  constexpr double kTransition = 0.5;
  Expect(harness_->LoadScene("PlayScene"));
  Expect(harness_->ExpectActive("Phone/Lock"));
  Expect(harness_->Tap("Phone/Lock"));
  harness_->Wait(kTransition);
  Expect(harness_->Tap("Phone/Screens/Home/Apps/Gallery"));
  harness_->Wait(kTransition);
  Expect(harness_->ExpectText("Phone/Screens/Gallery/Header/Count", "1 / 15 Collected"));
  Expect(harness_->Tap("Phone/Screens/TopBar/Back"));
  harness_->Wait(kTransition);
  Expect(harness_->ExpectActive("Phone/Screens/Home"));

  // The training phone remembers nothing of its last visit but what it stored.
  Expect(harness_->LoadScene("EarlierScene"));
  Expect(harness_->Tap(entry));
  Expect(harness_->ExpectActive("Phone/Screens/Chat/List/Viewport/Content/Typing"));
  EXPECT_THAT(Complaints(harness_->Log()), IsEmpty());
}

TEST_F(EarlierSceneTest, TheTitleScreensQuietLineLeadsToTheTrainingPhone) {
  ASSERT_TRUE(host_->StartScene("TitleScene"));
  harness_->Frames(1);
  // The disclaimer covers the quiet line as it covers the start button, until it is accepted.
  EXPECT_FALSE(harness_->Tap("Title/EarlierPhone").ok);
  harness_->Wait(2);
  Expect(harness_->Tap("Title/Disclaimer/Screen/Card/Accept"));
  Expect(harness_->Tap("Title/EarlierPhone"));
  harness_->Frames(3);
  Expect(harness_->ExpectLog(engine::LogLevel::Info, "Entered the Play State."));
  Expect(harness_->ExpectActive("Phone/Screens/Inbox"));
  Expect(harness_->Tap("Phone/Screens/Inbox/Header/Leave"));
  harness_->Frames(3);
  Expect(harness_->ExpectLog(engine::LogLevel::Info, "Entered the Title State."));
  Expect(harness_->ExpectActive("Title/Start"));
  EXPECT_THAT(Complaints(harness_->Log()), IsEmpty());
}

}  // namespace
}  // namespace unread
