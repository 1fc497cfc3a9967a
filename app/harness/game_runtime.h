#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_cache.h"
#include "engine/core/engine.h"
#include "engine/data/component_registry.h"
#include "engine/data/registry_field_rewriter.h"
#include "engine/data/scene_file_source.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/preference_store.h"
#include "engine/ui/ui_system.h"
#include "game/content/content_library.h"
#include "game/content/story_coverage.h"
#include "game/save/save_data_owners.h"
#include "game/services/options/launch_options.h"

// The two halves of a running game that every start builds the same way, whatever it plays
// from: GameHost builds them over the assets and the story it has checked, the tests' rig
// (tests/support/) over assets made for one test. Keeping one assembly means a test runs the
// registry, services and mixer the player's game runs.

namespace unread {

// Every component type that scene files may name, as the game registers them. The content
// tool checks scenes with the same registry.
void RegisterGameComponents(engine::ComponentRegistry& registry);

// How scene files are read: the registry of every component type, the loader over the assets,
// and the engine's scenes by name from those files. Made before the story is checked, since
// the check reads the scenes with this loader.
class GameSceneFiles {
 public:
  explicit GameSceneFiles(const engine::AssetCatalogue& catalogue);
  GameSceneFiles(const GameSceneFiles&) = delete;
  GameSceneFiles& operator=(const GameSceneFiles&) = delete;

  engine::ComponentRegistry& Registry() { return registry_; }
  engine::SceneLoader& Loader() { return *loader_; }
  engine::SceneFileSource& Source() { return *source_; }

 private:
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::SceneLoader> loader_;
  std::unique_ptr<engine::SceneFileSource> source_;
};

// What a runtime is built over; everything referenced outlives it.
struct RuntimeParts {
  engine::AssetCatalogue& catalogue;
  game::ContentLibrary& content;
  // The fields the single instances hand over are the ones scene data declares here.
  const engine::ComponentRegistry& registry;
  engine::SceneSource& scenes;
  std::filesystem::path preferenceFile;
  std::unique_ptr<engine::AudioDevice> device;
  std::uint64_t seed = 1;
  game::LaunchOptions launch;
  // Where what is played is counted, or null.
  game::StoryCoverage* coverage = nullptr;
};

// The player's preference store, the clip cache, the audio system with the game's mixer, the
// engine with its interface, and the services the components ask the engine for. Torn down as
// the game ends: the scenes first (their components hold pointers into the store and the
// clips), then the store is written once more.
class GameRuntime {
 public:
  explicit GameRuntime(RuntimeParts parts);
  ~GameRuntime();
  GameRuntime(const GameRuntime&) = delete;
  GameRuntime& operator=(const GameRuntime&) = delete;

  engine::Engine& Engine() { return *engine_; }
  engine::UiSystem& Ui() { return *ui_; }
  engine::AudioSystem& Audio() { return audio_; }
  engine::PreferenceStore& Preferences() { return preferences_; }
  // One frame: the engine's frame, then the audio device's share of it.
  void Step(double delta);
  // Writes the preference store.
  void Flush() { preferences_.Flush(); }

 private:
  game::LaunchOptions launch_;
  game::SaveDataOwners saveDataOwners_;  // this engine's, for the reset
  engine::PreferenceStore preferences_;
  engine::RegistryFieldRewriter rewriter_;
  engine::ClipCache clips_;
  engine::AudioSystem audio_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::UiSystem> ui_;
};

}  // namespace unread
