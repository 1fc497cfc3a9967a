#include "game/save/save_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>  // the immutable attribute (Linux file systems only)
#endif
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/outside_text.h"
#include "engine/io/text_file.h"
#include "tests/game/save/save_files.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

TEST_F(SaveSystemTest, PathsJoinTheDataDirectoryAndAreComputedOnce) {
  EXPECT_EQ(SaveSystem::saveFilePath(), (Dir() / "messageData.json").string());
  EXPECT_EQ(SaveSystem::galleryDataPath(), (Dir() / "galleryData.json").string());
  EXPECT_EQ(SaveSystem::backgroundDataPath(), (Dir() / "backgroundData.json").string());
  // Changing the directory alone must not move a path already computed; only after ResetPaths is
  // the new directory joined. This is why the fixture's UseDataDirectory calls both.
  engine::SetAppDataDirectory(Dir() / "elsewhere");
  EXPECT_EQ(SaveSystem::saveFilePath(), (Dir() / "messageData.json").string());
  SaveSystem::ResetPaths();
  EXPECT_EQ(SaveSystem::saveFilePath(), (Dir() / "elsewhere" / "messageData.json").string());
}

TEST_F(SaveSystemTest, AFirstRunLoadsNewRecordsSilentlyAndEachFirstSaveCreatesItsFile) {
  LogCapture capture;
  EXPECT_EQ(SaveSystem::Load(), MessageCompletionData{});
  EXPECT_EQ(SaveSystem::LoadGalleryData(), GalleryData{});
  EXPECT_EQ(SaveSystem::LoadBackgroundData(), BackgroundData{});
  // Loading must not create anything, so three loads leave the directory empty.
  EXPECT_TRUE(Listing(Dir().Path()).empty());

  SaveSystem::Save(SaveSystem::Load());
  EXPECT_EQ(ReadRaw(Dir() / "messageData.json"),
            R"({"completedMessages":[],"pendingMessages":[]})");
  SaveSystem::SaveGalleryData(SaveSystem::LoadGalleryData());
  EXPECT_EQ(ReadRaw(Dir() / "galleryData.json"), R"({"collectedImageNames":[],"newImageCount":0})");
  SaveSystem::SaveBackgroundData({"Beach"});
  EXPECT_EQ(ReadRaw(Dir() / "backgroundData.json"), R"({"backgroundImageName":"Beach"})");

  EXPECT_TRUE(capture.Entries().empty());
  EXPECT_EQ(
      Listing(Dir().Path()),
      (std::vector<std::string>{"backgroundData.json", "galleryData.json", "messageData.json"}));
}

TEST_F(SaveSystemTest, SavesReplaceTheWholeFileAndLoadBackWhatWasSaved) {
  const MessageCompletionData messages{{"Welcome", "Second"}, {}};
  // The long name goes first: if the file were overwritten in place without being cut, the tail of
  // this text would remain behind the shorter second one.
  SaveSystem::Save({{std::string(5000, 'x')}, {}});
  SaveSystem::Save(messages);
  EXPECT_EQ(ReadRaw(Dir() / "messageData.json"),
            R"({"completedMessages":["Welcome","Second"],"pendingMessages":[]})");
  EXPECT_EQ(SaveSystem::Load(), messages);
  SaveSystem::SaveBackgroundData({"Sky"});
  EXPECT_EQ(SaveSystem::LoadBackgroundData(), BackgroundData{"Sky"});
  SaveSystem::SaveGalleryData({{"a", "b"}, 0});
  EXPECT_EQ(SaveSystem::LoadGalleryData(), (GalleryData{{"a", "b"}, 0}));
}

TEST_F(SaveSystemTest, FieldsNothingChangesSurviveALoadAndASave) {
  WriteRaw(Dir() / "messageData.json",
           R"({"completedMessages":["A"],"pendingMessages":["P1","P2"]})");
  // The members stand in the opposite order to the writer's, and one is unknown. After a load and
  // a save the known values are kept, the order is the writer's and the unknown member is gone.
  WriteRaw(Dir() / "galleryData.json",
           R"({"newImageCount":7,"collectedImageNames":["Beach"],"fromANewerVersion":true})");
  SaveSystem::Save(SaveSystem::Load());
  SaveSystem::SaveGalleryData(SaveSystem::LoadGalleryData());
  EXPECT_EQ(ReadRaw(Dir() / "messageData.json"),
            R"({"completedMessages":["A"],"pendingMessages":["P1","P2"]})");
  EXPECT_EQ(ReadRaw(Dir() / "galleryData.json"),
            R"({"collectedImageNames":["Beach"],"newImageCount":7})");
}

TEST_F(SaveSystemTest, AnEmptyFileIsANewRecordLikeAMissingOne) {
  LogCapture capture;
  for (const SaveFile& file : AllSaveFiles()) {
    SCOPED_TRACE(file.name);
    WriteRaw(Dir() / file.name, "");
    EXPECT_TRUE(file.loadsNewRecord());
  }
  EXPECT_TRUE(capture.Entries().empty());
  EXPECT_EQ(Listing(Dir().Path()).size(), 3u);  // nothing kept aside
}

// A damaged file gives a new record and one error line; it stays where it is and a copy is
// kept beside it, so the next save, which replaces it, does not destroy the only copy.
TEST_F(SaveSystemTest, AFileThatIsNotARecordIsLoggedKeptAsideAndReplacedOnlyByTheNextSave) {
  // Each text must be refused by all three loaders. The fourth therefore gives every record a
  // member of its own with the wrong type, as a loader ignores the members it does not know. The
  // last is one byte over the size limit.
  const std::string damagedTexts[] = {
      "this is not JSON",
      R"({"completedMessages":["Welco)",  // cut short
      R"(["Welcome"])",
      R"({"completedMessages":"Welcome","collectedImageNames":7,"backgroundImageName":[]})",
      std::string(engine::kMaxTextFileBytes + 1, ' '),
  };
  for (const SaveFile& file : AllSaveFiles()) {
    for (const std::string& damaged : damagedTexts) {
      SCOPED_TRACE(file.name + ": " + damaged.substr(0, 60));
      const fs::path path = Dir() / file.name;
      const fs::path copy = Dir() / (file.name + ".damaged");
      WriteRaw(path, damaged);
      LogCapture capture;
      EXPECT_TRUE(file.loadsNewRecord());
      ASSERT_EQ(capture.Entries().size(), 1u);
      EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
      EXPECT_TRUE(capture.Entries()[0].text.starts_with(file.loadPrefix));
      // Longer than the prefix alone, so the line must give a reason.
      EXPECT_GT(capture.Entries()[0].text.size(), file.loadPrefix.size());
      // Compared inside EXPECT_TRUE, so that a failure does not print the oversized text.
      EXPECT_TRUE(ReadRaw(path) == damaged);
      EXPECT_TRUE(ReadRaw(copy) == damaged);

      file.saveSample();
      EXPECT_EQ(ReadRaw(path), file.sampleText);
      EXPECT_TRUE(ReadRaw(copy) == damaged);
      // Still the one line from the load: the save that replaces the damaged file logs nothing.
      EXPECT_EQ(capture.Entries().size(), 1u);
      // Lets the next round start with no copy beside the file.
      fs::remove(copy);
    }
  }
  EXPECT_EQ(ReadRaw(Dir() / "messageData.json"),
            R"({"completedMessages":["Welcome"],"pendingMessages":[]})");
}

TEST_F(SaveSystemTest, DeletingLogsOneLinePerFileInOrderAndAMissingFileIsNoError) {
  ExpectResets({
      {{"galleryData.json"},
       {"No save data to delete.", "Gallery data deleted successfully.",
        "No background data to delete."}},
      {{"messageData.json", "galleryData.json", "backgroundData.json"},
       {"Save data deleted successfully.", "Gallery data deleted successfully.",
        "Background data deleted successfully."}},
      {{},
       {"No save data to delete.", "No gallery data to delete.", "No background data to delete."}},
  });
}

TEST_F(SaveSystemTest, AFailedDeleteIsLoggedAndTheOtherFilesAreStillDeleted) {
  WriteRaw(Dir() / "messageData.json" / "in-the-way", "x");  // a folder cannot be unlinked
  WriteRaw(Dir() / "galleryData.json", "{}");
  WriteRaw(Dir() / "backgroundData.json", "{}");
  LogCapture capture;
  SaveSystem::DeleteAllSaveData();
  // After the prefix comes the system's own text for EISDIR. The two Info lines below show that
  // the failure did not stop the remaining deletes.
  EXPECT_EQ(capture.Texts(LogLevel::Error),
            std::vector<std::string>{"Failed to delete save data: Is a directory"});
  EXPECT_EQ(capture.Texts(LogLevel::Info),
            (std::vector<std::string>{"Gallery data deleted successfully.",
                                      "Background data deleted successfully."}));
  EXPECT_EQ(Listing(Dir().Path()), std::vector<std::string>{"messageData.json"});
}

// A start after a kill inside the reset: the marker says the reset had begun, so it is run again
// whole, with its lines, and the marker goes; a start without one leaves the files alone.
TEST_F(SaveSystemTest, AnInterruptedResetIsFinishedByTheNextStartAndOnlyThen) {
  const struct {
    const char* name;
    bool marked;
    std::vector<std::string> present;
    std::vector<std::string> lines;
  } cases[] = {
      {"killed after the first deletion",
       true,
       {"galleryData.json", "backgroundData.json"},
       {"Finishing the reset that was interrupted.", "No save data to delete.",
        "Gallery data deleted successfully.", "Background data deleted successfully."}},
      {"killed after the last deletion",
       true,
       {},
       {"Finishing the reset that was interrupted.", "No save data to delete.",
        "No gallery data to delete.", "No background data to delete."}},
      {"no reset was under way",
       false,
       {"messageData.json", "galleryData.json", "backgroundData.json"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : c.present) WriteRaw(Dir() / name, "{}");
    if (c.marked) WriteRaw(Dir() / SaveSystem::kResetMarkerName, "reset\n");
    LogCapture capture;
    EXPECT_EQ(SaveSystem::FinishInterruptedReset(), c.marked);
    EXPECT_EQ(capture.Texts(), c.lines);
    EXPECT_EQ(Listing(Dir().Path()).size(), c.marked ? 0u : c.present.size());
    EXPECT_FALSE(SaveSystem::FinishInterruptedReset()) << "finished once";
    for (const std::string& name : c.present) fs::remove(Dir() / name);
  }
}

// A folder standing at a save file's name makes its saves fail (the rename cannot replace it)
// until it is taken away: a full disk that gets room again, on any machine.
void BlockSaves(const fs::path& file) {
  WriteRaw(file / "in-the-way", "x");
}
void UnblockSaves(const fs::path& file) {
  fs::remove_all(file);
}

// The owners save only on a change: a picture whose save failed would be lost at the next quit
// while the conversation that showed it is saved as completed. So the next save of any file
// writes it first, and so does the retry at quit; and what is deleted since is never written.
TEST_F(SaveSystemTest, AFailedSaveIsWrittenAgainWithTheNextChangeAndAtQuitUnlessDeletedSince) {
  const std::string beach = R"({"collectedImageNames":["Beach"],"newImageCount":0})";
  const std::string welcome = R"({"completedMessages":["Welcome"],"pendingMessages":[]})";
  const struct {
    const char* name;
    std::function<void()> afterTheDiskHasRoom;
    bool written;
  } cases[] = {
      {"the next change of another file",
       [] {
         SaveSystem::Save({{"Welcome"}, {}});
       },
       true},
      {"the retry at quit", [] { SaveSystem::RetryFailedSaves(); }, true},
      {"the reset in between",
       [] {
         SaveSystem::DeleteAllSaveData();
         SaveSystem::Save({{"Welcome"}, {}});
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path gallery = Dir() / "galleryData.json";
    BlockSaves(gallery);
    LogCapture capture;
    SaveSystem::SaveGalleryData({{"Beach"}, 0});
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(SaveSystem::HasFailedSaves());
    UnblockSaves(gallery);
    capture.Clear();
    c.afterTheDiskHasRoom();
    EXPECT_TRUE(capture.Texts(LogLevel::Error).empty()) << capture.Texts()[0];
    EXPECT_FALSE(SaveSystem::HasFailedSaves());
    if (c.written) {
      EXPECT_EQ(ReadRaw(gallery), beach);
    } else {
      EXPECT_FALSE(fs::exists(gallery)) << "the reset deleted it; it must not come back";
    }
    for (const std::string& name : Listing(Dir().Path())) fs::remove(Dir() / name);
  }
}

// Told once per run, after one file's save failed twice in a row (a save and its retry, or two
// saves), in words meant for the player; a retry that fails as before adds no log line.
TEST_F(SaveSystemTest, SavingThatKeepsFailingIsToldOnceAndRetriesDoNotRepeatTheSameLine) {
  std::vector<std::string> told;
  SaveSystem::SetTroubleListener([&told](const std::string& message) { told.push_back(message); });
  BlockSaves(Dir() / "galleryData.json");
  BlockSaves(Dir() / "messageData.json");
  LogCapture capture;
  SaveSystem::SaveGalleryData({{"Beach"}, 0});
  EXPECT_TRUE(told.empty()) << "one failure may be a moment's";
  SaveSystem::Save({{"Welcome"}, {}});  // retries the gallery, which fails again
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], SaveSystem::kSavesKeepFailingMessage);
  SaveSystem::Save({{"Welcome", "Second"}, {}});
  SaveSystem::RetryFailedSaves();
  EXPECT_EQ(told.size(), 1u) << "once per run";
  const auto errors = capture.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 3u) << "each save's failure, no retry's: "
                               << ::testing::PrintToString(errors);
  EXPECT_TRUE(errors[0].starts_with("Failed to save gallery data: ")) << errors[0];
  EXPECT_TRUE(errors[1].starts_with("Failed to save data: ")) << errors[1];
  EXPECT_TRUE(errors[2].starts_with("Failed to save data: ")) << errors[2];
  SaveSystem::SetTroubleListener(nullptr);
}

// A directory that refuses new entries, root included (the immutable attribute; for other
// users the permission bits suffice), for as long as this lives.
class UnwritableDirectory {
 public:
  explicit UnwritableDirectory(const fs::path& dir) : dir_(dir) {
    if (::geteuid() != 0) {
      active_ = ::chmod(dir.c_str(), 0500) == 0;
      return;
    }
#ifdef FS_IMMUTABLE_FL
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return;
    flags |= FS_IMMUTABLE_FL;
    active_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
#endif
  }
  ~UnwritableDirectory() {
    if (active_ && fd_ < 0) ::chmod(dir_.c_str(), 0700);
#ifdef FS_IMMUTABLE_FL
    if (active_ && fd_ >= 0) {
      int flags = 0;
      if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
      }
    }
#endif
    if (fd_ >= 0) ::close(fd_);
  }
  UnwritableDirectory(const UnwritableDirectory&) = delete;
  UnwritableDirectory& operator=(const UnwritableDirectory&) = delete;

  bool Active() const { return active_; }

 private:
  fs::path dir_;
  int fd_ = -1;
  // Set only once the change has succeeded, so the destructor undoes nothing that was not done.
  bool active_ = false;
};

TEST_F(SaveSystemTest, ASaveThatCannotBeWrittenIsLoggedAndChangesNothing) {
  WriteRaw(Dir() / "plain", "a regular file");
  const struct {
    const char* name;
    fs::path dataDir;
    std::string error;  // empty: depends on who runs the test
  } cases[] = {
      {"data directory below a regular file", Dir() / "plain" / "data", "Not a directory"},
      {"data directory missing", Dir() / "missing", "No such file or directory"},
      {"data directory closed to new files", Dir() / "closed", ""},
  };
  for (const auto& c : cases) {
    // In the third case the folder does not exist yet at this point; WriteRaw creates it below,
    // together with the first old file.
    UseDataDirectory(c.dataDir);
    MessageCompletionData inMemory{{"Welcome"}, {"P"}};
    const MessageCompletionData unchanged = inMemory;
    SaveSystem::Save(inMemory);
    EXPECT_EQ(inMemory, unchanged);
    for (const SaveFile& file : AllSaveFiles()) {
      SCOPED_TRACE(std::string(c.name) + ": " + file.name);
      // An empty error marks the case where the directory exists and holds an old file that must
      // survive. Only the log prefix is compared there, as the reason depends on how the directory
      // was closed.
      const bool withOldFile = c.error.empty();
      const std::string oldText = R"({"old":true})";
      if (withOldFile) WriteRaw(c.dataDir / file.name, oldText);
      // Made after the old file is written and destroyed at the end of each round, so that the
      // next round can write its own old file. In the first two cases there is no directory to
      // close, so it stays inactive and has no effect.
      UnwritableDirectory closed(c.dataDir);
      if (withOldFile && !closed.Active()) {
        GTEST_SKIP() << "cannot make a directory unwritable here";
      }
      // Taken just before the save and compared after it, so a leftover temporary file or a newly
      // created data directory would show.
      const auto before = Listing(Dir().Path());
      const auto beforeInside = withOldFile ? Listing(c.dataDir) : std::vector<std::string>{};

      LogCapture capture;
      file.saveSample();
      const auto lines = capture.Texts();
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
      if (withOldFile) {
        EXPECT_TRUE(lines[0].starts_with(file.savePrefix)) << lines[0];
      } else {
        EXPECT_EQ(lines[0], file.savePrefix + c.error);
      }
      EXPECT_EQ(Listing(Dir().Path()), before);
      if (withOldFile) {
        EXPECT_EQ(ReadRaw(c.dataDir / file.name), oldText);
        EXPECT_EQ(Listing(c.dataDir), beforeInside);
      }
    }
  }
}

TEST_F(SaveSystemTest, ADamagedFileThatCannotBeKeptAsideIsSaidSoAndLeftInPlace) {
  WriteRaw(Dir() / "messageData.json", "damaged");
  // The damaged file can still be read, but no copy can be created beside it.
  UnwritableDirectory closed(Dir().Path());
  if (!closed.Active()) GTEST_SKIP() << "cannot make a directory unwritable here";
  LogCapture capture;
  EXPECT_EQ(SaveSystem::Load(), MessageCompletionData{});
  const auto lines = capture.Texts(LogLevel::Error);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("Failed to load data: ")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("Failed to keep the damaged file ")) << lines[1];
  EXPECT_EQ(ReadRaw(Dir() / "messageData.json"), "damaged");
}

// What a full disk or an unreadable file does to the copy, made to happen on any machine: the
// copy's own name is taken by a folder, so it cannot be written.
TEST_F(SaveSystemTest, AFileThatCouldNotBeKeptAsideIsNotReplacedUntilACopyExists) {
  for (const SaveFile& file : AllSaveFiles()) {
    SCOPED_TRACE(file.name);
    const fs::path path = Dir() / file.name;
    const fs::path copy = Dir() / (file.name + ".damaged");
    WriteRaw(path, "damaged");
    fs::create_directories(copy / "in-the-way");
    LogCapture capture;
    EXPECT_TRUE(file.loadsNewRecord());
    // Saved twice to show that the refusal lasts and does not give way after the first attempt.
    file.saveSample();
    file.saveSample();
    EXPECT_EQ(ReadRaw(path), "damaged");
    const auto lines = capture.Texts(LogLevel::Error);
    // One line for the load, one for the failed copy and one for each refused save: 1 + 1 + 2 = 4.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with(file.loadPrefix)) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("Failed to keep the damaged file ")) << lines[1];
    for (const std::string& refused : {lines[2], lines[3]}) {
      EXPECT_TRUE(refused.starts_with(file.savePrefix +
                                      "the file could not be loaded and no copy of it could be "
                                      "kept aside ("))
          << refused;
      EXPECT_TRUE(refused.ends_with("), so it is left as it was")) << refused;
    }

    // Once the copy can be made, the next save makes it first, then replaces the file.
    fs::remove_all(copy);
    capture.Clear();
    // No load comes in between: the save itself retries the copy, and the damaged text has to
    // reach the copy before the sample replaces it.
    file.saveSample();
    EXPECT_TRUE(capture.Texts().empty());
    EXPECT_EQ(ReadRaw(copy), "damaged");
    EXPECT_EQ(ReadRaw(path), file.sampleText);
    fs::remove(copy);
  }
}

TEST_F(SaveSystemTest, DeletingAFileThatCouldNotBeKeptAsideLetsTheNextSaveWriteIt) {
  WriteRaw(Dir() / "galleryData.json", "damaged");
  fs::create_directories(Dir() / "galleryData.json.damaged" / "in-the-way");
  LogCapture capture;
  EXPECT_EQ(SaveSystem::LoadGalleryData(), GalleryData{});
  SaveSystem::DeleteGalleryData();  // the player's reset
  capture.Clear();
  // The folder is still in the copy's place, so a copy remains impossible. The save goes through
  // because the delete removed the file that was being protected.
  SaveSystem::SaveGalleryData({{"Beach"}, 0});
  EXPECT_TRUE(capture.Texts().empty());
  EXPECT_EQ(ReadRaw(Dir() / "galleryData.json"),
            R"({"collectedImageNames":["Beach"],"newImageCount":0})");
}

// A parser's own text can quote the bytes it read; from a file, they are escaped like a name.
TEST_F(SaveSystemTest, WhatALoadErrorQuotesFromTheFileIsEscaped) {
  // The bytes c2 9b are the UTF-8 form of the control character U+009B. They stand where a value
  // should begin, so the parser stops there and its message quotes them.
  WriteRaw(Dir() / "backgroundData.json", "{\"backgroundImageName\":\xc2\x9b}");
  LogCapture capture;
  EXPECT_EQ(SaveSystem::LoadBackgroundData(), BackgroundData{});
  const std::string line = capture.Texts(LogLevel::Error).at(0);
  EXPECT_TRUE(line.starts_with("Failed to load background data: ")) << line;
  EXPECT_NE(line.find("\\xc2"), std::string::npos) << line;
  EXPECT_EQ(engine::EscapeForLog(line), line) << "nothing raw is left to escape";
}

// Traces a trivial program, so the answer is no both when strace is missing and when the system
// forbids tracing.
bool StraceWorks() {
  return std::system("strace -f -o /dev/null true >/dev/null 2>&1") == 0;
}

// The command that runs one save of the names "New" and "Second" into `data` under strace
// (after a load of the file, with `loadFirst`).
// LeakSanitizer cannot work under ptrace; the variable means nothing to other builds.
std::string StraceSave(const std::string& straceOptions, const fs::path& data,
                       const fs::path& output, bool loadFirst = false) {
  return "ASAN_OPTIONS=detect_leaks=0 strace -f " + straceOptions + " " +
         UNREAD_SAVE_MESSAGES_ONCE + " " + data.string() + (loadFirst ? " --load-first" : "") +
         " New Second >" + output.string() + " 2>&1";
}

// How many `syscall` calls the saving program makes before the save opens its temporary file,
// counted in a dry run: sanitizer builds make writes of their own the first time they check a
// dynamic type, so "the save's first write" is not always the program's first.
int CallsBeforeTheSave(const std::string& syscall, const fs::path& scratch) {
  const fs::path data = scratch / "dry-run";
  const fs::path trace = scratch / "trace";
  fs::create_directories(data);
  // openat is traced along with the counted call because opening a name with ".tmp." in it marks
  // the point where the save begins.
  const std::string command =
      StraceSave("-o " + trace.string() + " -e trace=openat," + syscall, data, scratch / "out");
  if (std::system(command.c_str()) != 0) return -1;
  std::istringstream lines(ReadRaw(trace));
  int calls = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("openat(") != std::string::npos && line.find(".tmp.") != std::string::npos) {
      fs::remove_all(data);
      return calls;
    }
    // With -f, strace puts the process id before each call in the trace file, as in "1234 write(".
    // The space in the pattern therefore matches a whole name and keeps "pwrite(" from being
    // counted as "write(".
    if (line.find(" " + syscall + "(") != std::string::npos) ++calls;
  }
  // No temporary file was opened, so there is no save to count up to; the caller treats -1 as a
  // failed dry run.
  return -1;
}

// A real save in a separate process with faults injected into its system calls: a full disk,
// an I/O error while flushing, a refused rename.
TEST_F(SaveSystemTest, InjectedFaultsAreLoggedWithTheSavePrefixAndKeepTheOldFileWhole) {
  if (!StraceWorks()) GTEST_SKIP() << "strace is not available or may not trace here";
  // The first fsync of the save flushes the file and the second the directory, so the old text
  // survives a fault in the first while the new text is already in place at the second. The rename
  // case lists three calls because a rename may reach the system as any of them.
  const struct {
    const char* syscall;
    const char* error;
    int when;  // the save's n-th call of its kind; 0 for every call
    const char* output;
    bool newContent;
  } cases[] = {
      {"write", "ENOSPC", 1, "Failed to save data: No space left on device\n", false},
      {"write", "EIO", 1, "Failed to save data: Input/output error\n", false},
      {"fsync", "EIO", 1, "Failed to save data: Input/output error\n", false},
      {"rename,renameat,renameat2", "EACCES", 0, "Failed to save data: Permission denied\n", false},
      // Renamed, but the directory flush failed: not known to survive a power cut.
      {"fsync", "EIO", 2, "Failed to save data: Input/output error\n", true},
      {"write", "EINTR", 1, "", true},  // retried
  };
  const std::string oldText = R"({"completedMessages":["Old"],"pendingMessages":[]})";
  const std::string newText = R"({"completedMessages":["New","Second"],"pendingMessages":[]})";
  for (const auto& c : cases) {
    std::string injection = std::string(c.syscall) + ":error=" + c.error;
    // Without a "when" part every call of the listed kinds fails, which suits the rename case and
    // needs no dry run.
    if (c.when > 0) {
      const int before = CallsBeforeTheSave(c.syscall, Dir().Path());
      ASSERT_GE(before, 0) << "the dry run did not save";
      // strace counts from the program's start, so the save's own position is added to the calls
      // made before it: with 3 earlier writes, the save's first is number 4 and the text ends in
      // ":when=4". Only that one call fails, so the program can still print its log lines
      // afterwards.
      injection += ":when=" + std::to_string(before + c.when);
    }
    SCOPED_TRACE(injection);
    const fs::path data = Dir() / "data";
    fs::remove_all(data);
    WriteRaw(data / "messageData.json", oldText);
    const fs::path output = Dir() / "output";
    const int status =
        std::system(StraceSave("-o /dev/null -e inject=" + injection, data, output).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // The saving program exits with 0 even when its save fails, so another status means that the
    // run itself went wrong.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadRaw(output), c.output);
    EXPECT_EQ(ReadRaw(data / "messageData.json"), c.newContent ? newText : oldText);
    // Whether the save failed or succeeded, no temporary file may be left in the directory.
    EXPECT_EQ(Listing(data), std::vector<std::string>{"messageData.json"});
  }
}

// How many `openat` calls the program makes before it opens `file` by name, counted in a dry
// run of a load and a save.
int OpensBefore(const std::string& file, const fs::path& scratch) {
  const fs::path data = scratch / "dry-run";
  const fs::path trace = scratch / "trace";
  fs::create_directories(data);
  const std::string command =
      StraceSave("-o " + trace.string() + " -e trace=openat", data, scratch / "out", true);
  if (std::system(command.c_str()) != 0) return -1;
  std::istringstream lines(ReadRaw(trace));
  int calls = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("openat(") == std::string::npos) continue;
    if (line.find("/" + file + "\"") != std::string::npos) {
      fs::remove_all(data);
      return calls;
    }
    ++calls;
  }
  return -1;
}

// A transient error on opening a save file that does not exist (an I/O error, a full file
// table) is logged as a failed load, but there is no damaged file to keep: the save that
// follows is written.
TEST_F(SaveSystemTest, ATransientErrorOnOpeningAnAbsentFileDoesNotBlockItsSaves) {
  if (!StraceWorks()) GTEST_SKIP() << "strace is not available or may not trace here";
  for (const char* error : {"EIO", "EMFILE", "EINTR"}) {
    SCOPED_TRACE(error);
    const int before = OpensBefore("messageData.json", Dir().Path());
    ASSERT_GE(before, 0) << "the dry run did not load";
    const std::string injection =
        std::string("openat:error=") + error + ":when=" + std::to_string(before + 1);
    const fs::path data = Dir() / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path output = Dir() / "output";
    const int status =
        std::system(StraceSave("-o /dev/null -e inject=" + injection, data, output, true).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const std::string lines = ReadRaw(output);
    EXPECT_TRUE(lines.starts_with("Failed to load data: ")) << lines;
    EXPECT_EQ(lines.find("kept aside"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("Failed to save data"), std::string::npos) << lines;
    EXPECT_EQ(ReadRaw(data / "messageData.json"),
              R"({"completedMessages":["New","Second"],"pendingMessages":[]})");
    EXPECT_EQ(Listing(data), std::vector<std::string>{"messageData.json"});
  }
}

}  // namespace
}  // namespace game::testing
