#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/harness/game_host.h"
#include "engine/core/log.h"
#include "game/save/save_system.h"
#include "tests/engine/io/temp_dir.h"

namespace unread {
namespace {

namespace fs = std::filesystem;
using engine::testing::ReadRaw;
using engine::testing::TempDir;
using engine::testing::WriteRaw;

class SaveTroubleTest : public ::testing::Test {
 protected:
  SaveTroubleTest() { engine::Log::SetConsoleEnabled(false); }
  ~SaveTroubleTest() override {
    game::SaveSystem::ResetPaths();
    engine::Log::SetConsoleEnabled(true);
  }

  std::unique_ptr<GameHost> Start() {
    HostSettings settings;
    settings.assetsDir = fs::path(UNREAD_FIXTURES_DIR) / "app";
    settings.dataDir = dir_.Path();
    settings.headless = true;
    std::string error;
    std::unique_ptr<GameHost> host = GameHost::Create(settings, error);
    EXPECT_TRUE(host) << error;
    return host;
  }
  // A folder at the file's name: its saves fail until it is taken away (a disk that is full,
  // then has room).
  void Block(const std::string& name) {
    fs::remove_all(dir_ / name);
    WriteRaw(dir_ / name / "in-the-way", "x");
  }
  void Unblock(const std::string& name) { fs::remove_all(dir_ / name); }

  TempDir dir_;
};

// The picture collected while the disk was full is written when the game quits, once there is
// room: a restart finds it beside the conversation saved as completed.
TEST_F(SaveTroubleTest, ASaveThatFailedIsWrittenWhenTheGameQuits) {
  std::unique_ptr<GameHost> host = Start();
  ASSERT_TRUE(host);
  Block("galleryData.json");
  game::SaveSystem::SaveGalleryData({{"Beach"}, 0});
  Unblock("galleryData.json");
  host.reset();
  EXPECT_EQ(ReadRaw(dir_ / "galleryData.json"),
            R"({"collectedImageNames":["Beach"],"newImageCount":0})");
}

// Saving that keeps failing is told on the screen, in plain words, once; the notice goes when
// the saves get through (or after its time), and does not come back in the same run.
TEST_F(SaveTroubleTest, SavingThatKeepsFailingIsShownOnTheScreenOnce) {
  std::unique_ptr<GameHost> host = Start();
  ASSERT_TRUE(host);
  Block("messageData.json");
  game::SaveSystem::Save({{"Welcome"}, {}});
  host->Step(0.02);
  EXPECT_FALSE(host->SaveTrouble().Showing()) << "one failure may be a moment's";
  game::SaveSystem::Save({{"Welcome", "Second"}, {}});
  host->Step(0.02);
  EXPECT_EQ(host->SaveTrouble().Shown(), game::SaveSystem::kSavesKeepFailingMessage);
  EXPECT_LE(host->NextFrameDue(), SaveTroubleNotice::kSeconds) << "a frame takes it away";
  host->Step(SaveTroubleNotice::kSeconds / 2);
  EXPECT_TRUE(host->SaveTrouble().Showing());

  Unblock("messageData.json");
  game::SaveSystem::Save({{"Welcome", "Second"}, {}});
  host->Step(0.02);
  EXPECT_FALSE(host->SaveTrouble().Showing());

  Block("messageData.json");
  game::SaveSystem::Save({{"Welcome"}, {}});
  game::SaveSystem::Save({{"Welcome"}, {}});
  host->Step(0.02);
  EXPECT_FALSE(host->SaveTrouble().Showing()) << "once a run";
  Unblock("messageData.json");
}

}  // namespace
}  // namespace unread
