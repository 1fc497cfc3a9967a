/*
 * Checks the JSON form of a story coverage record, in memory and on disk. One sample run is turned
 * into text, parsed back and compared, and broken texts must be refused with a reason. The file
 * tests write and read that record in a temporary folder, then ask CoverageTargetProblem which
 * paths a run may write to.
 */
#include "game/content/coverage_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/game/content/tool/temp_folder.h"

namespace game {
namespace {

StoryCoverage ARun() {
  StoryCoverage coverage;
  coverage.ConversationOpened("Welcome");
  coverage.LineShown("Welcome", 0);
  coverage.LineShown("Welcome", 12);
  coverage.AnswerTaken("Welcome", 4, ChoiceAnswer::B);
  coverage.ConversationCompleted("Welcome");
  coverage.PictureCollected("GalleryImages/Office");
  coverage.CallRang("calls/MiaWelcome");
  return coverage;
}

// Binary mode keeps the text byte for byte, and the temporary stream closes the file before the
// function returns.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(CoverageFileTest, ARecordReadsBackAsItWasWritten) {
  const StoryCoverage run = ARun();
  const CoverageParseResult parsed = ParseCoverage(CoverageText(run));
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.coverage, run);
}

TEST(CoverageFileTest, TheTextIsPlainJsonADesignerCanRead) {
  // The whole text is compared, with its two-space indent and final line end. Line indexes are
  // object keys, so they are strings. The pair under "4" holds the counts for answers A and B in
  // that order: the one AnswerTaken with B gives 0 and 1. An empty part such as "transcripts" is
  // still written.
  EXPECT_EQ(CoverageText(ARun()), R"({
  "unreadCoverage": 1,
  "conversations": {
    "Welcome": {
      "opened": 1,
      "completed": 1,
      "lines": {
        "0": 1,
        "12": 1
      },
      "answers": {
        "4": [
          0,
          1
        ]
      }
    }
  },
  "pictures": {
    "GalleryImages/Office": 1
  },
  "calls": {
    "calls/MiaWelcome": 1
  },
  "transcripts": {}
}
)");
}

TEST(CoverageFileTest, WhatIsNotACoverageRecordIsRefusedWithTheReason) {
  // Each error is a fragment to be found in the reason, so the first case can stop before the
  // details that follow the bracket.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "it is not JSON ("},
      {R"({"completedMessages":["Welcome"]})", "it has no \"unreadCoverage\" member"},
      {R"({"unreadCoverage": 2})", "it is of format 2; this one reads format 1"},
      {R"({"unreadCoverage": 1, "conversations": []})", "\"conversations\" must be an object"},
      {R"({"unreadCoverage": 1, "conversations": {"W": {"opened": -1}}})",
       "conversation \"W\" \"opened\" must be a whole number from 0"},
      {R"({"unreadCoverage": 1, "conversations": {"W": {"lines": {"x": 1}}}})",
       "conversation \"W\" \"lines\" has \"x\" where a line index (0, 1, ...) belongs"},
      {R"({"unreadCoverage": 1, "conversations": {"W": {"lines": {"-2": 1}}}})",
       "has \"-2\" where a line index"},
      {R"({"unreadCoverage": 1, "conversations": {"W": {"answers": {"3": [1]}}}})",
       "conversation \"W\" answers of line 3 must be a pair of counts"},
      {R"({"unreadCoverage": 1, "pictures": {"GalleryImages/Office": 1.5}})",
       "picture \"GalleryImages/Office\" must be a whole number from 0"},
  };
  for (const auto& c : cases) {
    const CoverageParseResult parsed = ParseCoverage(c.text);
    EXPECT_FALSE(parsed.ok) << c.text;
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << "\n" << parsed.error;
    // A refused text leaves nothing behind, even when the fault lies deep inside a record whose
    // format number was accepted.
    EXPECT_TRUE(parsed.coverage.Empty()) << c.text;
  }
}

TEST(CoverageFileTest, ARecordIsWrittenWholeAndReadBackFromItsFile) {
  content_testing::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "run.json";
  ASSERT_TRUE(WriteCoverageFile(file, ARun()).ok);
  const CoverageParseResult read = ReadCoverageFile(file);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.coverage, ARun());

  const CoverageParseResult missing = ReadCoverageFile(folder.Path() / "none.json");
  EXPECT_FALSE(missing.ok);
  // Only the start is compared, because the rest of the message is the cause of the failed read.
  EXPECT_EQ(missing.error.rfind("cannot read " + (folder.Path() / "none.json").string() + ": ", 0),
            0u)
      << missing.error;
  const std::filesystem::path other = folder.Path() / "other.json";
  // Valid JSON, but a list has no members, so it is refused for the missing one and not as broken
  // JSON.
  Write(other, "[1, 2]");
  EXPECT_EQ(ReadCoverageFile(other).error,
            other.string() + " is not a coverage record: it has no \"unreadCoverage\" member");
}

TEST(CoverageFileTest, ARunMayRecordOnlyWhereNothingButARecordIsReplaced) {
  content_testing::TempFolder folder;
  const std::filesystem::path fresh = folder.Path() / "fresh.json";
  // An empty text means that the path may be written to; otherwise the text is the reason against
  // it.
  EXPECT_EQ(CoverageTargetProblem(fresh), "");

  const std::filesystem::path earlier = folder.Path() / "earlier.json";
  ASSERT_TRUE(WriteCoverageFile(earlier, ARun()).ok);
  EXPECT_EQ(CoverageTargetProblem(earlier), "") << "an earlier record is replaced";

  const std::filesystem::path save = folder.Path() / "messageData.json";
  // Looks like a player's save, which a mistyped path could name. The target is judged by what the
  // file holds, not by its extension, so this one must be left alone.
  Write(save, R"({"completedMessages":["Welcome"],"pendingMessages":[]})");
  EXPECT_EQ(CoverageTargetProblem(save),
            save.string() +
                " is not a coverage record, so it is not replaced: it has no \"unreadCoverage\" "
                "member");

  // The parent folder is missing. It is reported and not created.
  EXPECT_EQ(CoverageTargetProblem(folder.Path() / "no" / "run.json"),
            "there is no folder " + (folder.Path() / "no").string() + " to keep " +
                (folder.Path() / "no" / "run.json").string() + " in");
  EXPECT_EQ(CoverageTargetProblem(folder.Path()), folder.Path().string() + " is a folder");
}

}  // namespace
}  // namespace game
