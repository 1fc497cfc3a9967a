#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Keeps a second game off a data directory while one plays on it: an advisory lock on
// "unread.lock" in the directory, held from start-up until the lock object goes. Without it, a
// second game's start-up clean-up would delete the first one's temporary files mid-save, and
// both would replace each other's saves.
//
// The lock belongs to the open file, not to the name: it goes when the process ends however it
// ends (a crash or a kill included), so a stale lock file never keeps the player out. The file
// is never deleted, since a deleted name could be locked anew by one game while another still
// holds the old file. It is opened close-on-exec, so a program the game starts (the system's
// address opener) does not hold it on after the game has quit.
class DataDirectoryLock {
 public:
  static constexpr std::string_view kFileName = "unread.lock";

  enum class Outcome {
    Locked,          // `lock` holds the directory
    HeldByAnother,   // another game holds it; `otherProcess` names it when known
    CannotLock,      // the lock file cannot be made or opened; `error` says why
    NotSupported,    // the file system keeps no locks; play goes on unlocked
  };
  struct Result {
    Outcome outcome = Outcome::CannotLock;
    std::unique_ptr<DataDirectoryLock> lock;
    std::string error;  // the failure's own text ("Read-only file system")
    long otherProcess = 0;
  };

  // Takes the lock without waiting. Main thread, at start-up, before anything is written.
  static Result Acquire(const std::filesystem::path& dir);

  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

 private:
  explicit DataDirectoryLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
