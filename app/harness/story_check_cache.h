#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unread {

// What the start-up check of a story found, kept beside the data folder
// ("<folder>.storyCheck.cache") so that a start on files that have not changed since costs a look
// at their sizes and times instead of reading and checking every record, scene and template.
//
// The key is this program (its file's path, size and modification time: a cache is never
// trusted by another build), the assets folder, and the path, size and modification time of
// every file under it. A file changed, added or removed gives another key, and the next start
// checks in full and writes the cache again. Files modified in the last seconds before the
// check are not trusted to show a later change in their time (a file system's clock is coarse),
// so no cache is written for them: the next start checks again.
//
// Only a story that started is kept; what it keeps is the warnings the check logged.
class StoryCheckCache {
 public:
  static constexpr const char* kFileSuffix = ".storyCheck.cache";
  static constexpr std::chrono::seconds kSettleTime{2};

  // The key of the assets folder `assets` as this program reads it now, for a game keeping its
  // progress in `dataDir`. Not Usable when it cannot be told (this program's file or a file of
  // the folder cannot be looked at): then nothing is cached.
  static StoryCheckCache ForFolder(const std::filesystem::path& assets,
                                   const std::filesystem::path& dataDir);

  bool Usable() const { return !key_.empty(); }
  const std::filesystem::path& File() const { return file_; }
  // The warnings of the last check of exactly these files, or nothing.
  std::optional<std::vector<std::string>> Lookup() const;
  // Keeps `warnings` as what a check of these files logs (unless the files are too fresh to
  // be told apart from a change that keeps their times). A failure to write is not an error:
  // the next start checks again.
  void Store(const std::vector<std::string>& warnings) const;

  // The trees of the story's YAML files as the check read them (engine::YamlTreeMemo's block),
  // kept beside it ("<folder>.storyTrees.cache") under the same key: a start on unchanged files
  // takes its records, scene and templates from them instead of scanning the texts again.
  static constexpr const char* kTreesSuffix = ".storyTrees.cache";
  std::optional<std::string> LookupTrees() const;
  void StoreTrees(std::string_view trees) const;

 private:
  std::filesystem::path file_;
  std::filesystem::path treesFile_;
  std::string key_;
  bool settled_ = false;
};

}  // namespace unread
