/*
 * Starts a game runtime over a disk's assets or the bundled ones and drives it frame by frame. The
 * constructor picks the catalogue, loads the story if the bundled assets are used, and hands both
 * to the runtime with a capturing audio device. The scene, input and sound helpers then work on
 * that runtime, and the ones that pass time all end in its Step.
 */
#include "tests/support/game_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/url_opener.h"
#include "game/content/content_loader.h"
#include "game/content/record_resolver.h"

namespace game::test {

namespace {

// Bundled assets win over `withoutPictures`, which is then ignored.
engine::AssetCatalogue CatalogueFor(const Disk& disk, const RunOptions& options) {
  if (options.bundledAssets)
    return engine::AssetCatalogue::Scan(std::filesystem::path(UNREAD_SOURCE_DIR) / "assets");
  return disk.Catalogue(options.withoutPictures);
}

}  // namespace

// Members are initialised in the order the class declares them: the catalogue, then the files that
// read it, then the scenes that use the files' loader and source. Keep that order in the class.
GameRun::GameRun(const Disk& disk, RunOptions options)
    : catalogue_(CatalogueFor(disk, options)),
      files_(catalogue_),
      scenes_(files_.Loader(), files_.Source()) {
  if (options.bundledAssets) {
    game::ContentLoadResult story = game::LoadContent(catalogue_);
    // A failed load is reported but does not stop the run, which goes on with the library it got.
    EXPECT_TRUE(story.Ok()) << story.ErrorText();
    content_ = story.library;
    files_.Loader().SetContentResolver(game::ResolverFor(story));
  }
  auto device =
      std::make_unique<engine::SimulatedAudioDevice>(engine::SimulatedAudioDevice::Capture::Yes);
  // Kept before the move below gives the device to the runtime; the pointer is good only while the
  // runtime lives.
  device_ = device.get();
  runtime_ = std::make_unique<unread::GameRuntime>(
      unread::RuntimeParts{.catalogue = catalogue_,
                           .content = content_,
                           .registry = files_.Registry(),
                           .scenes = scenes_,
                           .preferenceFile = disk.PreferenceFile(),
                           .device = std::move(device),
                           .seed = options.seed,
                           .launch = {.fast = options.fast},
                           .coverage = nullptr});
  // The opener is set for the whole process and captures this run, so the destructor has to take
  // it out again.
  engine::SetUrlOpenerForTesting([this](const std::string& url) {
    opened.push_back(url);
    return true;
  });
}

GameRun::~GameRun() {
  // The renderer was made from the runtime's engine and interface, so it goes first. The opener
  // goes last, so a page requested during shutdown still lands in `opened`.
  render_.reset();
  runtime_.reset();
  engine::SetUrlOpenerForTesting(nullptr);
}

engine::Scene& GameRun::AddScene(const std::function<void(engine::Scene&)>& build,
                                 const std::string& name) {
  auto scene = std::make_unique<engine::Scene>(name);
  build(*scene);
  return Engine().AddScene(std::move(scene));
}

engine::Scene* GameRun::AddSceneText(std::string_view text, const std::string& name) {
  std::string error;
  std::unique_ptr<engine::Scene> scene = scenes_.FromText(text, name, error);
  if (!scene) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  return &Engine().AddScene(std::move(scene));
}

bool GameRun::StartScene(const std::string& name) {
  std::string error;
  std::unique_ptr<engine::Scene> scene = scenes_.BuildScene(name, error);
  if (!scene) {
    ADD_FAILURE() << error;
    return false;
  }
  Engine().AddScene(std::move(scene));
  return true;
}

float GameRun::Step(int frames) {
  for (int i = 0; i < frames; ++i) runtime_->Step(kFrame);
  const std::vector<float>& out = device_->Captured();
  // The last sample of everything captured so far, or silence if there is none; Step(0) reads it
  // without running a frame.
  return out.empty() ? 0.0f : out.back();
}

void GameRun::Frame(double delta) {
  runtime_->Step(delta);
}

void GameRun::Advance(double seconds, double step) {
  // Rounds up to whole frames: 0.25 s at 0.1 s is 2.5, so 3 frames. The small subtraction stops a
  // quotient a rounding error above 3 from costing a fourth frame. `step` must be positive.
  const int frames = static_cast<int>(std::ceil(seconds / step - 1e-9));
  for (int i = 0; i < frames; ++i) Frame(step);
}

engine::SceneNode* GameRun::Find(const std::string& path) {
  engine::SceneNode* node = Engine().FindNode(path);
  EXPECT_NE(node, nullptr) << path;
  return node;
}

void GameRun::Tap(const std::string& path, float fraction, double frame) {
  // Brings the layout up to date first, so the rectangle read below reflects changes made since
  // the last frame.
  Ui().LayoutNow();
  engine::SceneNode* node = Find(path);
  if (node == nullptr) return;
  const engine::Rect rect = node->Rect().rect;
  // With x 100, width 200 and a fraction of 0.25 the tap lands at x 150, halfway down the node.
  Ui().Input().Tap({rect.x + fraction * rect.width, rect.y + rect.height / 2.0f});
  Frame(frame);
}

const engine::PictureAsset* GameRun::Picture(std::string_view key) const {
  const engine::PictureAsset* picture = catalogue_.FindPicture(key);
  EXPECT_NE(picture, nullptr) << key;
  return picture;
}

const engine::ClipAsset* GameRun::Clip(std::string_view key) const {
  const engine::ClipAsset* clip = catalogue_.FindClip(key);
  EXPECT_NE(clip, nullptr) << key;
  return clip;
}

float GameRun::MixerLevel(std::string_view parameter) {
  float level = 0.0f;
  EXPECT_TRUE(Audio().Mixer().GetFloat(parameter, level)) << parameter;
  return level;
}

void GameRun::MaybeScreenshot(const std::string& name) {
  const char* dir = std::getenv("UNREAD_SCREENSHOT_DIR");
  // Returns before any frame runs; with the variable set, each shot advances the game by an extra
  // 1/60 s.
  if (dir == nullptr) return;
  // Created at the first shot and reused, so later shots keep the canvas size of that moment.
  if (!render_) {
    const engine::Vec2 canvas = Ui().CanvasSize();
    render_ = engine::RenderSystem::CreateOffscreen(Engine(), Ui(), static_cast<int>(canvas.x),
                                                    static_cast<int>(canvas.y));
  }
  ASSERT_NE(render_, nullptr);
  Frame(1.0 / 60.0);
  EXPECT_TRUE(render_->Screenshot(std::filesystem::path(dir) / (name + ".png")));
}

}  // namespace game::test
