/*
 * Checks the file functions against real files, folders, links and pipes in temporary folders. The
 * atomic write is tried from three sides: its plain results, system call faults injected by strace
 * into a separate save_once process, and a forked writer killed at random moments. In each of
 * these the target must hold one whole text, old or new. The remaining tests cover bounded reads,
 * existence and deletion, copies set aside, and the cleaning of temporary files that killed
 * writers leave.
 */
#include "engine/io/text_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "tests/engine/io/temp_dir.h"

namespace engine::testing {
namespace {

TEST(WriteTextFileAtomicTest, CreatesThenReplacesTheWholeFilePrivatelyWithNoLeftovers) {
  TempDir dir;
  const auto file = dir / "messageData.json";
  // The long text goes first, so a shorter one written over it in place would show leftover bytes
  // at its end. The last text is empty and must give an empty file.
  const std::string longText(100000, 'x');
  for (const std::string& text : {longText, std::string("{\"a\":[]}"), std::string()}) {
    const IoResult result = WriteTextFileAtomic(file, text);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadRaw(file), text);
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"messageData.json"});
  }
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask keeps the permission bits and drops the file type. 0600 lets the owner alone read and
  // write, and it has to hold after replacements as well.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(WriteTextFileAtomicTest, ReportsAPlaceThatCannotBeWrittenAndLeavesItAsItWas) {
  struct Case {
    const char* name;
    // Builds the obstacle in the row's own folder and returns the path to write to.
    std::function<std::filesystem::path(const TempDir&)> prepare;
    const char* error;
  };
  const Case cases[] = {
      {"parent is a regular file",
       [](const TempDir& d) {
         WriteRaw(d / "plain", "keep");
         return d / "plain" / "file.json";
       },
       "Not a directory"},
      {"parent is missing", [](const TempDir& d) { return d / "missing" / "file.json"; },
       "No such file or directory"},
      {"name is a folder",
       [](const TempDir& d) {
         WriteRaw(d / "file.json" / "inside", "keep");
         return d / "file.json";
       },
       "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto file = c.prepare(dir);
    // Taken after the obstacle is built and before the write, so a temporary file left by the
    // failed write would show as a difference.
    const auto before = Listing(dir.Path());
    const IoResult result = WriteTextFileAtomic(file, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(Listing(dir.Path()), before);
  }
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The second test is nested
// because a compiler without __has_feature could not parse the call in the same condition.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

bool StraceWorks() {
  // Traces a trivial program. The result is not 0 when strace is missing and also when it is
  // installed but tracing is forbidden, as in some containers.
  return std::system("strace -f -o /dev/null true >/dev/null 2>&1") == 0;
}

// Faults injected into the system calls of one real save, in a separate process. Only calls
// that the loader does not make before main() are counted on (write, fsync, rename).
TEST(WriteTextFileAtomicTest, InjectedFaultsAreReportedAndKeepTheOldFileWhole) {
  if (!StraceWorks()) GTEST_SKIP() << "strace is not available or may not trace here";
  struct Case {
    const char* injection;
    bool ok;
    const char* error;  // what the saver reports; empty when its output is lost too
    bool newContent;
    // AddressSanitizer's runtime writes to a pipe itself and cannot take every write failing.
    bool everyWrite = false;
  };
  // "when=1" fails the first such call and "when=2" the second; without it each matching call
  // fails. The rename row lists three calls because which of them the C library uses depends on
  // the platform.
  const Case cases[] = {
      {"write:error=ENOSPC:when=1", false, "No space left on device", false},
      {"write:error=ENOSPC", false, "", false, true},  // the report's writes fail too
      {"write:error=EIO:when=1", false, "Input/output error", false},
      {"write:error=EINTR:when=1", true, "", true},  // retried
      {"fsync:error=EIO:when=1", false, "Input/output error", false},
      {"rename,renameat,renameat2:error=EACCES", false, "Permission denied", false},
      // The rename happened but may not survive a power cut: not reported as done.
      {"fsync:error=EIO:when=2", false, "Input/output error", true},
  };
  // Different letters and lengths, so a cut or mixed file equals neither text.
  const std::string oldText(5000, 'o');
  const std::string newText(7000, 'n');
  // Turns the content into a short word, so a failed comparison does not print thousands of
  // letters.
  const auto Describe = [&](const std::string& content) -> std::string {
    if (content == oldText) return "old";
    if (content == newText) return "new";
    return std::to_string(content.size()) + " other bytes";
  };
  for (const Case& c : cases) {
    if (c.everyWrite && kAddressSanitizer) continue;
    SCOPED_TRACE(c.injection);
    TempDir dir;
    const auto file = dir / "galleryData.json";
    WriteRaw(file, oldText);
    const auto output = dir / "output";
    // LeakSanitizer cannot work under ptrace; the variable means nothing to other builds.
    const std::string command =
        std::string("ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null -e inject=") + c.injection +
        " " + UNREAD_SAVE_ONCE + " " + file.string() + " " + newText + " >" + output.string() +
        " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // strace exits with the status of the program it traced, so this is save_once's own answer: 0
    // for done, 1 for failed.
    EXPECT_EQ(WEXITSTATUS(status), c.ok ? 0 : 1);
    const std::string reported = ReadRaw(output);
    // The output file lies in the same folder and has to go before the listing below is compared.
    std::filesystem::remove(output);
    if (*c.error != '\0') {
      EXPECT_EQ(reported, c.error);
    }
    const std::string content = ReadRaw(file);
    // The row with the second fsync failing expects exit 1 and yet the new text, since the rename
    // has already taken place by then.
    EXPECT_EQ(Describe(content), c.newContent ? "new" : "old");
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"galleryData.json"});
  }
}

TEST(WriteTextFileAtomicTest, AWriterKilledAtRandomMomentsAlwaysLeavesOneWholeRecord) {
  TempDir dir;
  const auto file = dir / "backgroundData.json";
  const std::string records[] = {std::string(40000, 'a'), std::string(300, 'b')};
  // Puts a whole record in place before the first kill, so a child killed before its first rename
  // still leaves something valid to read.
  ASSERT_TRUE(WriteTextFileAtomic(file, records[0]).ok);
  // The kills must land across several saves, however fast this machine saves (an emulated
  // processor is many times slower): the range covers at least six saves.
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 6; ++i) WriteTextFileAtomic(file, records[0]);
  const auto sixSaves = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  // The fixed seed repeats the same delays in each run on a given library; where a kill lands
  // still depends on scheduling.
  std::mt19937 random(20261223);
  // With six saves taking 9000 microseconds the delays run from 0 to 9000; with 1200 they still
  // run up to 3000.
  std::uniform_int_distribution<int> delayMicroseconds(
      0, std::max(3000, static_cast<int>(sixSaves.count())));
  int sawEach[2] = {0, 0};
  for (int round = 0; round < 250; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child loops until it is killed, so it never returns into the test runner. Even turns
      // write the first record and odd turns the second.
      for (unsigned i = 0;; ++i) WriteTextFileAtomic(file, records[i % 2]);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone before the file is read, and reaps it so that 250
    // rounds do not pile up zombies.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string text = ReadRaw(file);
    ASSERT_TRUE(text == records[0] || text == records[1])
        << "round " << round << ": " << text.size() << " bytes";
    ++sawEach[text == records[0] ? 0 : 1];
  }
  // Had all the kills come before the child's second save, the loop above would have proved
  // little; seeing both records shows that replacements did happen.
  EXPECT_GT(sawEach[0], 0);
  EXPECT_GT(sawEach[1], 0);
  // The kills leave temporary files behind; start-up cleaning removes them and nothing else.
  Log::SetConsoleEnabled(false);
  RemoveStaleTemporaryFiles(dir.Path());
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"backgroundData.json"});
}

TEST(ReadTextFileTest, ReadsRegularFilesUpToTheLimitOnly) {
  TempDir dir;
  // Exactly 16 bytes pass a limit of 16 and 17 do not. The content is zeros, so a read that
  // stopped at a terminator would come back empty.
  WriteRaw(dir / "exact", std::string(16, '\0'));
  WriteRaw(dir / "over", std::string(17, 'x'));
  std::filesystem::create_directory(dir / "folder");
  // Opening a pipe for reading normally waits for a writer, and there is none here, so a plain
  // open would hang the test.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // must not block the read

  struct Case {
    const char* name;
    bool ok;
    const char* error;
    // True for the absent file alone, which lets a caller tell "nothing there yet" from a file
    // that cannot be read.
    bool missing;
  };
  const Case cases[] = {
      {"exact", true, "", false},
      {"over", false, "file too large", false},
      {"absent", false, "No such file or directory", true},
      {"folder", false, "not a regular file", false},
      {"fifo", false, "not a regular file", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult result = ReadTextFile(dir / c.name, 16);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.missing, c.missing);
    if (c.ok) {
      EXPECT_EQ(result.text, std::string(16, '\0'));
    }
  }
  EXPECT_EQ(ReadTextFile(dir / "over").text, std::string(17, 'x'));  // default limit: 1 MiB
}

TEST(FileOperationsTest, ExistsAndDeleteTellAbsentFromPresent) {
  TempDir dir;
  WriteRaw(dir / "save", "x");
  // The link's target does not exist. The link itself must count as present, so FileExists may not
  // follow it as std::filesystem::exists would.
  std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
  EXPECT_TRUE(FileExists(dir / "save"));
  EXPECT_TRUE(FileExists(dir / "dangling"));
  EXPECT_FALSE(FileExists(dir / "absent"));

  EXPECT_TRUE(DeleteFile(dir / "save").ok);
  EXPECT_FALSE(FileExists(dir / "save"));
  const IoResult again = DeleteFile(dir / "save");
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.error, "No such file or directory");
}

TEST(FileOperationsTest, CopyAsideKeepsEveryByteWhateverTheSize) {
  TempDir dir;
  std::string damaged(kMaxTextFileBytes + 12345, '\0');
  // Every seventh byte gets the low eight bits of its index, the rest stay zero: index 259 gives
  // 3. A shifted or shortened copy would therefore differ.
  for (std::size_t i = 0; i < damaged.size(); i += 7) damaged[i] = static_cast<char>(i);
  WriteRaw(dir / "prefs", damaged);
  WriteRaw(dir / "prefs.damaged", "an older copy");
  const IoResult copied = CopyFileAside(dir / "prefs", dir / "prefs.damaged");
  ASSERT_TRUE(copied.ok) << copied.error;
  EXPECT_EQ(ReadRaw(dir / "prefs.damaged"), damaged);
  EXPECT_EQ(ReadRaw(dir / "prefs"), damaged);

  // A copy whose source is missing must fail without leaving an empty file under the new name.
  const IoResult missing = CopyFileAside(dir / "absent", dir / "absent.damaged");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"prefs", "prefs.damaged"}));
}

TEST(FileOperationsTest, StaleTemporaryFilesOfOurWriterAreRemovedAndNothingElse) {
  TempDir dir;
  // Both names end in ".tmp.", a number, a dash and a number. In the second, an earlier ".tmp."
  // must not spoil the match.
  const std::vector<std::string> stale = {"preferences.json.tmp.123-0", "a.tmp.b.tmp.9-77"};
  // Near misses: no numbers, letters for the number, one number of the pair lacking, nothing
  // before ".tmp.", or more text after the pair.
  const std::vector<std::string> kept = {
      "preferences.json", "notes.tmp", "x.tmp.abc",     "x.tmp.12-",
      "x.tmp.-1",         ".tmp.1-2",  "x.tmp.1-2.bak",
  };
  for (const auto& name : stale) WriteRaw(dir / name, "half");
  for (const auto& name : kept) WriteRaw(dir / name, "mine");
  // The name fits the pattern, but this is a folder, and folders stay.
  std::filesystem::create_directory(dir / "folder.tmp.1-2");
  LogCapture capture;
  Log::SetConsoleEnabled(false);
  RemoveStaleTemporaryFiles(dir.Path());
  Log::SetConsoleEnabled(true);
  std::vector<std::string> expected = kept;
  expected.push_back("folder.tmp.1-2");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Listing(dir.Path()), expected);
  EXPECT_EQ(capture.Texts(LogLevel::Info).size(), stale.size());
}

// A file name is outside input too: anyone who can write into the folder chooses it.
TEST(FileOperationsTest, ARemovedFileIsNamedWithItsControlsAndBadBytesEscaped) {
  TempDir dir;
  // Written raw, the newline would start a second log line that looks like a genuine error. The
  // byte 0xff is not valid UTF-8.
  WriteRaw(dir / "x\n[error] Failed to save data: forged\xff.tmp.1-2", "half");
  LogCapture capture;
  Log::SetConsoleEnabled(false);
  RemoveStaleTemporaryFiles(dir.Path());
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(capture.Texts(),
            std::vector<std::string>{
                "Removed a temporary file left by an interrupted write: " + dir.Path().string() +
                "/x\\n[error] Failed to save data: forged\\xff.tmp.1-2"});
}

}  // namespace
}  // namespace engine::testing
