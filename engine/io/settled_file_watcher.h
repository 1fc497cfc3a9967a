#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/file_watcher.h"

namespace engine {

// A FileWatcher whose changes are handed out only once they have settled: a look that finds
// nothing changed since the look that saw them. An editor that writes a file in pieces, or a
// save of several files, is taken whole, never half-written. A file seen changing at several
// looks in a row is one change, of the kind it has overall (added and then written to is
// added).
class SettledFileWatcher {
 public:
  SettledFileWatcher(std::vector<std::filesystem::path> folders,
                     std::vector<std::string> extensions)
      : watcher_(std::move(folders), std::move(extensions)) {}

  // One look: the changes that settled at it, in path order; empty while nothing changed or
  // something is still changing.
  std::vector<FileWatcher::Change> Poll();
  // Whether changes were seen that have not settled yet.
  bool Unsettled() const { return !unsettled_.empty(); }

 private:
  FileWatcher watcher_;
  std::vector<FileWatcher::Change> unsettled_;
};

}  // namespace engine
