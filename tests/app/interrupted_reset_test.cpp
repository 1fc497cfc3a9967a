/*
 * Kills a small reset program at one file-system call after another, starts the game on what is
 * left, and checks that the saves are either all intact or all gone. A dry run under strace first
 * lists the calls, and each becomes one kill on a newly written data folder. The game then starts
 * and quits on that folder before its files and log lines are judged. Where strace cannot trace,
 * the test is skipped.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/harness/game_host.h"
#include "engine/core/log.h"
#include "tests/engine/io/temp_dir.h"

namespace unread {
namespace {

namespace fs = std::filesystem;
using engine::testing::Listing;
using engine::testing::ReadRaw;
using engine::testing::TempDir;
using engine::testing::WriteRaw;

// Serves both as what is written before each kill and as what must be read back unchanged. The
// file names appear again in the expected listing at the end of the test, so the two have to
// change together.
const std::vector<std::pair<std::string, std::string>> kSaves = {
    {"messageData.json", R"({"completedMessages":["Welcome"],"pendingMessages":[]})"},
    {"galleryData.json", R"({"collectedImageNames":["Beach"],"newImageCount":0})"},
    {"backgroundData.json", R"({"backgroundImageName":"Beach"})"},
};

// The callers pass a folder that does not exist yet, so WriteRaw has to make it.
void WriteSaves(const fs::path& dir) {
  for (const auto& [name, text] : kSaves) WriteRaw(dir / name, text);
}

// Traces a trivial program instead of only looking for strace, because a container or system
// policy can forbid tracing even where the tool is installed.
bool StraceWorks() {
  return std::system("strace -f -o /dev/null true >/dev/null 2>&1") == 0;
}

// Leak detection is turned off because LeakSanitizer does not work under ptrace, which strace
// uses, and would make the program fail for a reason of its own.
std::string StraceReset(const std::string& straceOptions, const fs::path& data) {
  return "ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null " + straceOptions + " " +
         UNREAD_RESET_SAVE_DATA_ONCE + " " + data.string() + " >/dev/null 2>&1";
}

// Every file-system call the reset makes, from its first opening on, as (system call, its
// ordinal among the program's calls of that name): the points at which a kill is injected.
std::vector<std::pair<std::string, int>> CallsOfTheReset(const fs::path& scratch) {
  const fs::path data = scratch / "dry-run";
  // Kept beside the data folder, not in it, so the trace does not mix with the files being reset.
  const fs::path trace = scratch / "trace";
  WriteSaves(data);
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 strace -f -o " + trace.string() +
      " -e trace=openat,write,fsync,close,rename,renameat,renameat2,unlink,unlinkat " +
      UNREAD_RESET_SAVE_DATA_ONCE + " " + data.string() + " >/dev/null 2>&1";
  std::vector<std::pair<std::string, int>> points;
  // An empty list tells the caller that the dry run failed; its check on the number of points then
  // stops the test.
  if (std::system(command.c_str()) != 0) return points;
  std::istringstream lines(ReadRaw(trace));
  std::map<std::string, int> seen;
  bool inReset = false;
  for (std::string line; std::getline(lines, line);) {
    // With -f each line begins with a process number. In "4711  openat(AT_FDCWD, ..." the name
    // starts at 6 and the parenthesis is at 12, which gives "openat".
    const std::size_t start = line.find_first_not_of("0123456789 ");
    const std::size_t paren = line.find('(', start);
    // Lines that are not calls, such as "+++ exited with 0 +++", have no opening parenthesis and
    // are passed over.
    if (start == std::string::npos || paren == std::string::npos) continue;
    const std::string name = line.substr(start, paren - start);
    // Calls made before the reset are counted too, because strace's when= counts them. If five
    // files were opened while the program loaded, the reset's first openat is number 6.
    const int ordinal = ++seen[name];
    // The first openat that names the data folder marks the start of the reset; what came before
    // is program start-up and is not worth a kill.
    if (!inReset && name == "openat" && line.find(data.string()) != std::string::npos)
      inReset = true;
    if (inReset) points.emplace_back(name, ordinal);
  }
  fs::remove_all(data);
  return points;
}

// A kill at any file-system call of the settings reset, then a start of the game: the reset is
// either not begun (every save is there) or finished (none is), never half done.
TEST(InterruptedResetTest, AKillAnywhereInTheResetLeavesItUndoneOrFinishedAfterTheNextStart) {
  if (!StraceWorks()) GTEST_SKIP() << "strace is not available or may not trace here";
  engine::Log::SetConsoleEnabled(false);
  TempDir scratch;
  const std::vector<std::pair<std::string, int>> points = CallsOfTheReset(scratch.Path());
  ASSERT_GE(points.size(), 3u) << "the dry run did not reset";
  int finished = 0;
  int untouched = 0;
  for (const auto& [call, ordinal] : points) {
    // For example, "fsync:signal=KILL:when=2" kills the program at its second fsync.
    const std::string injection = call + ":signal=KILL:when=" + std::to_string(ordinal);
    SCOPED_TRACE(injection);
    const fs::path data = scratch / "data";
    // The previous round left its lock file and perhaps its saves, so each kill starts from a new
    // folder.
    fs::remove_all(data);
    WriteSaves(data);
    const int status = std::system(StraceReset("-e inject=" + injection, data).c_str());
    // strace ends the way the traced program did, so a kill may show up as a signal or as a shell
    // exit status such as 137, which is 128 + 9.
    ASSERT_TRUE(WIFEXITED(status) || WIFSIGNALED(status));

    // Created anew in each round and before the start, so it holds the lines of this start alone.
    engine::LogCapture log;
    {
      // The block ends the host, so the files are judged as a game that has quit leaves them.
      HostSettings settings;
      settings.assetsDir = fs::path(UNREAD_FIXTURES_DIR) / "app";
      settings.dataDir = data;
      std::string error;
      const std::unique_ptr<GameHost> host = GameHost::Create(settings, error);
      ASSERT_TRUE(host) << error;
    }
    std::size_t present = 0;
    for (const auto& [name, text] : kSaves) {
      if (!fs::exists(data / name)) continue;
      ++present;
      EXPECT_EQ(ReadRaw(data / name), text) << name;
    }
    const std::vector<std::string> lines = log.Texts(engine::LogLevel::Info);
    const auto finishing =
        std::find(lines.begin(), lines.end(), "Finishing the reset that was interrupted.");
    // All three saves present means the kill came before the reset took hold, so the start must
    // not claim to finish one.
    if (present == kSaves.size()) {
      ++untouched;
      EXPECT_EQ(finishing, lines.end());
    } else {
      ++finished;
      EXPECT_EQ(present, 0u) << "the reset was left half done";
      // Unless the kill came after the reset's very end, the start finishes it, with its lines.
      if (finishing != lines.end()) {
        // The three deletions are reported in a fixed order. One that the killed run had already
        // done is reported as nothing to delete, so either wording is accepted.
        const std::vector<std::string> rest(finishing + 1, lines.end());
        ASSERT_GE(rest.size(), 3u);
        EXPECT_TRUE(rest[0] == "Save data deleted successfully." ||
                    rest[0] == "No save data to delete.")
            << rest[0];
        EXPECT_TRUE(rest[1] == "Gallery data deleted successfully." ||
                    rest[1] == "No gallery data to delete.")
            << rest[1];
        EXPECT_TRUE(rest[2] == "Background data deleted successfully." ||
                    rest[2] == "No background data to delete.")
            << rest[2];
      }
    }
    std::vector<std::string> expected = {"unread.lock"};
    if (present == kSaves.size())
      expected = {"backgroundData.json", "galleryData.json", "messageData.json", "unread.lock"};
    EXPECT_EQ(Listing(data), expected) << "no marker and no temporary file is left";
  }
  // Each round adds to one of the two counters. Both must be above zero, or the kills fell on one
  // side of the turning point only and the other outcome was not tried.
  EXPECT_GT(finished, 0);
  EXPECT_GT(untouched, 0);
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace unread
