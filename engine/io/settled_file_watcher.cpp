/*
 * Holds back the changes the inner watcher reports, merging them by path in unsettled_, until a
 * Poll sees no change; that quiet Poll returns them all and empties the list.
 */
#include "engine/io/settled_file_watcher.h"

#include <algorithm>

namespace engine {

std::vector<FileWatcher::Change> SettledFileWatcher::Poll() {
  const std::vector<FileWatcher::Change> changes = watcher_.Poll();
  if (changes.empty()) {
    std::vector<FileWatcher::Change> settled = std::move(unsettled_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly.
    unsettled_.clear();
    std::sort(settled.begin(), settled.end(),
              [](const auto& a, const auto& b) { return a.file < b.file; });
    return settled;
  }
  // Still being written, perhaps: wait for a look that finds it unchanged.
  for (const FileWatcher::Change& change : changes) {
    const auto same = std::find_if(unsettled_.begin(), unsettled_.end(),
                                   [&](const auto& seen) { return seen.file == change.file; });
    if (same == unsettled_.end()) {
      unsettled_.push_back(change);
    } else if (same->kind != FileWatcher::ChangeKind::Added ||
               change.kind == FileWatcher::ChangeKind::Removed) {
      // Added then Modified stays Added; Modified then Removed becomes Removed.
      same->kind = change.kind;
    }
  }
  return {};
}

}  // namespace engine
