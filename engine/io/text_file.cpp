#include "engine/io/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "engine/io/browser_storage.h"

namespace engine {

namespace {

constexpr std::string_view kTemporaryMarker = ".tmp.";
constexpr int kMaxTemporaryNameAttempts = 100;

std::string ErrorText(int error) {
  return std::generic_category().message(error);
}

// Owns a descriptor; Close() reports what close(2) says, the destructor only cleans up after
// a path that has already failed.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Returns 0 or the errno of close(2). The descriptor is gone either way (on Linux even after
  // EINTR), so it is never closed twice.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Returns 0 or an errno. A write that makes no progress is an I/O error, not a reason to spin.
int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
  std::filesystem::path dir = file.parent_path();
  return dir.empty() ? std::filesystem::path(".") : dir;
}

// "<pid>-<counter>": unique among live processes; a leftover from a dead process that had the
// same pid is caught by O_EXCL and the next counter value is tried.
std::string TemporarySuffix() {
  static std::atomic<unsigned long> counter{0};
  return std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

bool IsTemporarySuffix(std::string_view suffix) {
  const std::size_t dash = suffix.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == suffix.size()) return false;
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return digits(suffix.substr(0, dash)) && digits(suffix.substr(dash + 1));
}

IoResult SyncDirectory(const std::filesystem::path& dir) {
  Descriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) return IoResult::Failure(ErrorText(errno));
  // Some file systems cannot sync a directory and say so with EINVAL; there is nothing more
  // that could be done for the rename there.
  if (::fsync(fd.Get()) != 0 && errno != EINVAL) return IoResult::Failure(ErrorText(errno));
  if (const int error = fd.Close(); error != 0) return IoResult::Failure(ErrorText(error));
  return IoResult::Success();
}

// Writes the temporary file's content; returns an empty string or the failure's text.
using ContentWriter = std::function<std::string(int fd)>;

IoResult ReplaceAtomically(const std::filesystem::path& file, const ContentWriter& writeContent) {
  if (file.filename().empty()) return IoResult::Failure(ErrorText(EISDIR));
  const std::filesystem::path dir = DirectoryOf(file);

  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kMaxTemporaryNameAttempts && fd < 0; ++attempt) {
    temporary =
        dir / (file.filename().string() + std::string(kTemporaryMarker) + TemporarySuffix());
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return IoResult::Failure(ErrorText(errno));
  }
  if (fd < 0) return IoResult::Failure(ErrorText(EEXIST));
  Descriptor output(fd);

  const auto giveUp = [&](std::string error) {
    if (output.Valid()) output.Close();
    ::unlink(temporary.c_str());
    return IoResult::Failure(std::move(error));
  };

  if (std::string error = writeContent(output.Get()); !error.empty()) return giveUp(error);
  // A failed fsync is final: the kernel may already have dropped the dirty pages, so a retry
  // could "succeed" with the data lost. This save is abandoned and the old file stays.
  if (::fsync(output.Get()) != 0) return giveUp(ErrorText(errno));
  if (const int error = output.Close(); error != 0) return giveUp(ErrorText(error));
  if (::rename(temporary.c_str(), file.c_str()) != 0) return giveUp(ErrorText(errno));
  return SyncDirectory(dir);
}

}  // namespace

IoResult WriteTextFileAtomic(const std::filesystem::path& file, std::string_view text) {
  IoResult result = ReplaceAtomically(file, [text](int fd) -> std::string {
    const int error = WriteAll(fd, text.data(), text.size());
    return error == 0 ? std::string() : ErrorText(error);
  });
  if (result.ok) PersistDataDirectory();
  return result;
}

ReadResult ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes) {
  ReadResult result;
  // O_NONBLOCK keeps a FIFO planted at the path from blocking the open; it is rejected below.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.Valid()) {
    result.missing = errno == ENOENT;
    result.error = ErrorText(errno);
    return result;
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) {
    result.error = ErrorText(errno);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = "not a regular file";
    return result;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    result.error = "file too large";
    return result;
  }
  // The size from fstat is only a hint: the file may grow while it is read.
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.error = ErrorText(errno);
      return result;
    }
    if (got == 0) break;
    if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
      result.error = "file too large";
      return result;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  result.ok = true;
  result.text = std::move(text);
  return result;
}

bool FileExists(const std::filesystem::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0;
}

IoResult DeleteFile(const std::filesystem::path& file) {
  if (::unlink(file.c_str()) != 0) return IoResult::Failure(ErrorText(errno));
  PersistDataDirectory();
  return SyncDirectory(DirectoryOf(file));
}

IoResult CopyFileAside(const std::filesystem::path& file, const std::filesystem::path& target) {
  Descriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!input.Valid()) return IoResult::Failure(ErrorText(errno));
  struct stat info {};
  if (::fstat(input.Get(), &info) != 0) return IoResult::Failure(ErrorText(errno));
  if (!S_ISREG(info.st_mode)) return IoResult::Failure("not a regular file");

  return ReplaceAtomically(target, [&input](int fd) -> std::string {
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t got = ::read(input.Get(), buffer, sizeof buffer);
      if (got < 0) {
        if (errno == EINTR) continue;
        return ErrorText(errno);
      }
      if (got == 0) return {};
      if (const int error = WriteAll(fd, buffer, static_cast<std::size_t>(got)); error != 0) {
        return ErrorText(error);
      }
    }
  });
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::size_t marker = name.rfind(kTemporaryMarker);
    if (marker == std::string::npos || marker == 0) continue;
    if (!IsTemporarySuffix(std::string_view(name).substr(marker + kTemporaryMarker.size()))) {
      continue;
    }
    std::error_code statusError;
    if (!it->is_regular_file(statusError) || it->is_symlink(statusError)) continue;
    if (::unlink(it->path().c_str()) == 0) {
      Log::Info("Removed a temporary file left by an interrupted write: " +
                EscapeForLog(it->path().string()));
    }
  }
}

}  // namespace engine
