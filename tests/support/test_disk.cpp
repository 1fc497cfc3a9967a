/*
 * Sets up the data folder and the assets that a test run works with. Pictures are kept as a list
 * of keys, while clips are written as real WAV files; Catalogue turns both into entries with file
 * paths. The engine's data directory and the save paths are shared state, so constructing a Disk
 * redirects them to its own folder.
 */
#include "tests/support/test_disk.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/audio/audio_clip.h"
#include "engine/io/data_directory.h"
#include "game/save/save_system.h"
#include "tests/engine/audio/test_audio.h"

namespace game::test {

Disk::Disk() {
  std::filesystem::create_directories(DataDir());
  // Must come before ResetPaths, so that the save paths are worked out from this folder.
  engine::SetAppDataDirectory(DataDir());
  SaveSystem::ResetPaths();  // the save files follow this disk's data folder
  for (const char* key :
       {"GalleryImages/Office", "GalleryImages/Beach", "GalleryImages/TeamPhoto",
        "GalleryImages/Post4471", "GalleryImages/Wallpapers/Night", "Moderation/Sunset",
        "Moderation/Office", "Profiles/Mia", "Profiles/Face0", "Profiles/Face1", "Profiles/Face2",
        "Profiles/Face3", "Profiles/Face4", "Badges/Beta", "Loose"})
    AddPicture(key);
  AddClip("sfx/Click", 0.3, kClickLevel);
  AddClip("sfx/Message", 0.5, kMessageLevel);
  AddClip("music/Theme", 0.5, kMusicLevel);
  AddClip("voice/Hello", 0.5, kVoiceLevel);
  AddClip("voice/A", 1.0, kVoiceALevel);
  AddClip("voice/B", 1.0, kVoiceBLevel);
  AddClip("voice/Short", 0.25, kVoiceALevel);
}

Disk::~Disk() {
  // Drops the paths into this disk's folder, so that later code does not go on using them.
  SaveSystem::ResetPaths();
}

// Records the key once and writes no file; a repeated key is ignored.
void Disk::AddPicture(const std::string& key) {
  if (std::find(pictures_.begin(), pictures_.end(), key) == pictures_.end())
    pictures_.push_back(key);
}

void Disk::AddClip(const std::string& key, double seconds, float level) {
  // The length is rounded to whole frames: 0.25 s becomes a quarter of kOutputRate.
  const std::vector<std::byte> wav =
      engine::test::MakeWav(engine::test::WavEncoding::Float32, engine::kOutputRate,
                            {static_cast<double>(level), static_cast<double>(level)},
                            static_cast<int>(std::lround(seconds * engine::kOutputRate)));
  const auto file = dir_ / "assets" / "audio" / (key + ".wav");
  engine::testing::WriteRaw(
      file, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
  clips_[key] = file;
}

engine::AssetCatalogue Disk::Catalogue(const std::vector<std::string>& without) const {
  engine::AssetCatalogue catalogue;
  for (const std::string& key : pictures_) {
    // `without` leaves out pictures only; the clips are added whatever it lists.
    if (std::find(without.begin(), without.end(), key) != without.end()) continue;
    catalogue.Add(engine::AssetKind::Picture, key, dir_ / "assets" / "pictures" / (key + ".png"));
  }
  for (const auto& [key, file] : clips_) catalogue.Add(engine::AssetKind::Clip, key, file);
  return catalogue;
}

// A missing file gives nullopt, which keeps it distinct from a file that exists but is empty.
std::optional<std::string> Disk::SaveFile(std::string_view name) const {
  if (!std::filesystem::exists(DataFile(name))) return std::nullopt;
  return engine::testing::ReadRaw(DataFile(name));
}

void Disk::WriteSaveFile(std::string_view name, std::string_view text) const {
  engine::testing::WriteRaw(DataFile(name), text);
}

}  // namespace game::test
