#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Keeps a second game off a data directory while one plays on it. Without it, a second game's
// start-up clean-up would delete the first one's temporary files mid-save, and both would
// replace each other's saves.
//
// The lock is an advisory lock on the directory itself, held from start-up until the lock object
// goes. A lock on a file inside it would not do: whoever deletes that file (a player tidying the
// folder, a cleaner) lets the next game lock a new file of the same name while the first one
// still holds the old one. The directory cannot be deleted while it holds our saves.
//
// "unread.lock" in the directory only tells a second game who holds the lock (the holder's
// process id); deleting it changes nothing but that hint. The lock belongs to the open
// directory, not to a name: it goes when the process ends however it ends (a crash or a kill
// included), so nothing stale ever keeps the player out. Both are opened close-on-exec, so a
// program the game starts (the system's address opener) does not hold the lock on after the
// game has quit.
class DataDirectoryLock {
 public:
  static constexpr std::string_view kFileName = "unread.lock";

  enum class Outcome {
    Locked,         // `lock` holds the directory
    HeldByAnother,  // another game holds it; `otherProcess` names it when known
    CannotLock,     // the directory or the lock file cannot be opened; `error` says why
    NotSupported,   // the file system keeps no locks; play goes on unlocked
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
  DataDirectoryLock(int directory, int holderFile) : directory_(directory), holder_(holderFile) {}
  int directory_;
  int holder_;
};

}  // namespace engine
