#include "app/harness/live_reload.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/text_file.h"
#include "game/content/content_loader.h"
#include "game/content/record_resolver.h"
#include "game/content/tool/story_check.h"
#include "game/flow/scene_names.h"
#include "game/messaging/reloaded_story.h"

namespace unread {

namespace {

namespace fs = std::filesystem;

// More would cover much of the screen; the log has them all.
constexpr std::size_t kProblemsOnScreen = 3;

bool Has(const engine::AssetCatalogue& catalogue, engine::AssetKind kind, const std::string& key) {
  switch (kind) {
    case engine::AssetKind::Picture:
      return catalogue.FindPicture(key) != nullptr;
    case engine::AssetKind::Clip:
      return catalogue.FindClip(key) != nullptr;
    case engine::AssetKind::Scene:
      return catalogue.FindScene(key) != nullptr;
    case engine::AssetKind::Template:
      return catalogue.FindTemplate(key) != nullptr;
    case engine::AssetKind::Content:
      return catalogue.FindContent(key) != nullptr;
  }
  // Reached only for a value outside the listed kinds. With no default case, a compiler that warns
  // about unhandled enumerators can point here when a kind is added.
  return false;
}

// Compares whole path elements, not characters, so "content2/a.yaml" is not under "content". The
// mismatch stops at the shorter path, and reaching the folder's end means each of its elements
// matched.
bool IsUnder(const fs::path& file, const fs::path& folder) {
  const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  (void)unused;
  return end == folder.end();
}

}  // namespace

std::vector<fs::path> LiveReload::WatchedFolders(const fs::path& root) {
  return {root / "content", root / "scenes", root / "templates", root / "pictures", root / "audio"};
}

std::vector<std::string> LiveReload::WatchedExtensions() {
  return {".yaml", ".png", ".jpg", ".jpeg", ".bmp", ".wav", ".ogg"};
}

LiveReload::LiveReload(Parts parts)
    : parts_(parts),
      watcher_(WatchedFolders(parts.catalogue.Root()), WatchedExtensions()),
      notice_(parts.engine) {
  engine::Log::Info("Watching " + parts.catalogue.Root().string() +
                    " for changes to the story, its scenes and templates.");
}

void LiveReload::Advance(double seconds) {
  notice_.Advance(seconds);
  sinceLook_ += seconds;
  if (sinceLook_ < kLookEverySeconds) return;
  // Set to zero instead of reduced by a second, so one long frame of 3.5 seconds causes a single
  // look and not several in a row.
  sinceLook_ = 0.0;
  LookNow();
}

void LiveReload::LookNow() {
  const std::vector<engine::FileWatcher::Change> settled = watcher_.Poll();
  if (!settled.empty()) Reload(settled);
}

double LiveReload::NextDue() const {
  const double look = std::max(0.0, kLookEverySeconds - sinceLook_);
  return notice_.Counting() ? std::min(look, notice_.SecondsLeft()) : look;
}

void LiveReload::LearnNewFiles() {
  // Keys are the catalogue's to make: a scan of the folder makes them as at start-up, and
  // whatever it has that the game's catalogue lacks joins it. Nothing is ever dropped, since
  // the game may hold any entry.
  const engine::AssetCatalogue scanned = engine::AssetCatalogue::Scan(parts_.catalogue.Root());
  for (const engine::AssetKind kind :
       {engine::AssetKind::Picture, engine::AssetKind::Clip, engine::AssetKind::Scene,
        engine::AssetKind::Template, engine::AssetKind::Content}) {
    // Only the key is compared: an entry already known keeps the file it had. The pointers refer
    // into `scanned`, so they must not be kept beyond this function.
    for (const engine::AssetFile* asset : scanned.All(kind))
      if (!Has(parts_.catalogue, kind, asset->key))
        parts_.catalogue.Add(kind, asset->key, asset->file);
  }
}

LiveReload::Outcome LiveReload::ReloadContent(game::ContentLibrary& into) const {
  Outcome outcome;
  std::vector<game::ContentText> files;
  for (const engine::AssetFile* asset : parts_.catalogue.All(engine::AssetKind::Content)) {
    // The catalogue keeps every file it ever had; one that was deleted is no longer story.
    if (!engine::FileExists(asset->file)) continue;
    engine::ReadResult read = engine::ReadTextFile(asset->file, game::kMaxContentFileBytes);
    if (!read.ok) {
      outcome.problems.push_back(asset->file.string() + ": cannot be read: " + read.error);
      continue;
    }
    files.push_back({asset->key, std::move(read.text), asset->file.string()});
  }
  game::ContentLoadResult load = game::ParseContent(files, parts_.catalogue);
  for (const engine::DataError& error : load.errors) outcome.problems.push_back(error.ToString());
  if (outcome.problems.empty()) outcome = CheckAsAtStartUp(load);
  outcome.ok = outcome.problems.empty();
  if (outcome.ok) into = std::move(load.library);
  return outcome;
}

LiveReload::Outcome LiveReload::CheckAsAtStartUp(const game::ContentLoadResult& load) const {
  // A loader of its own: the game's keeps the files it plays until the new ones are taken.
  engine::SceneLoader scratch(parts_.registry, parts_.catalogue);
  scratch.SetContentResolver(game::ResolverFor(load));
  const game::ContentCheckReport report =
      game::CheckStory(load, {parts_.catalogue, scratch, game::kScenesLoadedByName});
  Outcome outcome;
  for (const game::ContentFinding& finding : report.findings)
    if (finding.RefusesStart()) outcome.problems.push_back(finding.ToStringWithoutSeverity());
  outcome.ok = outcome.problems.empty();
  return outcome;
}

void LiveReload::Reload(const std::vector<engine::FileWatcher::Change>& changes) {
  const fs::path& root = parts_.catalogue.Root();
  const auto changedUnder = [&](const char* folder) {
    return std::any_of(changes.begin(), changes.end(),
                       [&](const auto& change) { return IsUnder(change.file, root / folder); });
  };
  // This has to come before ReloadContent, which walks the catalogue and would otherwise miss a
  // content file that was just added.
  if (std::any_of(changes.begin(), changes.end(), [](const auto& change) {
        return change.kind == engine::FileWatcher::ChangeKind::Added;
      }))
    LearnNewFiles();
  const bool content = changedUnder("content");
  const bool scenes = changedUnder("scenes");
  // A picture or clip that changed is not drawn or played again: only new ones matter, and
  // they are known now.
  if (!content && !scenes && !changedUnder("templates")) return;

  // Work on a copy, so a failed parse leaves the game's library untouched. When only scenes or
  // templates changed, the copy equals the current records and still serves as the resolver's
  // source.
  game::ContentLibrary story = parts_.content;
  // Starts as a success, so skipping the content step counts as having passed it.
  Outcome outcome{true, {}};
  if (content) outcome = ReloadContent(story);
  if (outcome.ok) {
    // The scene and template files are read against the new records before either is taken.
    parts_.loader.SetContentResolver(game::ResolverFor(story));
    engine::DataErrors errors;
    outcome.ok = parts_.loader.ReloadFiles(errors);
    parts_.loader.SetContentResolver(game::ResolverFor(outcome.ok ? story : parts_.content));
    for (const engine::DataError& error : errors) outcome.problems.push_back(error.ToString());
  }
  Report(changes, outcome);
  if (!outcome.ok) return;

  // Must come before AdoptReloadedStory, which is handed this library to take the new records
  // from.
  parts_.content = story;
  if (content) {
    for (const std::string& name : game::AdoptReloadedStory(parts_.engine, parts_.content))
      engine::Log::Info("Reloaded: " + name + " starts again from its first line.");
  }
  // A template or content change alone does not restart the scene; something under "scenes" must
  // have changed and a scene must be on show.
  if (const engine::Scene* shown = parts_.engine.ActiveScene(); scenes && shown != nullptr) {
    const std::string name = shown->Name();
    // Built only to be read: the kept managers take its lists before its copy replaces the
    // scene on show (they keep their own fields through a hand-over).
    if (const engine::SceneLoadResult fresh = parts_.loader.Load(name); fresh.scene)
      game::AdoptSceneRecords(parts_.engine, *fresh.scene);
    engine::Log::Info("Reloaded: the scene " + name + " starts again.");
    parts_.engine.LoadSceneAsync(name);
  }
}

void LiveReload::Report(const std::vector<engine::FileWatcher::Change>& changes,
                        const Outcome& outcome) {
  if (outcome.ok) {
    std::string files;
    for (const auto& change : changes) files += (files.empty() ? "" : ", ") + Shown(change.file);
    engine::Log::Info("Reloaded " + files + ".");
    notice_.ShowReloaded("Reloaded " + files);
    return;
  }
  for (const std::string& problem : outcome.problems) engine::Log::Error(problem);
  engine::Log::Error(
      "Not reloaded: fix what is above and save again; the game plays on with the last version "
      "that read without errors.");
  std::vector<std::string> lines{"Not reloaded: the game plays on with the last good version."};
  // What was just saved first: a broken file also breaks the files that name its records, and
  // those come first in the log's order but are not where the fix is.
  std::vector<std::string> shown = outcome.problems;
  std::stable_partition(shown.begin(), shown.end(), [&](const std::string& problem) {
    return std::any_of(changes.begin(), changes.end(), [&](const auto& change) {
      return problem.starts_with(change.file.string() + ":");
    });
  });
  // Paths below the assets folder, as the designer knows them.
  const std::string prefix = parts_.catalogue.Root().string() + "/";
  for (std::size_t i = 0; i < shown.size() && i < kProblemsOnScreen; ++i) {
    std::string problem = shown[i];
    for (std::size_t at = problem.find(prefix); at != std::string::npos;
         at = problem.find(prefix, at))
      problem.erase(at, prefix.size());
    lines.push_back(problem);
  }
  if (outcome.problems.size() > kProblemsOnScreen)
    lines.push_back("... and " + std::to_string(outcome.problems.size() - kProblemsOnScreen) +
                    " more in the log");
  notice_.ShowProblems(lines);
}

std::string LiveReload::Shown(const fs::path& file) const {
  // Works on the text of the paths alone, so it also names a file that has just been deleted. An
  // empty result or a leading ".." means the file is not below the root, and then the full path is
  // shown.
  const fs::path relative = file.lexically_relative(parts_.catalogue.Root());
  return relative.empty() || *relative.begin() == ".." ? file.string() : relative.string();
}

}  // namespace unread
