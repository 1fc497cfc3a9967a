/*
 * Detects changes by comparing two snapshots, each a map from path to modification time and size.
 * The constructor stores the first one; Poll takes another, walks the two side by side and then
 * keeps the new one as the base for the next call. Look builds a snapshot by listing the folders
 * and keeping the regular files that Watched accepts.
 */
#include "engine/io/file_watcher.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/io/file_time.h"

namespace engine {

namespace {

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

FileWatcher::FileWatcher(std::vector<std::filesystem::path> folders,
                         std::vector<std::string> extensions)
    : folders_(std::move(folders)) {
  for (std::string& extension : extensions) extensions_.push_back(Lower(std::move(extension)));
  // Must come last: Look reads both folders_ and extensions_.
  last_ = Look();
}

bool FileWatcher::Watched(const std::filesystem::path& file) const {
  const std::string extension = Lower(file.extension().string());
  return std::find(extensions_.begin(), extensions_.end(), extension) != extensions_.end();
}

FileWatcher::Snapshot FileWatcher::Look() const {
  namespace fs = std::filesystem;
  Snapshot snapshot;
  for (const fs::path& folder : folders_) {
    std::error_code error;
    // Links to folders are not followed: they could loop.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        error);
    // An error ends this folder's walk only. A missing folder adds nothing, and known files that
    // the walk did not reach will look removed to Poll.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      std::error_code statError;
      if (!it->is_regular_file(statError) || !Watched(it->path())) continue;
      Stamp stamp;
      const std::optional<std::int64_t> time = ModificationTime(it->path());
      if (!time) continue;  // gone between the listing and the look: seen as removed
      stamp.time = *time;
      stamp.size = it->file_size(statError);
      if (statError) continue;
      // When watched folders overlap, a path met twice keeps its first stamp.
      snapshot.emplace(it->path(), stamp);
    }
  }
  return snapshot;
}

std::vector<FileWatcher::Change> FileWatcher::Poll() {
  Snapshot now = Look();
  std::vector<Change> changes;
  auto before = last_.begin();
  auto after = now.begin();
  // Both are in path order: one walk through them finds every difference.
  while (before != last_.end() || after != now.end()) {
    // With {a, b} before and {b, c} now, a is Removed, b is compared by stamp and c is Added.
    if (after == now.end() || (before != last_.end() && before->first < after->first)) {
      changes.push_back({before->first, ChangeKind::Removed});
      ++before;
    } else if (before == last_.end() || after->first < before->first) {
      changes.push_back({after->first, ChangeKind::Added});
      ++after;
    } else {
      // Any difference counts, including a time that moved backwards.
      if (!(before->second == after->second))
        changes.push_back({after->first, ChangeKind::Modified});
      ++before;
      ++after;
    }
  }
  // Only after the walk, since `before` points into last_.
  last_ = std::move(now);
  return changes;
}

}  // namespace engine
