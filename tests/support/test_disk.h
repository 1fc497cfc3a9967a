#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/asset_catalogue.h"
#include "engine/io/preference_store.h"
#include "tests/engine/io/temp_dir.h"

namespace game::test {

// What outlives one run of the game: the data folder (the preference store and the save files,
// which follow it) and the assets a run reads. A second run over the same disk is a restart.
//
// The assets are small and known: pictures are catalogue entries only (nothing in these tests
// draws them), and every clip is one constant level, so any mixed sample tells the gain it
// went through. A test adds its own before the run that reads them starts.
class Disk {
 public:
  static constexpr float kClickLevel = 0.5f;
  static constexpr float kMessageLevel = 0.2f;
  static constexpr float kMusicLevel = 0.8f;
  static constexpr float kVoiceLevel = 0.6f;  // "voice/Hello"
  static constexpr float kVoiceALevel = 0.6f;
  static constexpr float kVoiceBLevel = 0.3f;
  // How many pictures lie under "GalleryImages", the subfolder's included.
  static constexpr int kGalleryPictures = 5;

  Disk();
  ~Disk();
  Disk(const Disk&) = delete;
  Disk& operator=(const Disk&) = delete;

  // A picture or a clip of `seconds` at a constant `level`, for the runs started after it.
  void AddPicture(const std::string& key);
  void AddClip(const std::string& key, double seconds, float level);

  // The assets as a build of the game ships them, optionally without some pictures (a later
  // version of the game that dropped them).
  engine::AssetCatalogue Catalogue(const std::vector<std::string>& without = {}) const;

  std::filesystem::path DataDir() const { return dir_ / "data"; }
  std::filesystem::path DataFile(std::string_view name) const { return DataDir() / name; }
  std::filesystem::path PreferenceFile() const {
    return DataFile(engine::PreferenceStore::kFileName);
  }
  // What a fresh start would read: only what has been flushed.
  std::unique_ptr<engine::PreferenceStore> ReadPreferences() const {
    return std::make_unique<engine::PreferenceStore>(PreferenceFile());
  }
  // The text of a save file; nullopt when there is none.
  std::optional<std::string> SaveFile(std::string_view name) const;
  void WriteSaveFile(std::string_view name, std::string_view text) const;

 private:
  engine::testing::TempDir dir_;
  std::vector<std::string> pictures_;
  std::map<std::string, std::filesystem::path> clips_;
};

}  // namespace game::test
