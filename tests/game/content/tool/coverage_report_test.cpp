/*
 * Checks how ReportCoverage sets a record of play against the loaded story: what was reached out
 * of what exists, and where each missed part is written. The story has two conversations, Hello,
 * with one choice, and Later. Records come from AuthoringRun, named by the branch it takes, or are
 * built by hand, event by event, where a test needs a gap that a run would not leave. The expected
 * texts contain line numbers of the story's YAML files, so moving a line there changes them. The
 * rounding of shares is tested on CoverageTally alone.
 */
#include "game/content/tool/coverage_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/content/tool/authoring_fixture.h"

namespace game {
namespace {

using content_testing::AuthoringFile;
using content_testing::AuthoringRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Property;

class CoverageReportTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no report is made from a story that
  // did not load.
  void SetUp() override { ASSERT_TRUE(story_.load.Ok()) << story_.load.ErrorText(); }
  CoverageReport Report(const StoryCoverage& coverage) const {
    return ReportCoverage(story_.load.library, coverage);
  }

  content_testing::AuthoringStory story_;
};

TEST_F(CoverageReportTest, OneRunCountsTheBranchItTookAndNamesTheOtherWhereItIsWritten) {
  const CoverageReport report = Report(AuthoringRun("lovely"));
  // Fatal, because both conversations are read by index below.
  ASSERT_EQ(report.conversations.size(), 2u);
  const ConversationCoverage& hello = report.conversations[0];
  EXPECT_EQ(hello.name, "Hello");
  // The run takes answer A of message 2 and so passes by message 4, which belongs to the other
  // answer. Comparing pairs shows both numbers when the test fails.
  EXPECT_EQ((std::pair{hello.totals.lines.reached, hello.totals.lines.total}), std::pair(4, 5));
  EXPECT_EQ((std::pair{hello.totals.answers.reached, hello.totals.answers.total}), std::pair(1, 2));
  EXPECT_EQ((std::pair{hello.totals.media.reached, hello.totals.media.total}), std::pair(2, 2))
      << "the garden picture and Ada's call";
  const std::string file = AuthoringFile("content/conversations/Hello.yaml");
  EXPECT_THAT(hello.unreached,
              ElementsAre(Property(&UnreachedPart::ToString,
                                   file + ":17: answer B of message 2 was never taken: \"Who are "
                                          "you again?\""),
                          Property(&UnreachedPart::ToString,
                                   file + ":23: message 4 (who) was never shown: \"Your new "
                                          "neighbour. The one with the roses.\"")));

  const ConversationCoverage& later = report.conversations[1];
  EXPECT_EQ(later.opened, 0);
  EXPECT_EQ((std::pair{later.totals.lines.reached, later.totals.lines.total}), std::pair(0, 3));
  // A conversation that was never opened gives a single finding, not one for each of its three
  // messages.
  EXPECT_THAT(later.unreached,
              ElementsAre(Property(&UnreachedPart::ToString,
                                   AuthoringFile("content/conversations/Later.yaml") +
                                       ":2: never opened, so none of it was reached")));
  EXPECT_FALSE(report.Complete());
  EXPECT_TRUE(report.Below(100.0));
  EXPECT_TRUE(report.Below(50.1));
  // The messages are 4 of 5 in Hello and 0 of 3 in Later, so 4 of 8, and the answers 1 of 2. A
  // share equal to the limit is not below it.
  EXPECT_FALSE(report.Below(50.0)) << "half of the messages and of the answers";
}

TEST_F(CoverageReportTest, TwoRunsMergedReachTheWholeStory) {
  // Both runs show some of the same messages of Hello, 4 of 5 each, yet the merged total is 8 of
  // 8: a message shown in both counts once.
  StoryCoverage merged = AuthoringRun("lovely");
  merged.Merge(AuthoringRun("who"));
  const CoverageReport report = Report(merged);
  for (const ConversationCoverage& conversation : report.conversations)
    EXPECT_THAT(conversation.unreached, IsEmpty()) << conversation.name;
  EXPECT_TRUE(report.Complete());
  EXPECT_FALSE(report.Below(100.0));
  EXPECT_THAT(report.notes, IsEmpty());
  // Only the closing line is compared, from the last "Total:" to the end of the text.
  EXPECT_EQ(report.ToText().substr(report.ToText().rfind("Total:")),
            "Total: 2 of 2 conversations completed (100.0%), 8 of 8 messages (100.0%), 2 of 2 "
            "answers (100.0%), 2 of 2 media (100.0%), 2 of 2 transcripts shown (100.0%)\n");
}

TEST_F(CoverageReportTest, TheTextGivesEachConversationItsLineThenWhatItMissed) {
  // Missed parts are indented below their conversation, and Later, which missed nothing, has just
  // its own line. Shares appear only in the total: 4 of 5 and 3 of 3 messages make 7 of 8, or
  // 87.5%.
  EXPECT_EQ(Report(AuthoringRun("who")).ToText(),
            "Hello (" + AuthoringFile("content/conversations/Hello.yaml") +
                "): 4 of 5 messages, 1 of 2 answers, 2 of 2 media\n"
                "  " +
                AuthoringFile("content/conversations/Hello.yaml") +
                ":15: answer A of message 2 was never taken: \"Lovely garden!\"\n"
                "  " +
                AuthoringFile("content/conversations/Hello.yaml") +
                ":19: message 3 (lovely) was never shown: \"Thank you! I planted it myself.\"\n"
                "Later (" +
                AuthoringFile("content/conversations/Later.yaml") +
                "): 3 of 3 messages, 0 of 0 answers, 0 of 0 media\n"
                "Total: 2 of 2 conversations completed (100.0%), 7 of 8 messages (87.5%), 1 of 2 "
                "answers (50.0%), 2 of 2 media "
                "(100.0%), 2 of 2 transcripts shown (100.0%)\n");
}

TEST_F(CoverageReportTest, PicturesAndCallsNeverReachedAreNamedAtTheirFields) {
  // The record shows messages 0 to 3 and completes Hello, but has no event for the picture or the
  // call. Media must therefore be counted from their own events and not inferred from the message
  // that carries them.
  StoryCoverage coverage;
  coverage.ConversationOpened("Hello");
  for (std::int32_t line : {0, 1, 2, 3}) coverage.LineShown("Hello", line);
  coverage.AnswerTaken("Hello", 2, ChoiceAnswer::A);
  coverage.ConversationCompleted("Hello");
  const CoverageReport report = Report(coverage);
  const std::string file = AuthoringFile("content/conversations/Hello.yaml");
  // Contains and not ElementsAre, since answer B and message 4 are missing from this record too.
  EXPECT_THAT(
      report.conversations[0].unreached,
      testing::Contains(Property(&UnreachedPart::ToString,
                                 file + ":11: the picture GalleryImages/Garden of message 1 "
                                        "was never collected")));
  EXPECT_THAT(report.conversations[0].unreached,
              testing::Contains(Property(&UnreachedPart::ToString,
                                         file + ":4: Ada's call (calls/AdaCall) never rang")));
  EXPECT_EQ(report.totals.media.reached, 0);
  EXPECT_EQ(report.totals.media.total, 2);
}

TEST_F(CoverageReportTest, ARecordOfAnotherVersionOfTheStoryIsNoted) {
  StoryCoverage coverage;
  coverage.ConversationOpened("Welcome");
  coverage.ConversationOpened("Hello");
  // Hello has messages 0 to 4, so 9 lies outside the story: it must lead to a note and leave the
  // count of reached lines alone.
  coverage.LineShown("Hello", 9);
  coverage.ConversationCompleted("Hello");
  const CoverageReport report = Report(coverage);
  // The note on Hello comes first although Welcome was recorded before it: the order is not that
  // of the events.
  EXPECT_THAT(report.notes,
              ElementsAre("the records count message 9 of Hello, which has 5 messages: they were "
                          "made with another version of it",
                          "the records count a conversation Welcome that the story does not "
                          "have (renamed or removed?)"));
  EXPECT_EQ(report.totals.lines.reached, 0) << "a line the story does not have counts for none";
}

TEST_F(CoverageReportTest, AConversationOpenedButLeftEarlyIsSaidSo) {
  // No completion is recorded. Only the first finding is compared, as the messages that were not
  // shown are missing as well.
  StoryCoverage coverage;
  coverage.ConversationOpened("Hello");
  coverage.LineShown("Hello", 0);
  const CoverageReport report = Report(coverage);
  EXPECT_EQ(report.conversations[0].unreached.front().ToString(),
            AuthoringFile("content/conversations/Hello.yaml") + ":2: opened but never completed");
}

// 1999 of 2000 is 99.95%, which ordinary rounding to one decimal would show as 100.0% with a line
// still missing. In the same way 2 of 3 gives 66.6 and not 66.7.
TEST(CoverageTallyTest, TheShareIsRoundedDownSoOnlyAllOfItIsAHundred) {
  const struct {
    CoverageTally tally;
    const char* text;
  } cases[] = {
      {{1999, 2000}, "1999 of 2000 lines (99.9%)"},
      {{2, 3}, "2 of 3 lines (66.6%)"},
      {{3, 3}, "3 of 3 lines (100.0%)"},
      {{0, 0}, "0 of 0 lines (none to reach)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.tally.Describe("lines", true), c.text);
  // An empty tally has no share to compare, so even a limit of 100 must not fail a story without,
  // say, any answers.
  EXPECT_FALSE((CoverageTally{0, 0}.Below(100.0))) << "nothing to reach is never too little";
}

}  // namespace
}  // namespace game
