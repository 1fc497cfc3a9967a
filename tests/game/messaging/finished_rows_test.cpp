// The "Earlier" rows follow each finish as it comes, newest first, without being made again at
// every visit: a long story finishes conversations by the thousand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/messaging/finished_conversations.h"
#include "tests/support/game_test.h"

namespace game {
namespace {

constexpr const char* kRows = "Phone/Screens/Messages/List/Viewport/Earlier/Rows";

FinishedConversation Finished(std::string name, std::string line) {
  return {std::move(name), {{HistoryStepKind::Text, std::move(line), ""}}};
}

// The game's own story, --fast.
test::RunOptions BundledFast() {
  test::RunOptions options = test::RunOptions().WithBundledAssets();
  options.fast = true;
  return options;
}

class FinishedRowsTest : public test::GameTest {
 protected:
  FinishedRowsTest() : GameTest(BundledFast()) {}

  // The live rows in order, and their names.
  std::vector<const engine::SceneNode*> Nodes() {
    std::vector<const engine::SceneNode*> nodes;
    for (const auto& row : Run().Find(kRows)->Children())
      if (!row->IsDestroyRequested()) nodes.push_back(row.get());
    return nodes;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const engine::SceneNode* row : Nodes()) names.push_back(row->Name());
    return names;
  }
};

TEST_F(FinishedRowsTest, EachFinishPutsItsRowOnTopAndAVisitKeepsTheRowsItFindsCurrent) {
  ASSERT_TRUE(Run().StartScene("PlayScene"));
  Run().Step(2);
  FinishedConversations* finished = FinishedConversations::Instance(Run().Engine());
  ASSERT_NE(finished, nullptr);
  ASSERT_NE(Run().Find(kRows), nullptr);

  finished->Record(Finished("Welcome", "Keep it close."));
  finished->Record(Finished("NoSuchConversation", "kept in the file, never listed"));
  finished->Record(Finished("FirstShift", "first"));
  Run().Step(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"FirstShift", "Welcome"}));

  // A visit to the messages screen finds them as they are: the same rows, not new copies.
  const std::vector<const engine::SceneNode*> before = Nodes();
  finished->OnInboxShown();
  Run().Step(1);
  EXPECT_EQ(Nodes(), before);

  // A conversation finished again (after a reset of its completion) has one row, on top.
  finished->Record(Finished("Welcome", "again"));
  Run().Step(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Welcome", "FirstShift"}));

  // Made again from the file, the rows come out in the same order.
  finished->ShowRows();
  Run().Step(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Welcome", "FirstShift"}));
  EXPECT_EQ(finished->History().conversations.size(), 3u);
}

}  // namespace
}  // namespace game
