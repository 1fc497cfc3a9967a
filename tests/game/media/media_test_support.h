#pragma once

// The gallery, wallpaper and media widgets as the game runs them: a data directory for the
// save files, an asset catalogue of pictures and constant-level voice clips, and one run of the
// game (preference store, clip cache, audio on a capturing simulated device with the game's
// mixer, engine). A second run over the same disk is a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_cache.h"
#include "engine/audio/simulated_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/data/component_registry.h"
#include "engine/data/registry_field_rewriter.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/data_directory.h"
#include "engine/io/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "game/media/media_components.h"
#include "game/save/save_system.h"
#include "game/services/audio/audio_manager.h"
#include "game/services/audio/game_mixer.h"
#include "game/services/services_components.h"
#include "tests/engine/audio/test_audio.h"
#include "tests/engine/io/temp_dir.h"
#include "tests/game/services/services_test_support.h"

namespace game::media_test {

// Shared with the services tests: scenes made by functions, and a quiet, captured log.
using test::QuietLog;
using test::SceneBuilders;

inline constexpr double kFrame = 0.1;  // 4800 output frames

// The data directory (the save files follow it) and the assets. Pictures are catalogue entries
// only: nothing in these tests draws them.
class Disk {
 public:
  static constexpr float kVoiceALevel = 0.6f;
  static constexpr float kVoiceBLevel = 0.3f;
  // How many pictures lie under "GalleryImages", the subfolder's included.
  static constexpr int kGalleryPictures = 5;

  Disk() {
    engine::SetAppDataDirectory(dir_ / "data");
    std::filesystem::create_directories(dir_ / "data");
    SaveSystem::ResetPaths();
    for (const char* key :
         {"GalleryImages/Office", "GalleryImages/Beach", "GalleryImages/TeamPhoto",
          "GalleryImages/Post4471", "GalleryImages/Wallpapers/Night", "Moderation/Sunset",
          "Moderation/Office", "Profiles/Mia", "Loose"})
      pictures_.push_back(key);
    AddClip("voice/A", 1.0, kVoiceALevel);
    AddClip("voice/B", 1.0, kVoiceBLevel);
    AddClip("voice/Short", 0.25, kVoiceALevel);
    AddClip("sfx/Click", 0.2, 0.5f);
  }
  ~Disk() { SaveSystem::ResetPaths(); }
  Disk(const Disk&) = delete;
  Disk& operator=(const Disk&) = delete;

  // The assets as a build of the game ships them, optionally without some pictures (a later
  // version of the game that dropped them).
  engine::AssetCatalogue Catalogue(const std::vector<std::string>& without = {}) const {
    engine::AssetCatalogue catalogue;
    for (const std::string& key : pictures_) {
      if (std::find(without.begin(), without.end(), key) != without.end()) continue;
      catalogue.Add(engine::AssetKind::Picture, key, dir_ / "assets" / "pictures" / (key + ".png"));
    }
    for (const auto& [key, file] : clips_) catalogue.Add(engine::AssetKind::Clip, key, file);
    return catalogue;
  }

  std::filesystem::path DataFile(std::string_view name) const { return dir_ / "data" / name; }
  std::filesystem::path PreferenceFile() const {
    return DataFile(engine::PreferenceStore::kFileName);
  }
  // The text of a save file; nullopt when there is none.
  std::optional<std::string> SaveFile(std::string_view name) const {
    if (!std::filesystem::exists(DataFile(name))) return std::nullopt;
    return engine::testing::ReadRaw(DataFile(name));
  }
  void WriteSaveFile(std::string_view name, std::string_view text) const {
    engine::testing::WriteRaw(DataFile(name), text);
  }

 private:
  void AddClip(const std::string& key, double seconds, float level) {
    const std::vector<std::byte> wav =
        engine::test::MakeWav(engine::test::WavEncoding::Float32, engine::kOutputRate,
                              {static_cast<double>(level), static_cast<double>(level)},
                              static_cast<int>(std::lround(seconds * engine::kOutputRate)));
    const auto file = dir_ / "assets" / "audio" / (key + ".wav");
    engine::testing::WriteRaw(
        file, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
    clips_[key] = file;
  }

  engine::testing::TempDir dir_;
  std::vector<std::string> pictures_;
  std::map<std::string, std::filesystem::path> clips_;
};

// One start of the game, torn down as the game ends.
class GameRun {
 public:
  explicit GameRun(const Disk& disk, const std::vector<std::string>& withoutPictures = {})
      : catalogue(disk.Catalogue(withoutPictures)),
        preferences(disk.PreferenceFile()),
        audio(std::make_unique<engine::SimulatedAudioDevice>(
            engine::SimulatedAudioDevice::Capture::Yes)),
        device(static_cast<engine::SimulatedAudioDevice&>(audio.Device())),
        engine(std::make_unique<engine::Engine>()) {
    BuildGameMixer(audio.Mixer());
    engine::RegisterUiComponents(registry);
    RegisterServicesComponents(registry);
    RegisterMediaComponents(registry);
    engine::Services& services = engine->GetServices();
    services.Provide(&catalogue);
    services.Provide(&preferences);
    services.Provide(&audio);
    services.Provide(&clips);
    services.Provide<engine::FieldRewriter>(&rewriter);
    engine->SetSceneSource(&scenes);
  }
  ~GameRun() { engine.reset(); }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  engine::Scene& AddScene(const std::function<void(engine::Scene&)>& build) {
    auto scene = std::make_unique<engine::Scene>("PlayScene");
    build(*scene);
    return engine->AddScene(std::move(scene));
  }

  // One frame as the host runs it; returns the last mixed sample. Every test clip is one
  // constant level, so this is what the player hears at the end of the frame.
  float Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine->Step(kFrame);
      audio.Update(kFrame);
    }
    const std::vector<float>& out = device.Captured();
    return out.empty() ? 0.0f : out.back();
  }

  const engine::PictureAsset* Picture(std::string_view key) const {
    const engine::PictureAsset* picture = catalogue.FindPicture(key);
    EXPECT_NE(picture, nullptr) << key;
    return picture;
  }
  const engine::ClipAsset* Clip(std::string_view key) const {
    const engine::ClipAsset* clip = catalogue.FindClip(key);
    EXPECT_NE(clip, nullptr) << key;
    return clip;
  }

  engine::AssetCatalogue catalogue;
  engine::PreferenceStore preferences;
  engine::ClipCache clips;
  engine::AudioSystem audio;
  engine::SimulatedAudioDevice& device;
  SceneBuilders scenes;
  // The fields as scene data declares them, for the managers' hand-over.
  engine::ComponentRegistry registry;
  engine::RegistryFieldRewriter rewriter{registry};
  std::unique_ptr<engine::Engine> engine;
};

// The audio object of a play scene: the manager with its four sources and the settings
// sliders, set up as the designers do.
struct AudioRig {
  engine::Ref<AudioManager> manager;
  engine::Ref<engine::AudioSource> dialogue;
  engine::Ref<engine::Slider> effectsSlider, dialogueSlider;
};

inline AudioRig AddAudioRig(engine::Scene& scene, const GameRun& run) {
  AudioRig rig;
  engine::SceneNode& node = scene.CreateNode("Audio");
  AudioManager& manager = node.AddComponent<AudioManager>();
  rig.manager = manager;
  auto source = [&node](const char* name) {
    return engine::Ref<engine::AudioSource>(
        node.CreateChild(name).AddComponent<engine::AudioSource>());
  };
  manager.clickSound = run.Clip("sfx/Click");
  manager.messageSound = run.Clip("sfx/Click");
  manager.buttonAudioSource = source("ButtonSource");
  manager.messageAudioSource = source("MessageSource");
  manager.musicAudioSource = source("MusicSource");
  rig.dialogue = source("DialogueSource");
  manager.dialogueAudioSource = rig.dialogue;
  engine::SceneNode& settings = scene.CreateNode("Settings");
  manager.musicSlider = settings.CreateChild("Music").AddComponent<engine::Slider>();
  rig.effectsSlider = settings.CreateChild("Effects").AddComponent<engine::Slider>();
  rig.dialogueSlider = settings.CreateChild("Dialogue").AddComponent<engine::Slider>();
  manager.soundEffectsSlider = rig.effectsSlider;
  manager.dialogueSlider = rig.dialogueSlider;
  return rig;
}

// A node tree made by a function, as a template file would make it.
class CodeTemplate : public engine::Template {
 public:
  CodeTemplate(std::string name, std::function<void(engine::SceneNode&)> build)
      : name_(std::move(name)), build_(std::move(build)) {}
  const std::string& Name() const override { return name_; }
  std::unique_ptr<engine::SceneNode> Build() const override {
    auto root = std::make_unique<engine::SceneNode>(name_);
    build_(*root);
    return root;
  }

 private:
  std::string name_;
  std::function<void(engine::SceneNode&)> build_;
};

}  // namespace game::media_test
