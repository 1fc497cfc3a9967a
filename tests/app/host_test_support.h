#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/harness/game_host.h"
#include "app/harness/harness.h"
#include "engine/core/log.h"
#include "game/save/save_system.h"

namespace unread::test {

// A game over a fresh data folder of its own, started in one scene and run for one frame, with
// the harness that plays it as a script would. The folder goes with the test.
class HostTest : public ::testing::Test {
 protected:
  // The game's own assets (assets/ of the source tree).
  static std::filesystem::path BundledAssets() {
    return std::filesystem::path(UNREAD_SOURCE_DIR) / "assets";
  }
  // Where the bundled play scene keeps what the tests tap and read.
  static constexpr const char* kInbox = "Phone/Screens/Messages/List/Viewport/Content";
  static constexpr const char* kAnswer = "Phone/Screens/Chat/Composer/Choices/ChoiceButton(Clone)";
  static constexpr const char* kContinue = "Phone/Screens/Chat/Composer/Continue";

  void StartGame(const std::filesystem::path& assets, const std::string& scene) {
    HostSettings settings;
    settings.assetsDir = assets;
    StartGame(std::move(settings), scene);
  }
  // With settings of the test's own (fast, watch); the data folder is always the test's.
  void StartGame(HostSettings settings, const std::string& scene) {
    engine::Log::SetConsoleEnabled(false);
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    data_ =
        std::filesystem::temp_directory_path() /
        ("unread-host-" + std::to_string(tests.random_seed()) + "-" +
         tests.current_test_info()->test_suite_name() + "-" + tests.current_test_info()->name());
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    settings_ = std::move(settings);
    settings_.dataDir = data_;
    Launch(scene);
  }
  // The game quit (its preferences written) and started again in `scene` over the same data
  // folder, as a player restarting it would.
  void RestartGame(const std::string& scene) {
    ASSERT_TRUE(host_->Preferences().Flush().ok);
    harness_.reset();
    host_.reset();
    Launch(scene);
  }
  void Expect(const VerbResult& result) { EXPECT_TRUE(result.ok) << result.message; }
  // A control that leads to another screen of the phone, and the transition that hides the
  // change (half a second, cover and uncover).
  void Go(const std::string& path) {
    Expect(harness_->Tap(path));
    harness_->Wait(kTransition);
  }
  static constexpr double kTransition = 0.5;

  void TearDown() override {
    harness_.reset();
    host_.reset();
    std::filesystem::remove_all(data_);
    engine::Log::SetConsoleEnabled(true);
  }

  std::filesystem::path data_;
  HostSettings settings_;
  // What the harness does when a script restarts the game; set before the start.
  Harness::Restarter restarter_;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<Harness> harness_;

 private:
  void Launch(const std::string& scene) {
    std::string error;
    host_ = GameHost::Create(settings_, error);
    ASSERT_TRUE(host_) << error;
    harness_ = std::make_unique<Harness>(*host_, restarter_);
    game::SaveSystem::ResetPaths();  // the save files follow this test's data directory
    ASSERT_TRUE(host_->StartScene(scene));
    harness_->Frames(1);
  }
};

}  // namespace unread::test
