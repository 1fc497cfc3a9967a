#pragma once

// One run of the game as the host builds it (preference store, clip cache, audio system on a
// capturing simulated device with the game's mixer, engine), over files that outlive the run,
// so that a second run over the same disk is a restart.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_cache.h"
#include "engine/audio/simulated_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/registry_field_rewriter.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/preference_store.h"
#include "engine/ui/ui_components.h"
#include "game/services/audio/game_mixer.h"
#include "game/services/services_components.h"
#include "tests/engine/audio/test_audio.h"
#include "tests/engine/io/temp_dir.h"

namespace game::test {

inline constexpr double kFrame = 0.1;  // 4800 output frames: enough to read a level from

// The data directory and the assets: a few constant-level clips, so that any mixed sample
// tells the gain it went through.
class Disk {
 public:
  static constexpr float kClickLevel = 0.5f;
  static constexpr float kMessageLevel = 0.2f;
  static constexpr float kMusicLevel = 0.8f;
  static constexpr float kVoiceLevel = 0.6f;

  Disk() {
    click = AddClip("sfx/Click", 0.3, kClickLevel);
    message = AddClip("sfx/Message", 0.5, kMessageLevel);
    music = AddClip("music/Theme", 0.5, kMusicLevel);
    voice = AddClip("voice/Hello", 0.5, kVoiceLevel);
  }

  std::filesystem::path PreferenceFile() const {
    return dir_ / std::string(engine::PreferenceStore::kFileName);
  }
  // What a fresh start would read: only what has been flushed.
  std::unique_ptr<engine::PreferenceStore> ReadPreferences() const {
    return std::make_unique<engine::PreferenceStore>(PreferenceFile());
  }

  engine::AssetCatalogue catalogue;
  const engine::ClipAsset* click = nullptr;
  const engine::ClipAsset* message = nullptr;
  const engine::ClipAsset* music = nullptr;
  const engine::ClipAsset* voice = nullptr;

 private:
  const engine::ClipAsset* AddClip(const std::string& key, double seconds, float level) {
    const std::vector<std::byte> wav =
        engine::test::MakeWav(engine::test::WavEncoding::Float32, engine::kOutputRate,
                              {static_cast<double>(level), static_cast<double>(level)},
                              static_cast<int>(std::lround(seconds * engine::kOutputRate)));
    const auto file = dir_ / "audio" / (key + ".wav");
    engine::testing::WriteRaw(
        file, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
    catalogue.Add(engine::AssetKind::Clip, key, file);
    return catalogue.FindClip(key);
  }

  engine::testing::TempDir dir_;
};

// Scenes by name, each made by a function, for LoadSceneAsync.
class SceneBuilders : public engine::SceneSource {
 public:
  std::map<std::string, std::function<void(engine::Scene&)>, std::less<>> builders;

  std::unique_ptr<engine::Scene> BuildScene(std::string_view name, std::string& error) override {
    const auto found = builders.find(name);
    if (found == builders.end()) {
      error = "Scene '" + std::string(name) + "' does not exist.";
      return nullptr;
    }
    auto scene = std::make_unique<engine::Scene>(std::string(name));
    found->second(*scene);
    return scene;
  }
};

class GameRun {
 public:
  explicit GameRun(Disk& disk)
      : preferences(disk.PreferenceFile()),
        audio(std::make_unique<engine::SimulatedAudioDevice>(
            engine::SimulatedAudioDevice::Capture::Yes)),
        device(static_cast<engine::SimulatedAudioDevice&>(audio.Device())),
        engine(std::make_unique<engine::Engine>()) {
    BuildGameMixer(audio.Mixer());
    engine::RegisterUiComponents(registry);
    RegisterServicesComponents(registry);
    engine::Services& services = engine->GetServices();
    services.Provide(&preferences);
    services.Provide(&disk.catalogue);
    services.Provide(&audio);
    services.Provide(&clips);
    services.Provide<engine::FieldRewriter>(&rewriter);
    engine->SetSceneSource(&scenes);
  }
  // As the game ends: scenes first, then the store is written.
  ~GameRun() {
    engine.reset();
    preferences.Flush();
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  engine::Scene& AddScene(const std::function<void(engine::Scene&)>& build) {
    auto scene = std::make_unique<engine::Scene>("Test");
    build(*scene);
    return engine->AddScene(std::move(scene));
  }

  // One frame as the host runs it; returns the last mixed sample (every test clip is a constant
  // level, so this is what the player hears at the end of the frame).
  float Step() {
    engine->Step(kFrame);
    audio.Update(kFrame);
    const std::vector<float>& out = device.Captured();
    return out.empty() ? 0.0f : out.back();
  }

  float MixerLevel(std::string_view parameter) {
    float level = 0.0f;
    EXPECT_TRUE(audio.Mixer().GetFloat(parameter, level)) << parameter;
    return level;
  }

  engine::PreferenceStore preferences;
  engine::ClipCache clips;
  engine::AudioSystem audio;
  engine::SimulatedAudioDevice& device;
  SceneBuilders scenes;
  // The services' fields as scene data declares them, for the managers' hand-over.
  engine::ComponentRegistry registry;
  engine::RegistryFieldRewriter rewriter{registry};
  std::unique_ptr<engine::Engine> engine;
};

// Keeps the console quiet and the log readable for one test.
class QuietLog {
 public:
  QuietLog() { engine::Log::SetConsoleEnabled(false); }
  ~QuietLog() { engine::Log::SetConsoleEnabled(true); }
  engine::LogCapture capture;
};

}  // namespace game::test
