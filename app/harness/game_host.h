#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/harness/game_runtime.h"
#include "app/harness/live_reload.h"
#include "app/harness/save_trouble_notice.h"
#include "app/harness/story_check_cache.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/data/component_registry.h"
#include "engine/data/yaml_tree_memo.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/data_directory_lock.h"
#include "engine/io/preference_store.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "game/content/content_library.h"
#include "game/content/content_loader.h"
#include "game/content/story_coverage.h"

namespace unread {

struct HostSettings {
  std::filesystem::path assetsDir;
  // Read the assets as the Android package holds them: the files this index lists, under
  // `assetsDir`, through SDL's file access. Without it `assetsDir` is a folder to scan.
  std::optional<std::filesystem::path> assetIndex;
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  // No audio device: playback runs on the simulated device, which advances with the frames.
  bool headless = true;
  bool fast = false;
  // Where what is played is counted (provided to the components as a service), or null. Owned
  // by the program, so that it outlives a restart of the game.
  game::StoryCoverage* coverage = nullptr;
  // Reads changed content, scene and template files again while the game runs (LiveReload).
  bool watch = false;
};

// Everything one running game is made of, in the order it must be built and torn down: the
// assets and the story, the player's stores, the component registry and scene files, the
// engine with its interface and audio systems. The windowed program and the headless runner
// (and tests) drive the same host; only presenting a frame differs.
class GameHost {
 public:
  // Null, with `error` saying why, when the assets are missing, the data folder cannot hold
  // the player's progress or another game is playing on it, or the story is broken: the game
  // refuses to start rather than play a broken story or lose what the player does. It checks
  // the story as `unread-content check` does, naming each file and line the same way; what the
  // game copes with (a conversation that can never be shown, say) is logged as a warning.
  // `findings`, when given, gets each finding that refuses the start on a line of its own, as
  // the check words it (empty when the start failed for another reason).
  static std::unique_ptr<GameHost> Create(const HostSettings& settings, std::string& error,
                                          std::vector<std::string>* findings = nullptr);

  // Every component type that scene files may name (RegisterGameComponents).
  static void RegisterComponents(engine::ComponentRegistry& registry) {
    RegisterGameComponents(registry);
  }
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  engine::Engine& Engine() { return runtime_->Engine(); }
  engine::UiSystem& Ui() { return runtime_->Ui(); }
  engine::AudioSystem& Audio() { return runtime_->Audio(); }
  engine::PreferenceStore& Preferences() { return runtime_->Preferences(); }
  // Null until a frame is to be drawn: headless runs draw only for screenshots.
  engine::RenderSystem* Render() { return render_.get(); }
  // Draws every later frame offscreen at the canvas's own size (for screenshots headless).
  engine::RenderSystem& EnableOffscreenRendering();
  // Draws every later frame with a window's renderer.
  engine::RenderSystem& AttachRenderer(SDL_Renderer* renderer, int width, int height);
  // Stops drawing with it: before the window goes, since its renderer owns the textures.
  void DetachRenderer() { render_.reset(); }
  engine::ComponentRegistry& Registry() { return scenes_->Registry(); }
  const engine::AssetCatalogue& Catalogue() const { return catalogue_; }
  const game::ContentLibrary& Content() const { return content_; }
  const HostSettings& Settings() const { return settings_; }
  // Null unless the settings ask to watch the files.
  LiveReload* Live() { return live_.get(); }
  // What tells the player that saving keeps failing.
  const SaveTroubleNotice& SaveTrouble() const { return *saveTrouble_; }

  // Loads a scene now, before the first frame (start-up): false and an error line if it does
  // not exist or does not load.
  bool StartScene(const std::string& name);
  // One frame: the game's frame, then the audio device's share of it.
  void Step(double delta);
  // The two halves apart, for a loop that sleeps between frames but keeps the sound fed. The
  // game's frame is the live reload's look at the files (with --watch), then the engine's
  // frame, which draws what the reload changed.
  void StepFrame(double delta);
  void StepAudio(double seconds) { runtime_->Audio().Update(seconds); }
  // Unscaled seconds until the game needs its next frame (Engine::NextFrameDue, the live
  // reload's next look, the notices' time on show), and until the sound needs looking after.
  double NextFrameDue() const;
  double NextAudioDue() const { return runtime_->Audio().NextUpdateDue(); }
  // Writes the preference store and tries again the saves that failed (going to the
  // background). Quitting is destroying the host, which does it once more after the scenes are
  // gone; callers do not flush at the end.
  void Flush();

 private:
  explicit GameHost(const HostSettings& settings);
  // Makes the data folder, locks it for this game and removes what interrupted writes left.
  bool ClaimDataDirectory(std::string& error);
  // Checks the story; false, with `error` listing what refuses the start.
  bool CheckStory(const game::ContentLoadResult& story, const StoryCheckCache& cache,
                  std::string& error, std::vector<std::string>* findings);

  HostSettings settings_;
  // First in, last out: held until the final preference write is done.
  std::unique_ptr<engine::DataDirectoryLock> lock_;
  // Trees of the story's YAML files kept by the last check; read while this host is alive.
  std::unique_ptr<engine::YamlTreeMemo> trees_;
  engine::AssetCatalogue catalogue_;
  game::ContentLibrary content_;
  std::unique_ptr<GameSceneFiles> scenes_;
  std::unique_ptr<GameRuntime> runtime_;
  std::unique_ptr<engine::RenderSystem> render_;
  std::unique_ptr<LiveReload> live_;                // before the engine it draws in goes
  std::unique_ptr<SaveTroubleNotice> saveTrouble_;  // likewise
};

}  // namespace unread
