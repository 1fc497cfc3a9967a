#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/harness/game_runtime.h"
#include "engine/audio/simulated_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/io/asset_catalogue.h"
#include "engine/render/render_system.h"
#include "game/content/content_library.h"
#include "tests/support/scene_builders.h"
#include "tests/support/test_disk.h"

namespace game::test {

// 0.1 s: 4800 output frames, enough to read a level from.
inline constexpr double kFrame = 0.1;

struct RunOptions {
  std::uint64_t seed = 1;
  // Pictures this start of the game does not ship (a later version that dropped them).
  std::vector<std::string> withoutPictures;
  // The game's own assets and story (assets/ of the source tree) instead of the disk's.
  bool bundledAssets = false;
  // Started with --fast: the chat runs a line a frame.
  bool fast = false;

  RunOptions& WithSeed(std::uint64_t value) {
    seed = value;
    return *this;
  }
  RunOptions& WithBundledAssets() {
    bundledAssets = true;
    return *this;
  }
  RunOptions& Without(std::vector<std::string> pictures) {
    withoutPictures = std::move(pictures);
    return *this;
  }
};

// One start of the game, built as GameHost builds it (the same registry, services, mixer and
// scene loading: GameSceneFiles and GameRuntime), over a Disk that outlives it, with the
// simulated parts a test needs: a clock that moves only when the test steps it, and an audio
// device that captures what it plays. Torn down as the game ends: scenes first, then the
// preference store is written.
//
//   Disk disk;
//   GameRun run(disk);
//   run.AddScene([](engine::Scene& scene) { ... });   // or AddSceneText / StartScene
//   run.Step();                                       // one frame of kFrame
//   run.Tap("Screen/Button");
//   EXPECT_EQ(disk.SaveFile("messageData.json"), ...);
//
// Pages the game asks the system to open are kept in `opened` instead.
class GameRun {
 public:
  explicit GameRun(const Disk& disk, RunOptions options = {});
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  engine::Engine& Engine() const { return runtime_->Engine(); }
  engine::UiSystem& Ui() const { return runtime_->Ui(); }
  engine::AudioSystem& Audio() const { return runtime_->Audio(); }
  engine::SimulatedAudioDevice& Device() const { return *device_; }
  engine::PreferenceStore& Preferences() const { return runtime_->Preferences(); }
  engine::AssetCatalogue& Catalogue() { return catalogue_; }
  // The story: the game's own with bundled assets, else empty.
  const game::ContentLibrary& Content() const { return content_; }
  engine::ComponentRegistry& Registry() { return files_.Registry(); }
  // Reads scene and template files over the run's assets (and owns the templates it read).
  engine::SceneLoader& Loader() { return files_.Loader(); }
  // The scenes later loads find by name.
  SceneBuilders& Scenes() { return scenes_; }

  // ---- Scenes ----
  // A scene made by `build` before it is added (so fields are set before the creation steps
  // run); added now, without a frame.
  engine::Scene& AddScene(const std::function<void(engine::Scene&)>& build,
                          const std::string& name = "PlayScene");
  // Scene text read as a scene file; a test failure naming each error when it does not load.
  engine::Scene* AddSceneText(std::string_view text, const std::string& name = "Test");
  // A scene by name as a load finds it (a builder, a text, or a scene file of the assets);
  // false and a test failure when there is none.
  bool StartScene(const std::string& name);
  // A scene of one node, `node`, holding only a `Component` (none of the references a scene
  // would give it), added and run one frame.
  template <class Component>
  engine::Ref<Component> StartAlone(const std::string& node) {
    engine::Ref<Component> component;
    AddScene([&](engine::Scene& scene) {
      component = scene.CreateNode(node).template AddComponent<Component>();
    });
    Step();
    return component;
  }

  // ---- Time ----
  // `frames` frames of kFrame as the host runs them; returns the last mixed sample (every test
  // clip is one constant level, so this is what the player hears at the end of the frame).
  float Step(int frames = 1);
  // One frame of `delta` seconds.
  void Frame(double delta);
  // Frames of `step` until at least `seconds` have passed.
  void Advance(double seconds, double step);
  double Now() const { return Engine().Clock().Time(); }

  // ---- Input ----
  // The node at `path` (scene roots first); a test failure when there is none.
  engine::SceneNode* Find(const std::string& path);
  // Taps the node's centre, or a point at `fraction` of its width, as a finger would, and runs
  // the frame that handles it.
  void Tap(const std::string& path, float fraction = 0.5f, double frame = kFrame);

  // ---- Assets ----
  const engine::PictureAsset* Picture(std::string_view key) const;
  const engine::ClipAsset* Clip(std::string_view key) const;
  // The mixer's level of `parameter` in decibels.
  float MixerLevel(std::string_view parameter);

  // With UNREAD_SCREENSHOT_DIR set, writes what the canvas looks like there as `name`.png.
  void MaybeScreenshot(const std::string& name);

  std::vector<std::string> opened;  // the pages the system was asked to open

 private:
  engine::AssetCatalogue catalogue_;
  game::ContentLibrary content_;
  unread::GameSceneFiles files_;
  SceneBuilders scenes_;
  engine::SimulatedAudioDevice* device_ = nullptr;
  std::unique_ptr<unread::GameRuntime> runtime_;
  std::unique_ptr<engine::RenderSystem> render_;
};

}  // namespace game::test
