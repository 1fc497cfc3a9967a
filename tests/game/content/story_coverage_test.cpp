/*
 * Feeds a coverage record the reports of a playthrough and reads the counts back. Lines and
 * answers are counted per conversation, pictures and calls by their path. Two records can be
 * merged by adding their counts, and the addition stops at the largest value instead of
 * overflowing.
 */
#include "game/content/story_coverage.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

TEST(StoryCoverageTest, CountsEveryReportUnderItsConversation) {
  StoryCoverage coverage;
  EXPECT_TRUE(coverage.Empty());
  coverage.ConversationOpened("Welcome");
  coverage.LineShown("Welcome", 0);
  coverage.LineShown("Welcome", 0);  // a replay
  coverage.LineShown("Welcome", 4);
  coverage.AnswerTaken("Welcome", 4, ChoiceAnswer::B);
  coverage.ConversationCompleted("Welcome");
  coverage.PictureCollected("GalleryImages/Office");
  coverage.CallRang("calls/MiaWelcome");
  coverage.CallRang("calls/MiaWelcome");

  const StoryCoverage::Conversation* welcome = coverage.Find("Welcome");
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(welcome->opened, 1);
  EXPECT_EQ(welcome->completed, 1);
  EXPECT_EQ(welcome->lines, (std::map<std::int32_t, std::int64_t>{{0, 2}, {4, 1}}));
  // Slot 0 counts answer A and slot 1 answer B, so a single B gives {0, 1}.
  EXPECT_EQ(welcome->answers.at(4), (std::array<std::int64_t, 2>{0, 1}));
  EXPECT_EQ(coverage.Pictures().at("GalleryImages/Office"), 1);
  EXPECT_EQ(coverage.Calls().at("calls/MiaWelcome"), 2);
  EXPECT_EQ(coverage.Find("FirstShift"), nullptr);
}

TEST(StoryCoverageTest, ANegativeLineIsNotCounted) {
  StoryCoverage coverage;
  coverage.LineShown("Welcome", -1);
  coverage.AnswerTaken("Welcome", -3, ChoiceAnswer::A);
  // Both reports must leave the record as empty as a new one.
  EXPECT_TRUE(coverage.Empty());
}

TEST(StoryCoverageTest, MergingTwoRunsAddsTheirCounts) {
  StoryCoverage first;
  first.ConversationOpened("Welcome");
  first.LineShown("Welcome", 1);
  first.AnswerTaken("Welcome", 4, ChoiceAnswer::A);
  first.PictureCollected("GalleryImages/Office");
  StoryCoverage second;
  second.ConversationOpened("Welcome");
  second.LineShown("Welcome", 1);
  second.LineShown("Welcome", 5);
  second.AnswerTaken("Welcome", 4, ChoiceAnswer::B);
  second.ConversationOpened("FirstShift");
  second.CallRang("calls/MiaWelcome");

  first.Merge(second);
  const StoryCoverage::Conversation& welcome = *first.Find("Welcome");
  EXPECT_EQ(welcome.opened, 2);
  EXPECT_EQ(welcome.lines, (std::map<std::int32_t, std::int64_t>{{1, 2}, {5, 1}}));
  EXPECT_EQ(welcome.answers.at(4), (std::array<std::int64_t, 2>{1, 1}));
  EXPECT_EQ(first.Find("FirstShift")->opened, 1);
  EXPECT_EQ(first.Pictures().size(), 1u);
  EXPECT_EQ(first.Calls().at("calls/MiaWelcome"), 1);
}

TEST(StoryCoverageTest, CountsHoldAtTheLargestInsteadOfWrapping) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  // A plain signed addition would overflow here, which C++ leaves undefined.
  EXPECT_EQ(AddCounts(kMost, 1), kMost);
  EXPECT_EQ(AddCounts(kMost - 1, 1), kMost);
  EXPECT_EQ(AddCounts(2, 3), 5);
  EXPECT_EQ(AddCounts(-5, 3), 3) << "a negative count counts as none";
}

}  // namespace
}  // namespace game
