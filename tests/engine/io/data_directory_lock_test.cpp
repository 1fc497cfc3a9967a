#include "engine/io/data_directory_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "tests/engine/io/temp_dir.h"

extern char** environ;

namespace engine::testing {
namespace {

using Outcome = DataDirectoryLock::Outcome;

TEST(DataDirectoryLockTest, OneGameAtATimeAndTheSecondIsToldWhoHasIt) {
  TempDir dir;
  DataDirectoryLock::Result first = DataDirectoryLock::Acquire(dir.Path());
  ASSERT_EQ(first.outcome, Outcome::Locked) << first.error;
  EXPECT_EQ(ReadRaw(dir / "unread.lock"), std::to_string(::getpid()) + "\n");

  // Another open of the file is another holder, as a second process would be.
  const DataDirectoryLock::Result second = DataDirectoryLock::Acquire(dir.Path());
  EXPECT_EQ(second.outcome, Outcome::HeldByAnother);
  EXPECT_EQ(second.lock, nullptr);
  EXPECT_EQ(second.otherProcess, ::getpid());

  first.lock.reset();
  EXPECT_EQ(DataDirectoryLock::Acquire(dir.Path()).outcome, Outcome::Locked);
  EXPECT_TRUE(std::filesystem::exists(dir / "unread.lock")) << "the file is never removed";
}

// The name can be deleted under a running game (a player tidying the folder); the lock is the
// directory's, so a second game stays out, and the one that is told so leaves no file behind.
TEST(DataDirectoryLockTest, DeletingTheLockFileDoesNotLetASecondGameIn) {
  TempDir dir;
  DataDirectoryLock::Result first = DataDirectoryLock::Acquire(dir.Path());
  ASSERT_EQ(first.outcome, Outcome::Locked) << first.error;
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(std::filesystem::remove(dir / "unread.lock"));
    const DataDirectoryLock::Result second = DataDirectoryLock::Acquire(dir.Path());
    EXPECT_EQ(second.outcome, Outcome::HeldByAnother);
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_EQ(second.otherProcess, 0) << "nobody is left to say who holds it";
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    testing::WriteRaw(dir / "unread.lock", "a stranger's file\n");
  }
  first.lock.reset();
  EXPECT_EQ(DataDirectoryLock::Acquire(dir.Path()).outcome, Outcome::Locked);
  EXPECT_EQ(ReadRaw(dir / "unread.lock"), std::to_string(::getpid()) + "\n");
}

// A game that crashed or was killed holds nothing: its lock went with its process.
TEST(DataDirectoryLockTest, AKilledHolderLeavesTheDirectoryFree) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataDirectoryLock::Result held = DataDirectoryLock::Acquire(dir.Path());
    const char byte = held.outcome == Outcome::Locked ? 'y' : 'n';
    [[maybe_unused]] const ssize_t sent = ::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  const DataDirectoryLock::Result whileAlive = DataDirectoryLock::Acquire(dir.Path());
  EXPECT_EQ(whileAlive.outcome, Outcome::HeldByAnother);
  EXPECT_EQ(whileAlive.otherProcess, child);

  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(DataDirectoryLock::Acquire(dir.Path()).outcome, Outcome::Locked);
}

// The game starts the system's address opener, which may run on (as a browser) after the game
// has quit; it must not keep the next game out.
TEST(DataDirectoryLockTest, AProgramTheGameStartedDoesNotHoldTheLockAfterIt) {
  TempDir dir;
  DataDirectoryLock::Result held = DataDirectoryLock::Acquire(dir.Path());
  ASSERT_EQ(held.outcome, Outcome::Locked);
  pid_t opener = 0;
  char sleepProgram[] = "sleep";
  char seconds[] = "30";
  char* arguments[] = {sleepProgram, seconds, nullptr};
  ASSERT_EQ(::posix_spawnp(&opener, "sleep", nullptr, nullptr, arguments, environ), 0);
  // Once it runs the program. (Where the spawn returns before the child's exec, as under a
  // user-mode emulator, the child still shares the lock until then, as any fork would.)
  const std::filesystem::path exe = "/proc/" + std::to_string(opener) + "/exe";
  for (int i = 0; i < 500; ++i) {
    std::error_code error;
    if (std::filesystem::read_symlink(exe, error).filename() == "sleep") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  held.lock.reset();
  EXPECT_EQ(DataDirectoryLock::Acquire(dir.Path()).outcome, Outcome::Locked);
  ::kill(opener, SIGKILL);
  ::waitpid(opener, nullptr, 0);
}

TEST(DataDirectoryLockTest, ALinkAtTheLockNameIsNotFollowed) {
  TempDir dir;
  testing::WriteRaw(dir / "elsewhere", "someone's file");
  std::filesystem::create_symlink(dir / "elsewhere", dir / "unread.lock");
  const DataDirectoryLock::Result result = DataDirectoryLock::Acquire(dir.Path());
  EXPECT_EQ(result.outcome, Outcome::CannotLock);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(ReadRaw(dir / "elsewhere"), "someone's file");
}

}  // namespace
}  // namespace engine::testing
