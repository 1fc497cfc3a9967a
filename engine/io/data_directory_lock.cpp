#include "engine/io/data_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

#include "engine/io/browser_storage.h"

namespace engine {

namespace {

std::string ErrorText(int error) {
  return std::generic_category().message(error);
}

// The holder writes its process id into the file; it is only a hint for the message.
long ReadHolder(int fd) {
  char text[32] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return 0;
  long pid = 0;
  const auto [end, error] = std::from_chars(text, text + got, pid);
  (void)end;
  return error == std::errc() && pid > 0 ? pid : 0;
}

void WriteHolder(int fd) {
  const std::string text = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0) return;
  // A lock file that cannot say who holds it still locks.
  [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

DataDirectoryLock::Result DataDirectoryLock::Acquire(const std::filesystem::path& dir) {
  Result result;
  // Each tab plays on its own copy of the saves in memory, which no file lock reaches: the
  // page's lock on the saves stands in for it.
  if (!BrowserTabHoldsSaves()) {
    result.outcome = Outcome::HeldByAnother;
    result.error = "another tab holds the saves";
    return result;
  }
  const int directory = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) {
    result.error = ErrorText(errno);
    return result;
  }
  const std::string holderName(kFileName);
  int status = 0;
  do {
    status = ::flock(directory, LOCK_EX | LOCK_NB);
  } while (status != 0 && errno == EINTR);
  if (status != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      result.outcome = Outcome::HeldByAnother;
      // Only read: a game that does not start leaves the folder as it found it.
      const int holder = ::openat(directory, holderName.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
      if (holder >= 0) {
        result.otherProcess = ReadHolder(holder);
        ::close(holder);
      }
    } else {
      result.outcome = error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL
                           ? Outcome::NotSupported
                           : Outcome::CannotLock;
    }
    result.error = ErrorText(error);
    ::close(directory);
    return result;
  }
  // O_NOFOLLOW: a link planted at the name must not make us create or truncate a file elsewhere.
  const int holder =
      ::openat(directory, holderName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (holder < 0) {
    result.error = ErrorText(errno);
    ::close(directory);
    return result;
  }
  WriteHolder(holder);
  result.outcome = Outcome::Locked;
  result.lock.reset(new DataDirectoryLock(directory, holder));
  return result;
}

DataDirectoryLock::~DataDirectoryLock() {
  ::close(holder_);
  ::close(directory_);
}

}  // namespace engine
