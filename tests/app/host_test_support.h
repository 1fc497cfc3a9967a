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
  void StartGame(const std::filesystem::path& assets, const std::string& scene) {
    engine::Log::SetConsoleEnabled(false);
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    data_ =
        std::filesystem::temp_directory_path() /
        ("unread-host-" + std::to_string(tests.random_seed()) + "-" +
         tests.current_test_info()->test_suite_name() + "-" + tests.current_test_info()->name());
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    HostSettings settings;
    settings.assetsDir = assets;
    settings.dataDir = data_;
    std::string error;
    host_ = GameHost::Create(settings, error);
    ASSERT_TRUE(host_) << error;
    harness_ = std::make_unique<Harness>(*host_);
    game::SaveSystem::ResetPaths();  // the save files follow this test's data directory
    ASSERT_TRUE(host_->StartScene(scene));
    harness_->Frames(1);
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
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<Harness> harness_;
};

}  // namespace unread::test
