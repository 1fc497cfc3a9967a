#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/io_result.h"

namespace engine {

// Whole-file text I/O for the small files the game keeps (save files, preferences). Every
// function reports failure in its result and never throws for a file-system error.

// Anything larger is not one of our files (a save or preference file is a few kilobytes).
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{1} << 20;

// Replaces `file` with `text` so that, whatever happens (a crash, a kill, a full disk, a power
// cut once the call has returned), the name refers to the old content or the new one, whole:
// the text goes to a fresh "<name>.tmp.<unique>" beside it (mode 0600), is fsynced and renamed
// over the name, and the directory is fsynced. On failure the temporary file is removed and the
// old file is left untouched; a failure of the final directory fsync is reported even though
// the new content is already visible, because it is not yet known to survive a power cut.
IoResult WriteTextFileAtomic(const std::filesystem::path& file, std::string_view text);

struct ReadResult {
  bool ok = false;
  std::string text;
  std::string error;
  bool missing = false;  // the failure is that nothing exists at the path
};

// Reads a regular file whole. A file of more than `maxBytes` is an error "file too large".
ReadResult ReadTextFile(const std::filesystem::path& file,
                        std::size_t maxBytes = kMaxTextFileBytes);

// Whether an entry of any kind (a dangling link included) exists at the path.
bool FileExists(const std::filesystem::path& file);

// Removes the entry at the path and fsyncs its directory. A missing file is an error.
IoResult DeleteFile(const std::filesystem::path& file);

// Copies `file` to `target` (replacing it, atomically as above), to keep a damaged file for
// inspection before something overwrites it. There is no size limit: it is copied as it is.
IoResult CopyFileAside(const std::filesystem::path& file, const std::filesystem::path& target);

// Deletes what crashed or killed writers left in `dir`: regular files named
// "<name>.tmp.<unique>" in our writer's form. Meant for start-up, before anything is written.
void RemoveStaleTemporaryFiles(const std::filesystem::path& dir);

}  // namespace engine
