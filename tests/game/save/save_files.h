#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/data_directory.h"
#include "game/save/save_system.h"
#include "tests/engine/io/temp_dir.h"

namespace game::testing {

// The file helpers the save tests read and write the data folder with.
using engine::testing::Listing;
using engine::testing::ReadRaw;
using engine::testing::WriteRaw;

// One of the three save files seen from outside: its name and log prefixes, a sample record
// to save with its exact text, and a load that tells whether it gave a new record.
struct SaveFile {
  std::string name;
  std::string savePrefix;
  std::string loadPrefix;
  std::function<void()> saveSample;
  std::string sampleText;
  std::function<bool()> loadsNewRecord;
};

inline std::vector<SaveFile> AllSaveFiles() {
  return {
      {"messageData.json", "Failed to save data: ", "Failed to load data: ",
       [] {
         SaveSystem::Save({{"Welcome"}, {}});
       },
       R"({"completedMessages":["Welcome"],"pendingMessages":[]})",
       [] { return SaveSystem::Load() == MessageCompletionData{}; }},
      {"galleryData.json", "Failed to save gallery data: ", "Failed to load gallery data: ",
       [] {
         SaveSystem::SaveGalleryData({{"Beach"}, 0});
       },
       R"({"collectedImageNames":["Beach"],"newImageCount":0})",
       [] { return SaveSystem::LoadGalleryData() == GalleryData{}; }},
      {"backgroundData.json", "Failed to save background data: ",
       "Failed to load background data: ", [] { SaveSystem::SaveBackgroundData({"Beach"}); },
       R"({"backgroundImageName":"Beach"})",
       [] { return SaveSystem::LoadBackgroundData() == BackgroundData{}; }},
  };
}

// Each test gets a fresh, empty data directory, and the file store's paths follow it.
class SaveSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    UseDataDirectory(dir_.Path());
  }
  void TearDown() override {
    SaveSystem::ResetPaths();
    engine::Log::SetConsoleEnabled(true);
  }

  static void UseDataDirectory(const std::filesystem::path& path) {
    engine::SetAppDataDirectory(path);
    SaveSystem::ResetPaths();
  }

  const engine::testing::TempDir& Dir() const { return dir_; }

  // A reset over a folder that holds `present` (each "{}") logs exactly `lines`, in order, all
  // of them information (a missing file is no error), and leaves the folder empty.
  struct ResetCase {
    std::vector<std::string> present;
    std::vector<std::string> lines;
  };
  void ExpectResets(const std::vector<ResetCase>& cases) const {
    for (const ResetCase& c : cases) {
      SCOPED_TRACE(::testing::PrintToString(c.present));
      for (const std::string& name : c.present) WriteRaw(Dir() / name, "{}");
      engine::LogCapture capture;
      SaveSystem::DeleteAllSaveData();
      EXPECT_EQ(capture.Texts(), c.lines);
      EXPECT_EQ(capture.Texts(engine::LogLevel::Info), c.lines);
      EXPECT_TRUE(Listing(Dir().Path()).empty());
    }
  }

 private:
  engine::testing::TempDir dir_;
};

}  // namespace game::testing
