/*
 * Checks how the game's data directory is chosen, created and remembered. The first tests resolve
 * a path from the command line, an environment variable or SDL's preference path; the next ones
 * create the folder or expect a reason why it cannot be one; the last stores a directory and reads
 * it back. Each test works in a TempDir of its own. Environment variables belong to the whole
 * process, so they are changed only through a guard that restores them at the end of its scope.
 */
#include "engine/io/data_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "tests/engine/io/temp_dir.h"

namespace engine::testing {
namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    // Null means unset, which is not the same as set to an empty string; the cases below need
    // both.
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    // With no old value the variable was unset before, so it is removed again instead of being
    // left empty.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Only the pointer is kept and the destructor uses it, so the name must outlive the guard.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ResolveAppDataDirectoryTest, CommandLineThenEnvironmentThenPreferencePath) {
  TempDir dir;
  const std::string fromCommandLine = (dir / "cli" / "profile2").string();
  const std::string fromEnvironment = (dir / "env").string();
  const std::string dataHome = (dir / "xdg").string();
  struct Case {
    const char* name;
    std::optional<std::string> commandLine;
    const char* environment;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"both given", fromCommandLine, fromEnvironment.c_str(), fromCommandLine},
      {"environment only", std::nullopt, fromEnvironment.c_str(), fromEnvironment},
      {"empty command line", std::string(), fromEnvironment.c_str(), fromEnvironment},
      {"neither", std::nullopt, nullptr, dir / "xdg" / "Unread" / "Unread"},
      {"empty environment", std::nullopt, "", dir / "xdg" / "Unread" / "Unread"},
  };
  // SDL puts the preference path under XDG_DATA_HOME on desktop Linux.
  ScopedEnvironment xdg("XDG_DATA_HOME", dataHome.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made inside the loop, so each case's value is undone before the next case sets its own.
    ScopedEnvironment environment(kDataDirectoryVariable, c.environment);
    const std::filesystem::path resolved = ResolveAppDataDirectory(c.commandLine);
    EXPECT_EQ(resolved, c.expected);
    EXPECT_TRUE(CreateDataDirectory(resolved).ok);
    EXPECT_TRUE(std::filesystem::is_directory(resolved));
  }
}

TEST(ResolveAppDataDirectoryTest, ARelativeValueIsMadeAbsolute) {
  TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  // The working directory is shared by the whole process, so it is put back before anything is
  // checked.
  std::filesystem::current_path(dir.Path());
  const std::filesystem::path resolved = ResolveAppDataDirectory("profiles/./second/");
  std::filesystem::current_path(before);
  // The temporary directory may be reached through a symbolic link while the working directory is
  // reported resolved, hence canonical here. The "." and the trailing slash of
  // "profiles/./second/" are gone from the result.
  EXPECT_EQ(resolved, std::filesystem::canonical(dir.Path()) / "profiles" / "second");
  EXPECT_FALSE(std::filesystem::exists(resolved)) << "resolving creates nothing";
}

// The game reports these once, at start-up, instead of failing every file operation after.
TEST(CreateDataDirectoryTest, APathThatCannotBeAFolderSaysWhy) {
  TempDir dir;
  WriteRaw(dir / "plain", "x");
  std::filesystem::create_symlink(dir / "plain", dir / "link-to-plain");
  ::mkfifo((dir / "fifo").c_str(), 0600);
  const struct {
    const char* what;
    std::filesystem::path path;
    const char* error;
  } cases[] = {
      {"a regular file", dir / "plain", "it is a file, not a folder"},
      {"a link to a regular file", dir / "link-to-plain", "it is a file, not a folder"},
      {"a pipe", dir / "fifo", "it is not a folder"},
      {"below a regular file", dir / "plain" / "data", "Not a directory"},
  };
  Log::SetConsoleEnabled(false);
  LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const IoResult created = CreateDataDirectory(c.path);
    EXPECT_FALSE(created.ok);
    EXPECT_EQ(created.error, c.error);
  }
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(log.Entries().empty()) << "the caller says it, once";
  EXPECT_EQ(testing::ReadRaw(dir / "plain"), "x");
}

TEST(CreateDataDirectoryTest, MakesTheParentsAndAcceptsAnExistingFolder) {
  TempDir dir;
  EXPECT_TRUE(CreateDataDirectory(dir / "a" / "b" / "c").ok);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b" / "c"));
  EXPECT_TRUE(CreateDataDirectory(dir / "a" / "b" / "c").ok);
}

TEST(AppDataDirectoryTest, WhatIsSetIsWhatTheStoresRead) {
  TempDir dir;
  // The variable names another place, which shows that the directory once set is returned as it is
  // and not resolved again.
  ScopedEnvironment environment(kDataDirectoryVariable, "/elsewhere");
  SetAppDataDirectory(dir.Path());
  EXPECT_EQ(AppDataDirectory(), dir.Path());
}

}  // namespace
}  // namespace engine::testing
