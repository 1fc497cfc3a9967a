// The "Earlier" rows follow each finish as it comes, newest first, without being made again at
// every visit: a long story finishes conversations by the thousand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/messaging/finished_conversations.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/test_disk.h"

namespace game {
namespace {

constexpr const char* kRows = "Phone/Screens/Messages/List/Viewport/Earlier/Rows";

FinishedConversation Finished(std::string name, std::string line) {
  return {std::move(name), {{HistoryStepKind::Text, std::move(line), ""}}};
}

class FinishedRowsTest : public ::testing::Test {
 protected:
  FinishedRowsTest() {
    test::RunOptions options;
    options.bundledAssets = true;
    options.fast = true;
    run_ = std::make_unique<test::GameRun>(disk_, options);
  }

  // The live rows in order, and the nodes that hold them.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& row : run_->Find(kRows)->Children())
      if (!row->IsDestroyRequested()) names.push_back(row->Name());
    return names;
  }
  std::vector<const engine::SceneNode*> Nodes() {
    std::vector<const engine::SceneNode*> nodes;
    for (const auto& row : run_->Find(kRows)->Children())
      if (!row->IsDestroyRequested()) nodes.push_back(row.get());
    return nodes;
  }

  test::QuietLog quiet_;
  test::Disk disk_;
  std::unique_ptr<test::GameRun> run_;
};

TEST_F(FinishedRowsTest, EachFinishPutsItsRowOnTopAndAVisitKeepsTheRowsItFindsCurrent) {
  ASSERT_TRUE(run_->StartScene("PlayScene"));
  run_->Step(2);
  FinishedConversations* finished = FinishedConversations::Instance(run_->Engine());
  ASSERT_NE(finished, nullptr);
  ASSERT_NE(run_->Find(kRows), nullptr);

  finished->Record(Finished("Welcome", "Keep it close."));
  finished->Record(Finished("NoSuchConversation", "kept in the file, never listed"));
  finished->Record(Finished("FirstShift", "first"));
  run_->Step(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"FirstShift", "Welcome"}));

  // A visit to the messages screen finds them as they are: the same rows, not new copies.
  const std::vector<const engine::SceneNode*> before = Nodes();
  finished->OnInboxShown();
  run_->Step(1);
  EXPECT_EQ(Nodes(), before);

  // A conversation finished again (after a reset of its completion) has one row, on top.
  finished->Record(Finished("Welcome", "again"));
  run_->Step(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Welcome", "FirstShift"}));

  // Made again from the file, the rows come out in the same order.
  finished->ShowRows();
  run_->Step(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Welcome", "FirstShift"}));
  EXPECT_EQ(finished->History().conversations.size(), 3u);
}

}  // namespace
}  // namespace game
