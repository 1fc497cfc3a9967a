/*
 * Changes real files in a temporary directory and compares what the watcher's next Poll reports. A
 * watcher takes its picture of the folders when it is constructed, so each test constructs it
 * first and makes the changes it expects to see afterwards. Poll then returns the differences and
 * makes the new state the one to compare with, so a second call finds nothing.
 */
#include "engine/io/file_watcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "tests/engine/io/temp_dir.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = FileWatcher::ChangeKind;

// A write a second later, as a designer's next save is: the modification time moves on even
// where the file system keeps it to the second.
void Touch(const std::filesystem::path& file) {
  std::filesystem::last_write_time(
      file, std::filesystem::last_write_time(file) + std::chrono::seconds(1));
}

TEST(FileWatcherTest, WhatIsThereAtTheStartIsNoChange) {
  TempDir dir;
  WriteRaw(dir / "content/conversations/Welcome.yaml", "characterSO: Mia\n");
  FileWatcher watcher({dir / "content"}, {".yaml"});
  EXPECT_THAT(watcher.Poll(), IsEmpty());
}

TEST(FileWatcherTest, AddedModifiedAndRemovedFilesAreToldOnceInPathOrder) {
  TempDir dir;
  const auto welcome = dir / "content/conversations/Welcome.yaml";
  const auto mia = dir / "content/characters/Mia.yaml";
  WriteRaw(welcome, "characterSO: Mia\n");
  WriteRaw(mia, "characterName: Mia\n");
  FileWatcher watcher({dir / "content", dir / "scenes"}, {".yaml"});

  // Mia and Sam are equally long, so the size stays the same and only the later time set by Touch
  // tells this save apart.
  WriteRaw(welcome, "characterSO: Sam\n");
  Touch(welcome);
  std::filesystem::remove(mia);
  const auto scene = dir / "scenes/PlayScene.yaml";
  WriteRaw(scene, "nodes: []\n");  // a folder that did not exist at the start
  // The order is that of the paths, not of the changes: content/characters comes before
  // content/conversations, and both before scenes.
  EXPECT_THAT(watcher.Poll(), ElementsAre(FileWatcher::Change{mia, Kind::Removed},
                                          FileWatcher::Change{welcome, Kind::Modified},
                                          FileWatcher::Change{scene, Kind::Added}));
  EXPECT_THAT(watcher.Poll(), IsEmpty()) << "each change is told once";
}

TEST(FileWatcherTest, AChangeOfSizeAloneIsAChange) {
  TempDir dir;
  const auto file = dir / "templates/Entry.yaml";
  WriteRaw(file, "root: {}\n");
  FileWatcher watcher({dir / "templates"}, {".yaml"});
  const auto time = std::filesystem::last_write_time(file);
  WriteRaw(file, "root: {name: Entry}\n");
  // The old time is put back, so the growth from 9 to 20 bytes is the only trace of the write.
  std::filesystem::last_write_time(file, time);
  EXPECT_THAT(watcher.Poll(), ElementsAre(FileWatcher::Change{file, Kind::Modified}));
}

TEST(FileWatcherTest, OnlyFilesWithTheExtensionsCountWhateverTheirCase) {
  TempDir dir;
  FileWatcher watcher({dir.Path()}, {".yaml"});
  WriteRaw(dir / "notes.txt", "x");
  WriteRaw(dir / "Office.png", "x");
  WriteRaw(dir / "Loud.YAML", "x");
  EXPECT_THAT(watcher.Poll(), ElementsAre(FileWatcher::Change{dir / "Loud.YAML", Kind::Added}));
}

}  // namespace
}  // namespace engine::testing
