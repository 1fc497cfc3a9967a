/*
 * Checks that SettledFileWatcher holds changes back while files are still being written, then
 * tells them together, once. Each Poll is one look at the folder, so the tests step through time
 * by calling it and never sleep. A look that finds something new returns nothing; the first quiet
 * look returns what has gathered.
 */
#include "engine/io/settled_file_watcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "tests/engine/io/temp_dir.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Change = FileWatcher::Change;
using Kind = FileWatcher::ChangeKind;

// A write that the watcher must see as new: a second later, and of another length.
void Write(const std::filesystem::path& file, const std::string& text) {
  // Must be asked before the write, after which the file exists in either case and its old time is
  // lost.
  const bool existed = std::filesystem::exists(file);
  const auto before = existed ? std::filesystem::last_write_time(file)
                              : std::filesystem::file_time_type::clock::now();
  WriteRaw(file, text);
  // Set by hand because two quick writes could otherwise carry the same time. Repeated writes to
  // one file each move it a second further.
  std::filesystem::last_write_time(file, before + std::chrono::seconds(1));
}

TEST(SettledFileWatcherTest, AChangeIsToldAtTheFirstLookThatFindsNothingNew) {
  TempDir dir;
  const auto welcome = dir / "content/Welcome.yaml";
  // Written before the watcher is built, so it belongs to the starting state and is not told as
  // added.
  Write(welcome, "characterSO: Mia\n");
  SettledFileWatcher watcher({dir / "content"}, {".yaml"});

  Write(welcome, "characterSO: M");  // the editor's first piece
  EXPECT_THAT(watcher.Poll(), IsEmpty()) << "seen changing: not settled";
  EXPECT_TRUE(watcher.Unsettled());
  Write(welcome, "characterSO: Mia, again\n");  // and the rest, before the next look
  EXPECT_THAT(watcher.Poll(), IsEmpty()) << "still changing";
  EXPECT_THAT(watcher.Poll(), ElementsAre(Change{welcome, Kind::Modified}));
  EXPECT_FALSE(watcher.Unsettled());
  EXPECT_THAT(watcher.Poll(), IsEmpty()) << "told once";
}

TEST(SettledFileWatcherTest, ASaveOfSeveralFilesIsOneChangeWithEachFileOnceByKind) {
  TempDir dir;
  const auto kept = dir / "content/Kept.yaml";
  const auto gone = dir / "content/Gone.yaml";
  const auto brief = dir / "content/Brief.yaml";
  Write(kept, "a\n");
  Write(gone, "b\n");
  SettledFileWatcher watcher({dir / "content"}, {".yaml"});

  const auto added = dir / "content/Added.yaml";
  Write(added, "new\n");
  std::filesystem::remove(gone);
  EXPECT_THAT(watcher.Poll(), IsEmpty());
  Write(added, "new, and written to\n");  // still the file that was added
  Write(kept, "changed\n");
  Write(brief, "here for a moment\n");
  EXPECT_THAT(watcher.Poll(), IsEmpty());
  std::filesystem::remove(brief);  // added and removed: gone by the end
  EXPECT_THAT(watcher.Poll(), IsEmpty());
  // ElementsAre also checks the order, which here is by path. Added stays Added despite its later
  // write, and Brief is told as Removed although it was absent at the start.
  EXPECT_THAT(watcher.Poll(),
              ElementsAre(Change{added, Kind::Added}, Change{brief, Kind::Removed},
                          Change{gone, Kind::Removed}, Change{kept, Kind::Modified}));
}

}  // namespace
}  // namespace engine::testing
