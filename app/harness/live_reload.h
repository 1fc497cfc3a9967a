#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/harness/reload_notice.h"
#include "engine/core/engine.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/file_watcher.h"
#include "game/content/content_library.h"

namespace unread {

// unread --watch: while the game runs, a changed content record, scene or template is read
// again and played from then on, so a designer sees an edit without restarting.
//
// The files are looked at once a second of unscaled time. Everything is read again at once
// and taken only when all of it reads without errors; otherwise the errors are logged and
// shown on the screen (ReloadNotice) with file and line, and the game plays on with the last
// version that read well, until the next save fixes them. A reload never writes or forgets
// anything of the player's: saves and preferences stay as they are.
//   - Content: the game's single instances take the new records (game/messaging's
//     AdoptReloadedStory): a changed conversation open in the chat starts again at its first
//     line. Later scene loads get the new records.
//   - Templates: copies made from now on are of the new file.
//   - Scenes: the scene on show is loaded again, the managers kept across loads staying.
// New files under the assets become known to the game; pictures and clips only when added.
class LiveReload {
 public:
  static constexpr double kLookEverySeconds = 1.0;

  // What the game host lends it: the parts a reload replaces or reads again. During a reload
  // the scene loader finds content records among the new ones, tried before they are taken,
  // and afterwards among `content` again.
  struct Parts {
    engine::Engine& engine;
    engine::AssetCatalogue& catalogue;
    engine::SceneLoader& loader;
    game::ContentLibrary& content;
  };

  explicit LiveReload(Parts parts);

  // Every frame, with its unscaled time.
  void Advance(double seconds);
  // Looks at the files now and reloads what changed.
  void LookNow();

  const ReloadNotice& Notice() const { return notice_; }

 private:
  struct Outcome {
    bool ok = false;
    std::vector<std::string> problems;  // "file:line: message", each
  };

  void Reload(const std::vector<engine::FileWatcher::Change>& changes);
  void LearnNewFiles();
  Outcome ReloadContent(game::ContentLibrary& into) const;
  void Report(const std::vector<engine::FileWatcher::Change>& changes, const Outcome& outcome);
  std::string Shown(const std::filesystem::path& file) const;

  Parts parts_;
  engine::FileWatcher watcher_;
  ReloadNotice notice_;
  double sinceLook_ = 0.0;
};

}  // namespace unread
