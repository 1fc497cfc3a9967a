/*
 * Shows messages on a RefusalScreen over a bare engine and reads back the nodes it builds under
 * StartRefused. Each test calls Show, steps the engine one frame and only then looks at the
 * heading, the cards or the Quit button. The cards come from the findings when there are some,
 * otherwise from the lines of the message.
 */
#include "app/harness/refusal_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/ui_system.h"

namespace unread {
namespace {

class RefusalScreenTest : public ::testing::Test {
 protected:
  // The quit request is static, not part of engine_, so one left set would still be there for the
  // next test in the process.
  void TearDown() override { engine::Application::ResetQuitRequest(); }

  // The labels of the cards on show, in order.
  std::vector<std::string> Cards() {
    std::vector<std::string> shown;
    // Cards of an earlier Show may still be children while they wait to be destroyed; counting
    // them would mix old findings with new.
    for (const auto& card : engine_.FindNode("StartRefused/Findings/Content")->Children())
      if (!card->IsDestroyRequested())
        shown.push_back(card->Find("Text")->GetComponent<engine::Text>()->text);
    return shown;
  }
  std::string Shown(const char* path) {
    return engine_.FindNode(path)->GetComponent<engine::Text>()->text;
  }

  // Declared before ui_, which is built from it and must be destroyed first.
  engine::Engine engine_;
  engine::UiSystem ui_{engine_};
};

TEST_F(RefusalScreenTest, ListsTheFindingsAsTheCheckWordsThemAndTheNextTryReplacesThem) {
  RefusalScreen screen(engine_, true);
  const std::vector<std::string> findings{
      "assets/content/conversations/Welcome.yaml:2:14: error: no characterSO: ...",
      "assets/content/dialogues/Night.yaml:5: error: choice.nextIndexA is -1"};
  screen.Show("The story has errors; the game will not start until they are fixed:\n...", findings);
  engine_.Step(1.0 / 60.0);
  EXPECT_EQ(Shown("StartRefused/Heading"), "2 errors stop the story");
  EXPECT_EQ(Cards(), findings);
  EXPECT_EQ(Shown("StartRefused/Summary"),
            "Save a fix and the game starts by itself once the story is clean.");

  // One finding after two: the heading turns singular and the first card must go.
  screen.Show("...", {findings[1]});
  engine_.Step(1.0 / 60.0);
  EXPECT_EQ(Shown("StartRefused/Heading"), "1 error stops the story");
  EXPECT_EQ(Cards(), std::vector<std::string>{findings[1]});
}

TEST_F(RefusalScreenTest, AStartThatFailedForAnotherReasonShowsItsOwnLines) {
  RefusalScreen screen(engine_, false);
  screen.Show("Unread is already running with its saves in /tmp/x (process 12).\nClose it first.",
              {});
  engine_.Step(1.0 / 60.0);
  EXPECT_EQ(Shown("StartRefused/Heading"), "The game cannot start");
  EXPECT_EQ(Cards(), (std::vector<std::string>{
                         "Unread is already running with its saves in /tmp/x (process 12).",
                         "Close it first."}));
}

TEST_F(RefusalScreenTest, QuitAndTheBackKeyEndTheGame) {
  RefusalScreen screen(engine_, false);
  screen.Show("error", {});
  engine_.Step(1.0 / 60.0);
  // Same pointer, so the press below stands for the back key too.
  EXPECT_EQ(engine::FindBackControl(engine_),
            engine_.FindNode("StartRefused/Quit")->GetComponent<engine::Button>());
  engine_.FindNode("StartRefused/Quit")->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(engine::Application::QuitRequested());
}

}  // namespace
}  // namespace unread
