#include "app/harness/game_host.h"

#include <algorithm>

#include "app/harness/story_check_cache.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/audio/simulated_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "engine/data/yaml_tree_memo.h"
#include "engine/io/data_directory.h"
#include "engine/io/data_directory_lock.h"
#include "engine/io/folder_asset_source.h"
#include "engine/io/packed_asset_source.h"
#include "engine/io/text_file.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/font_library.h"
#include "game/content/content_loader.h"
#include "game/content/dialogue_so.h"
#include "game/content/image_set_so.h"
#include "game/content/message_so.h"
#include "game/content/record_resolver.h"
#include "game/content/tool/story_check.h"
#include "game/flow/scene_names.h"
#include "game/save/save_system.h"

namespace unread {

namespace {

// The game draws with its own faces, so every machine shows the same letters (an italic that is
// really italic included); the system's are only the fallback. The list and its faces are read
// through the assets' source, since on Android they are inside the package.
void UseBundledFonts(const engine::AssetSource& assets) {
  const std::optional<std::filesystem::path> list = assets.Find("fonts/fonts.list");
  if (!list) {
    engine::Log::Warning("The game's own fonts are missing (" +
                         engine::EscapeForLog((assets.Root() / "fonts" / "fonts.list").string()) +
                         "); text is drawn with the system's.");
    return;
  }
  const engine::ReadResult read = assets.Read(*list, engine::kMaxTextFileBytes);
  if (!read.ok) {
    engine::Log::Error("Font list cannot be read: " + engine::EscapeForLog(list->string()) + ": " +
                       read.error);
    return;
  }
  engine::FontLibrary::Shared().LoadFontList(
      read.text, list->string(), [&assets](const std::filesystem::path& face) {
        return assets.Find((std::filesystem::path("fonts") / face).generic_string());
      });
}

// Only the presence of an index is tested here; whether the source can be used is left to the
// caller, which asks for its `Problem()` first.
std::unique_ptr<engine::AssetSource> OpenAssets(const HostSettings& settings) {
  if (settings.assetIndex)
    return std::make_unique<engine::PackedAssetSource>(settings.assetsDir, *settings.assetIndex);
  return std::make_unique<engine::FolderAssetSource>(settings.assetsDir);
}

}  // namespace

GameHost::GameHost(const HostSettings& settings) : settings_(settings) {}

std::unique_ptr<GameHost> GameHost::Create(const HostSettings& settings, std::string& error,
                                           std::vector<std::string>* findings) {
  if (findings) findings->clear();
  std::unique_ptr<engine::AssetSource> assets = OpenAssets(settings);
  if (const std::string problem = assets->Problem(); !problem.empty()) {
    error = settings.assetIndex
                ? "The game's assets cannot be read. " + problem + "."
                : "The game's assets were not found at " + settings.assetsDir.string() + ".";
    return nullptr;
  }
  std::unique_ptr<GameHost> host(new GameHost(settings));
  if (!host->ClaimDataDirectory(error)) return nullptr;

  host->catalogue_ = engine::AssetCatalogue::Index(std::move(assets));
  UseBundledFonts(*host->catalogue_.Source());
  // Packed assets have no modification times to tell a change by: they are checked each time.
  const StoryCheckCache cache =
      settings.assetIndex ? StoryCheckCache()
                          : StoryCheckCache::ForFolder(settings.assetsDir, settings.dataDir);
  host->trees_ = std::make_unique<engine::YamlTreeMemo>();
  if (const std::optional<std::string> kept = cache.LookupTrees()) host->trees_->Decode(*kept);
  engine::YamlTreeMemo::Activate(host->trees_.get());
  game::ContentLoadResult story = game::LoadContent(host->catalogue_);
  host->content_ = story.library;
  host->scenes_ = std::make_unique<GameSceneFiles>(host->catalogue_);
  host->scenes_->Loader().SetContentResolver(game::ResolverFor(story));
  if (!host->CheckStory(story, cache, error, findings)) return nullptr;

  // Headless, or without a sound card, playback still advances exactly with the frames, so
  // voice messages and calls end when they should.
  std::unique_ptr<engine::AudioDevice> device;
  if (!settings.headless) {
    engine::SdlAudioDeviceOpenResult opened = engine::SdlAudioDevice::Open();
    if (opened.device) {
      device = std::move(opened.device);
    } else {
      engine::Log::Warning("No sound: " + opened.error + "; the game plays on silent.");
    }
  }
  if (!device)
    device =
        std::make_unique<engine::SimulatedAudioDevice>(engine::SimulatedAudioDevice::Capture::No);
  host->runtime_ = std::make_unique<GameRuntime>(RuntimeParts{
      .catalogue = host->catalogue_,
      .content = host->content_,
      .registry = host->scenes_->Registry(),
      .scenes = host->scenes_->Source(),
      .preferenceFile = settings.dataDir / std::string(engine::PreferenceStore::kFileName),
      .device = std::move(device),
      .seed = settings.seed,
      .launch = {.fast = settings.fast},
      .coverage = settings.coverage});
  host->saveTrouble_ = std::make_unique<SaveTroubleNotice>(host->Engine());
  game::SaveSystem::SetTroubleListener(
      [notice = host->saveTrouble_.get()](const std::string& message) { notice->Show(message); });
  if (settings.watch) {
    host->live_ = std::make_unique<LiveReload>(
        LiveReload::Parts{host->Engine(), host->scenes_->Registry(), host->catalogue_,
                          host->scenes_->Loader(), host->content_});
  }
  if (settings.headless) {
    // Nobody looks at a browser during a headless run: the page is named in the log instead.
    engine::SetUrlOpenerForTesting([](const std::string& url) {
      engine::Log::Info("Headless run: not opening " + url + " in the browser.");
      return true;
    });
  }
  return host;
}

bool GameHost::ClaimDataDirectory(std::string& error) {
  const std::filesystem::path& dir = settings_.dataDir;
  const std::string shown = engine::EscapeForLog(dir.string());
  if (const engine::IoResult created = engine::CreateDataDirectory(dir); !created.ok) {
    error = "Cannot keep the player's progress in " + shown + ": " + created.error + ".";
    return false;
  }
  engine::DataDirectoryLock::Result locked = engine::DataDirectoryLock::Acquire(dir);
  switch (locked.outcome) {
    case engine::DataDirectoryLock::Outcome::Locked:
      lock_ = std::move(locked.lock);
      break;
    case engine::DataDirectoryLock::Outcome::HeldByAnother:
      // Playing on without saving would lose whatever the player does here; saving would
      // overwrite the other game's progress. So this one does not start, and says why.
      error = "Unread is already running with its saves in " + shown +
              (locked.otherProcess > 0 ? " (process " + std::to_string(locked.otherProcess) + ")"
                                       : std::string()) +
              ". Close it first, or start this one with --data-dir and another folder.";
      return false;
    case engine::DataDirectoryLock::Outcome::CannotLock:
      error = "Cannot keep the player's progress in " + shown + ": " + locked.error + ".";
      return false;
    case engine::DataDirectoryLock::Outcome::NotSupported:
      // Nothing tells whether another game is here, so nothing of theirs may be removed.
      engine::Log::Warning("The data folder " + shown + " cannot be locked (" + locked.error +
                           "); leftover temporary files are not removed.");
      engine::SetAppDataDirectory(dir);
      game::SaveSystem::ResetPaths();
      game::SaveSystem::FinishInterruptedReset();
      return true;
  }
  engine::SetAppDataDirectory(dir);
  game::SaveSystem::ResetPaths();  // the save files follow the folder this game holds
  engine::RemoveStaleTemporaryFiles(dir);
  // Before anything reads the save files: a reset cut short by a kill is completed, so the
  // player never finds some of the progress deleted and some not.
  game::SaveSystem::FinishInterruptedReset();
  return true;
}

GameHost::~GameHost() {
  // Scenes go first: their components hold pointers into the stores, templates and clips.
  game::SaveSystem::SetTroubleListener(nullptr);
  live_.reset();
  saveTrouble_.reset();
  render_.reset();
  runtime_.reset();  // writes the preference store after its scenes are gone
  game::SaveSystem::RetryFailedSaves();
  if (settings_.headless) engine::SetUrlOpenerForTesting(nullptr);
  if (engine::YamlTreeMemo::Active() == trees_.get()) engine::YamlTreeMemo::Activate(nullptr);
}

bool GameHost::CheckStory(const game::ContentLoadResult& story, const StoryCheckCache& cache,
                          std::string& error, std::vector<std::string>* findings) {
  if (const std::optional<std::vector<std::string>> known = cache.Lookup()) {
    for (const std::string& warning : *known) engine::Log::Warning(warning);
    return true;
  }
  const game::ContentCheckReport report =
      game::CheckStory(story, {catalogue_, scenes_->Loader(), game::kScenesLoadedByName});
  std::string refused;
  std::vector<std::string> warnings;
  for (const game::ContentFinding& finding : report.findings) {
    if (finding.RefusesStart()) {
      refused += (refused.empty() ? "" : "\n") + finding.ToString();
      if (findings) findings->push_back(finding.ToString());
    } else if (finding.severity == game::FindingSeverity::Error) {
      warnings.push_back(finding.ToStringWithoutSeverity());
      engine::Log::Warning(warnings.back());
    }
  }
  if (refused.empty()) {
    cache.Store(warnings);
    // Every record, scene and template file has just been read: the next start reads them all
    // from their trees.
    cache.StoreTrees(trees_->Encode());
    return true;
  }
  error = "The story has errors; the game will not start until they are fixed:\n" + refused;
  return false;
}

bool GameHost::StartScene(const std::string& name) {
  std::string error;
  std::unique_ptr<engine::Scene> scene = scenes_->Source().BuildScene(name, error);
  if (!scene) {
    engine::Log::Error(error);
    return false;
  }
  Engine().AddScene(std::move(scene));
  return true;
}

engine::RenderSystem& GameHost::EnableOffscreenRendering() {
  if (!render_) {
    const engine::Vec2 canvas = Ui().CanvasSize();
    render_ = engine::RenderSystem::CreateOffscreen(Engine(), Ui(), static_cast<int>(canvas.x),
                                                    static_cast<int>(canvas.y));
  }
  return *render_;
}

engine::RenderSystem& GameHost::AttachRenderer(SDL_Renderer* renderer, int width, int height) {
  render_.reset();
  render_ = std::make_unique<engine::RenderSystem>(Engine(), Ui(), renderer, width, height);
  return *render_;
}

void GameHost::Step(double delta) {
  StepFrame(delta);
  StepAudio(delta);
}

void GameHost::StepFrame(double delta) {
  // The look first: what a reload changes is drawn by this frame.
  if (live_) live_->Advance(delta);
  Engine().Step(delta);
  if (saveTrouble_) saveTrouble_->Advance(delta, game::SaveSystem::HasFailedSaves());
}

double GameHost::NextFrameDue() const {
  double due = runtime_->Engine().NextFrameDue();
  if (live_) due = std::min(due, live_->NextDue());
  // A frame is needed to take the notice away when its time is up.
  const double notice = saveTrouble_ ? saveTrouble_->SecondsLeft() : 0.0;
  return notice > 0.0 ? std::min(due, notice) : due;
}

void GameHost::Flush() {
  if (runtime_) runtime_->Flush();
  game::SaveSystem::RetryFailedSaves();
}

}  // namespace unread
