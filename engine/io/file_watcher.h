#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Tells which files below some folders changed since it last looked, by their modification
// time and size: cheap enough to ask once a second while a designer edits the files a game is
// playing. Folders are looked through recursively; only files with one of the extensions count.
//
//   FileWatcher watcher({assets / "content", assets / "scenes"}, {".yaml"});
//   ... once a second:
//   for (const FileWatcher::Change& change : watcher.Poll()) ...
//
// A file that is written in two steps may be seen half-written; it is seen again, whole, by
// the look after. Folders that do not exist are watched for files appearing in them.
class FileWatcher {
 public:
  enum class ChangeKind { Added, Modified, Removed };
  struct Change {
    std::filesystem::path file;
    ChangeKind kind = ChangeKind::Modified;

    bool operator==(const Change&) const = default;
  };

  // Takes the first look now: what is there already is not a change. Extensions are written
  // with their dot and matched without regard to case (".yaml" matches "A.YAML").
  FileWatcher(std::vector<std::filesystem::path> folders, std::vector<std::string> extensions);

  // What changed since the last look (or since construction), in path order.
  std::vector<Change> Poll();

 private:
  struct Stamp {
    std::int64_t time = 0;  // ModificationTime
    std::uintmax_t size = 0;

    bool operator==(const Stamp&) const = default;
  };
  using Snapshot = std::map<std::filesystem::path, Stamp>;

  Snapshot Look() const;
  bool Watched(const std::filesystem::path& file) const;

  std::vector<std::filesystem::path> folders_;
  std::vector<std::string> extensions_;
  Snapshot last_;
};

}  // namespace engine
