// The inbox's requirement verdicts: kept between fills, and worked out again for exactly the
// conversations a completion or a new story can change.
#include "game/messaging/requirement_checks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using Records = RequirementChecks::Records;

// Fills in only a name and the requirements. The requirements are plain pointers that keep nothing
// alive, so the required records must outlive the one returned.
std::shared_ptr<MessageSO> Record(const std::string& name,
                                  std::vector<const MessageSO*> requirements = {}) {
  auto record = std::make_shared<MessageSO>();
  record->name = name;
  record->messageRequirements = std::move(requirements);
  return record;
}

// Follows the list first, because Check takes an index into the list last followed. The tests call
// this again with the same list after each completion, so it also shows that following an
// unchanged list does not leave old verdicts standing.
std::vector<std::string> Lines(RequirementChecks& checks, const Records& records) {
  std::vector<std::string> lines;
  checks.Follow(records);
  for (std::size_t i = 0; i < records.size(); ++i) lines.push_back(checks.Check(i).line);
  return lines;
}

// Welcome; FirstShift and Stranger need Welcome; AfterShift needs FirstShift and Stranger.
class RequirementChecksTest : public ::testing::Test {
 protected:
  // The order of these members matters: they are initialized from top to bottom, and each record
  // takes the addresses of records declared above it.
  std::shared_ptr<MessageSO> welcome_ = Record("Welcome");
  std::shared_ptr<MessageSO> firstShift_ = Record("FirstShift", {welcome_.get()});
  std::shared_ptr<MessageSO> stranger_ = Record("Stranger", {welcome_.get()});
  std::shared_ptr<MessageSO> afterShift_ =
      Record("AfterShift", {firstShift_.get(), stranger_.get()});
  Records records_{welcome_, firstShift_, stranger_, afterShift_};
  RequirementChecks checks_;
};

// Runs two objects side by side: checks_ lives through all the steps and updates its verdicts,
// while a new one is built from the completed names at each step. Both must give the same lines,
// so a verdict that was wrongly kept shows up as a difference.
TEST_F(RequirementChecksTest, EachCompletionChangesTheVerdictsAsAFreshCheckWould) {
  struct Step {
    std::string completed;  // none for the first fill
    std::vector<std::string> lines;
  };
  const std::vector<Step> steps = {
      {"",
       {"All requirements met for: Welcome",
        "Requirement not met for: FirstShift, missing: Welcome",
        "Requirement not met for: Stranger, missing: Welcome",
        "Requirement not met for: AfterShift, missing: FirstShift"}},
      {"Welcome",
       {"Message already completed: Welcome", "All requirements met for: FirstShift",
        "All requirements met for: Stranger",
        "Requirement not met for: AfterShift, missing: FirstShift"}},
      // A requirement other than the first missing one is completed: the line names the next.
      {"FirstShift",
       {"Message already completed: Welcome", "Message already completed: FirstShift",
        "All requirements met for: Stranger",
        "Requirement not met for: AfterShift, missing: Stranger"}},
      {"Stranger",
       {"Message already completed: Welcome", "Message already completed: FirstShift",
        "Message already completed: Stranger", "All requirements met for: AfterShift"}},
      // A name no conversation has, and a second completion, change nothing.
      {"Elsewhere",
       {"Message already completed: Welcome", "Message already completed: FirstShift",
        "Message already completed: Stranger", "All requirements met for: AfterShift"}},
      {"Stranger",
       {"Message already completed: Welcome", "Message already completed: FirstShift",
        "Message already completed: Stranger", "All requirements met for: AfterShift"}},
  };
  // Collects each completed name as it comes, so the last fresh check is also given "Elsewhere"
  // and "Stranger" twice.
  std::vector<std::string> completed;
  for (const Step& step : steps) {
    if (!step.completed.empty()) {
      checks_.Complete(step.completed);
      completed.push_back(step.completed);
    }
    EXPECT_EQ(Lines(checks_, records_), step.lines) << "after " << step.completed;
    RequirementChecks fresh;
    fresh.Reset(completed);
    EXPECT_EQ(Lines(fresh, records_), step.lines) << "fresh, after " << step.completed;
  }
  // Index 3 is AfterShift, whose two requirements are now completed, and index 0 is Welcome; the
  // outcome must agree with the line.
  EXPECT_EQ(checks_.Check(3).outcome, RequirementChecks::Outcome::AllMet);
  EXPECT_EQ(checks_.Check(0).outcome, RequirementChecks::Outcome::AlreadyCompleted);
}

TEST_F(RequirementChecksTest, ANewListOrAResetIsJudgedAfresh) {
  // Completed before any list is followed: the name has to be remembered until the list arrives.
  checks_.Complete("Welcome");
  checks_.Follow(records_);
  EXPECT_EQ(checks_.Check(1).line, "All requirements met for: FirstShift");

  // The same name, now requiring something not completed: a reloaded story.
  const std::shared_ptr<MessageSO> reloaded = Record("FirstShift", {afterShift_.get()});
  // The replaced record has the same name and the same index as before, so neither of these can be
  // what tells the lists apart.
  const Records changed{welcome_, reloaded, stranger_, afterShift_};
  checks_.Follow(changed);
  EXPECT_EQ(checks_.Check(1).line, "Requirement not met for: FirstShift, missing: AfterShift");
  // Completions belong to names and outlast a change of list.
  EXPECT_EQ(checks_.Check(0).line, "Message already completed: Welcome");

  // Drops the completions but not the list: the checks below use the same indexes without
  // following it again.
  checks_.Reset({});
  EXPECT_FALSE(checks_.IsCompleted("Welcome"));
  EXPECT_EQ(checks_.Check(0).line, "All requirements met for: Welcome");
  EXPECT_EQ(checks_.Check(2).line, "Requirement not met for: Stranger, missing: Welcome");
}

}  // namespace
}  // namespace game
