/*
 * Starts the game through GameHost::Create and checks what comes back: a host or null, the error
 * text, the log lines and the files in the data folder. SampleGame fills in the settings, and
 * GameHostStartTest lends each test a temporary folder and a log capture, while the headless test
 * prepares its own. In the tests about a shared folder the lifetime of the first host matters,
 * because it keeps the folder for as long as it exists. Files are planted by hand to stand for a
 * save in progress, then read back to see who touched them.
 */
#include "app/harness/game_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/font_library.h"
#include "tests/engine/io/temp_dir.h"

namespace unread {
namespace {

// OpenUrl is a free function that is given no host, so creating a headless host has to change what
// it does for the whole process.
TEST(GameHost, AHeadlessRunNamesAPageInTheLogInsteadOfOpeningABrowser) {
  engine::Log::SetConsoleEnabled(false);
  engine::LogCapture log;
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / "unread-game-host-headless-url";
  // The folder name is fixed, so what an earlier run left there has to go before the host reads
  // it.
  std::filesystem::remove_all(data);
  {
    // The inner block destroys the host before its folder is removed, so nothing it does on the
    // way out can bring files back.
    HostSettings settings;
    settings.assetsDir = std::filesystem::path(UNREAD_FIXTURES_DIR) / "app";
    settings.dataDir = data;
    settings.headless = true;
    std::string error;
    const std::unique_ptr<GameHost> host = GameHost::Create(settings, error);
    ASSERT_TRUE(host) << error;
    EXPECT_TRUE(engine::OpenUrl("https://example.com/support"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info,
                     "Headless run: not opening https://example.com/support in the browser."));
    EXPECT_FALSE(engine::OpenUrl("file:///etc/passwd")) << "the address check still applies";
  }
  std::filesystem::remove_all(data);
  engine::Log::SetConsoleEnabled(true);
}

using engine::testing::ReadRaw;
using engine::testing::TempDir;
using engine::testing::WriteRaw;

// Sets the two folders and leaves the other settings at their defaults; a test that needs more
// changes the returned copy.
HostSettings SampleGame(const std::filesystem::path& dataDir) {
  HostSettings settings;
  settings.assetsDir = std::filesystem::path(UNREAD_FIXTURES_DIR) / "app";
  settings.dataDir = dataDir;
  return settings;
}

// Hosts are locals of the test bodies, so they are gone before the fixture is. Members are then
// destroyed in reverse order: the log capture first, the folder last.
class GameHostStartTest : public ::testing::Test {
 protected:
  GameHostStartTest() { engine::Log::SetConsoleEnabled(false); }
  ~GameHostStartTest() override { engine::Log::SetConsoleEnabled(true); }

  TempDir dir_;
  engine::LogCapture log_;
};

// A second game on the same folder would delete the first one's temporary file in the middle
// of its save, and then overwrite its saves; it does not start and touches nothing.
TEST_F(GameHostStartTest, ASecondGameOnTheSameDataFolderSaysSoAndTouchesNothing) {
  std::string error;
  std::unique_ptr<GameHost> first = GameHost::Create(SampleGame(dir_.Path()), error);
  ASSERT_TRUE(first) << error;
  // Both hosts live in this one process, so the refusal cannot depend on the two games having
  // different process numbers.
  const std::string saving = "messageData.json.tmp." + std::to_string(::getpid()) + "-999";
  WriteRaw(dir_ / saving, "{\"completedMessages\":[\"Wel");  // the first game mid-save
  WriteRaw(dir_ / "preferences.json", "not yet");
  // Taken after both files are planted, so the listing covers them as well as what the first host
  // made.
  const auto before = engine::testing::Listing(dir_.Path());
  // Drops the lines of the first start, so the check for an empty log below is about the second
  // start alone.
  log_.Clear();

  std::unique_ptr<GameHost> second = GameHost::Create(SampleGame(dir_.Path()), error);
  EXPECT_FALSE(second);
  EXPECT_EQ(error, "Unread is already running with its saves in " + dir_.Path().string() +
                       " (process " + std::to_string(::getpid()) +
                       "). Close it first, or start this one with --data-dir and another folder.");
  EXPECT_TRUE(log_.Entries().empty());
  EXPECT_EQ(engine::testing::Listing(dir_.Path()), before);
  EXPECT_EQ(ReadRaw(dir_ / saving), "{\"completedMessages\":[\"Wel");
  EXPECT_EQ(ReadRaw(dir_ / "preferences.json"), "not yet");

  // Once the first has quit, the folder is free (and what it left is cleaned up).
  std::filesystem::remove(dir_ / "preferences.json");
  // Destroying the first host is what gives up the folder; without this the next Create would be
  // refused again.
  first.reset();
  second = GameHost::Create(SampleGame(dir_.Path()), error);
  EXPECT_TRUE(second) << error;
  // The file name holds the number of a process that is still running, so the cleanup cannot wait
  // for that process to end.
  EXPECT_FALSE(std::filesystem::exists(dir_ / saving));
}

// Deleting the lock file while a game plays must not let a second game in to clean up the first
// one's half-written save.
TEST_F(GameHostStartTest, ASecondGameStaysOutWhenTheLockFileWasDeleted) {
  std::string error;
  std::unique_ptr<GameHost> first = GameHost::Create(SampleGame(dir_.Path()), error);
  ASSERT_TRUE(first) << error;
  const std::string saving = "galleryData.json.tmp." + std::to_string(::getpid()) + "-998";
  WriteRaw(dir_ / saving, "{\"collectedImageNames\":[");
  ASSERT_TRUE(std::filesystem::remove(dir_ / "unread.lock"));

  std::unique_ptr<GameHost> second = GameHost::Create(SampleGame(dir_.Path()), error);
  EXPECT_FALSE(second);
  // With the lock file gone, the message leaves out the process number that the test above
  // expects.
  EXPECT_EQ(error, "Unread is already running with its saves in " + dir_.Path().string() +
                       ". Close it first, or start this one with --data-dir and another folder.");
  EXPECT_EQ(ReadRaw(dir_ / saving), "{\"collectedImageNames\":[");
  // The refused start must not leave a new lock file in a folder that belongs to the first game.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "unread.lock"));
}

// Covers a path that is itself a file and a path below a file. The first gets the game's own
// wording, the second ends with the system's reason.
TEST_F(GameHostStartTest, ADataFolderThatCannotBeOneIsASingleClearError) {
  WriteRaw(dir_ / "plain", "x");
  const struct {
    std::filesystem::path dataDir;
    std::string error;
  } cases[] = {
      {dir_ / "plain", "Cannot keep the player's progress in " + (dir_ / "plain").string() +
                           ": it is a file, not a folder."},
      {dir_ / "plain" / "data", "Cannot keep the player's progress in " +
                                    (dir_ / "plain" / "data").string() + ": Not a directory."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataDir);
    log_.Clear();
    std::string error;
    EXPECT_FALSE(GameHost::Create(SampleGame(c.dataDir), error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(log_.Entries().empty()) << "nothing else is tried, so nothing else fails";
  }
  EXPECT_EQ(ReadRaw(dir_ / "plain"), "x");
}

TEST_F(GameHostStartTest, AMissingDataFolderIsMadeAndLocked) {
  std::string error;
  // Neither "new" nor "profile" exists yet, so the parent folder has to be made too.
  std::unique_ptr<GameHost> host = GameHost::Create(SampleGame(dir_ / "new" / "profile"), error);
  ASSERT_TRUE(host) << error;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "new" / "profile" / "unread.lock"));
}

// Whatever the machine has, the game's letters are its own: on a machine with only the
// regular and bold system faces, italics would otherwise be the regular face slanted.
TEST_F(GameHostStartTest, TheGameDrawsWithItsOwnFaces) {
  HostSettings settings = SampleGame(dir_.Path());
  // The real assets replace the fixture's, since the faces checked below are the ones the game
  // ships.
  settings.assetsDir = std::filesystem::path(UNREAD_SOURCE_DIR) / "assets";
  std::string error;
  std::unique_ptr<GameHost> host = GameHost::Create(settings, error);
  ASSERT_TRUE(host) << error;
  engine::FontLibrary& fonts = engine::FontLibrary::Shared();
  const std::filesystem::path bundled = settings.assetsDir / "fonts";
  // Whole paths are compared, so a copy of the same face installed on the system would not pass.
  EXPECT_EQ(fonts.FaceFile(engine::FontStyle::Normal), bundled / "DejaVuSans.ttf");
  EXPECT_EQ(fonts.FaceFile(engine::FontStyle::Bold), bundled / "DejaVuSans-Bold.ttf");
  EXPECT_EQ(fonts.FaceFile(engine::FontStyle::Italic), bundled / "DejaVuSans-Oblique.ttf");
  EXPECT_EQ(fonts.FaceFile(engine::FontStyle::BoldItalic), bundled / "DejaVuSans-BoldOblique.ttf");
}

}  // namespace
}  // namespace unread
