/*
 * Reads a file's modification time as nanoseconds, or nothing when stat fails.
 */
#include "engine/io/file_time.h"

#include <sys/stat.h>

namespace engine {

std::optional<std::int64_t> ModificationTime(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  // Widened before multiplying; 2 s and 5 ns give 2000000005.
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
         static_cast<std::int64_t>(info.st_mtim.tv_nsec);
}

}  // namespace engine
