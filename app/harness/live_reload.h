#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/harness/reload_notice.h"
#include "engine/core/engine.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/settled_file_watcher.h"
#include "game/content/content_library.h"
#include "game/content/content_loader.h"

namespace unread {

// unread --watch: while the game runs, a changed content record, scene or template is read
// again and played from then on, so a designer sees an edit without restarting.
//
// The files are looked at every kLookEverySeconds of unscaled time, and a change is read once
// it has settled: a look that finds nothing changed since the look that saw the change, so a
// file an editor is still writing is never taken half-written. Everything is read again at
// once and taken only when all of it reads without errors and the start-up check finds
// nothing it would refuse the start on (a missing character, a negative line target, a call
// without caller or clip, a gallery picture the gallery cannot find again); otherwise the
// errors are logged and shown on the screen (ReloadNotice) with file and line, and the game
// plays on with the last version that read well, until the next save fixes them. A reload never
// writes or forgets anything of the player's: saves and preferences stay as they are.
//   - Content: the game's single instances take the new records (game/messaging's
//     AdoptReloadedStory): a changed conversation open in the chat starts again at its first
//     line. Later scene loads get the new records.
//   - Templates: copies made from now on are of the new file.
//   - Scenes: the scene on show is loaded again, the managers kept across loads staying.
// New files under the assets become known to the game; pictures and clips only when added.
class LiveReload {
 public:
  static constexpr double kLookEverySeconds = 0.1;
  // From a save to the reload on screen, at most (the look that sees it, the one that finds it
  // settled), when nothing else is written meanwhile.
  static constexpr double kSettledWithinSeconds = 2 * kLookEverySeconds;

  // What the game host lends it: the parts a reload replaces or reads again. During a reload
  // the scene loader finds content records among the new ones, tried before they are taken,
  // and afterwards among `content` again.
  struct Parts {
    engine::Engine& engine;
    const engine::ComponentRegistry& registry;
    engine::AssetCatalogue& catalogue;
    engine::SceneLoader& loader;
    game::ContentLibrary& content;
  };

  explicit LiveReload(Parts parts);

  // The story's files below the assets folder `root`: what a change of is a reload.
  static std::vector<std::filesystem::path> WatchedFolders(const std::filesystem::path& root);
  static std::vector<std::string> WatchedExtensions();

  // Every frame, with its unscaled time.
  void Advance(double seconds);
  // Looks at the files now: notes what changed, and reloads what changed before this look and
  // has settled since.
  void LookNow();
  // Unscaled seconds until it needs a frame: the next look, or the end of the reloaded line.
  double NextDue() const;

  const ReloadNotice& Notice() const { return notice_; }

 private:
  struct Outcome {
    bool ok = false;
    std::vector<std::string> problems;  // "file:line: message", each
  };

  void Reload(const std::vector<engine::FileWatcher::Change>& changes);
  void LearnNewFiles();
  Outcome ReloadContent(game::ContentLibrary& into) const;
  // What the start-up check would refuse the start on, with the new records and files.
  Outcome CheckAsAtStartUp(const game::ContentLoadResult& load) const;
  void Report(const std::vector<engine::FileWatcher::Change>& changes, const Outcome& outcome);
  std::string Shown(const std::filesystem::path& file) const;

  Parts parts_;
  engine::SettledFileWatcher watcher_;
  ReloadNotice notice_;
  double sinceLook_ = 0.0;
};

}  // namespace unread
