#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/harness/harness.h"
#include "engine/core/log.h"

namespace unread::testing {

// One game over an assets folder, on a fresh data folder of its own, driven through the
// harness's verbs; the console stays quiet while it runs.
class HostFixture : public ::testing::Test {
 protected:
  // Builds the host and shows the first frame of `scene`.
  void Start(const std::filesystem::path& assets, const std::string& scene) {
    engine::Log::SetConsoleEnabled(false);
    const auto* test = ::testing::UnitTest::GetInstance();
    data_ =
        std::filesystem::temp_directory_path() /
        ("unread-harness-" + std::to_string(test->random_seed()) + "-" +
         test->current_test_info()->test_suite_name() + "-" + test->current_test_info()->name());
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    HostSettings settings;
    settings.assetsDir = assets;
    settings.dataDir = data_;
    std::string error;
    host_ = GameHost::Create(settings, error);
    ASSERT_TRUE(host_) << error;
    harness_ = std::make_unique<Harness>(*host_);
    ASSERT_TRUE(host_->StartScene(scene));
    harness_->Frames(1);
  }
  void TearDown() override {
    harness_.reset();
    host_.reset();
    if (!data_.empty()) std::filesystem::remove_all(data_);
    engine::Log::SetConsoleEnabled(true);
  }

  std::filesystem::path data_;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<Harness> harness_;
};

}  // namespace unread::testing
