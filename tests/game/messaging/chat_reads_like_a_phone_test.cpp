// The chat and the inbox as messaging apps draw them, on the game's own phone: a sender's run of
// bubbles named once, the day and time that open a conversation, and inbox entries that show
// when they arrived and how they begin.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/messaging/conversation_preview.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/test_disk.h"

namespace game {
namespace {

constexpr const char* kBubbles = "Phone/Screens/Chat/List/Viewport/Content";

std::string LabelAt(const engine::SceneNode& node, const char* path) {
  const engine::SceneNode* label = node.Find(path);
  const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "<none>";
}

class ChatReadsLikeAPhoneTest : public ::testing::Test {
 protected:
  ChatReadsLikeAPhoneTest() {
    test::RunOptions options;
    options.bundledAssets = true;
    options.fast = true;
    run_ = std::make_unique<test::GameRun>(disk_, options);
  }
  void Open(const char* screen) {
    run_->Tap(screen);
    run_->Step(6);
  }
  // Each row of the chat's list, in order, the typing indicator left out: what it is and
  // whether its sender's row shows ("Mia: text", "   : text" when hidden, "marker Friday 11:40").
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const auto& child : run_->Find(kBubbles)->Children()) {
      const engine::SceneNode& row = *child;
      if (row.Name() == "Typing" || row.IsDestroyRequested()) continue;
      if (row.Name() == "TimeMarker(Clone)") {
        rows.push_back("marker " + LabelAt(row, "Label"));
        continue;
      }
      const engine::SceneNode* info = row.Find("Message/Info");
      std::string sender = info == nullptr      ? "(picture)"
                           : info->ActiveSelf() ? LabelAt(row, "Message/Info/NameText")
                                                : "   ";
      rows.push_back(sender + ": " + LabelAt(row, "Message/MessageText"));
    }
    return rows;
  }

  test::QuietLog quiet_;
  test::Disk disk_;
  std::unique_ptr<test::GameRun> run_;
};

TEST_F(ChatReadsLikeAPhoneTest, ARunOfBubblesNamesItsSenderOnceAndTheStorysClockOpensIt) {
  ASSERT_TRUE(run_->StartScene("PlayScene"));
  run_->Step(2);
  Open("Phone/Lock");
  Open("Phone/Screens/Home/Apps/Messages");

  // The entry: when it arrived by the story's clock (the first night opens at 23:40 on a
  // Friday) and how the conversation begins.
  const std::string entry = "Phone/Screens/Messages/List/Viewport/Content/Welcome/";
  EXPECT_EQ(run_->Find(entry + "Time")->GetComponent<engine::Text>()->text, "11:40");
  EXPECT_EQ(run_->Find(entry + "Preview")->GetComponent<engine::Text>()->text,
            "Hey! You must be the new moderator\u2026");

  Open("Phone/Screens/Messages/List/Viewport/Content/Welcome");
  run_->Step(20);
  run_->Tap("Phone/Screens/Chat/Composer/Choices/ChoiceButton(Clone)");
  run_->Step(20);
  const std::vector<std::string> rows = Rows();
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(rows[0], "marker Friday 11:40");
  EXPECT_EQ(rows[1], "Mia: Hey! You must be the new moderator. Welcome to the Halo safety team.");
  EXPECT_EQ(rows[2], "   : I'm Mia, I run the night shift. Here's where you'll be sitting.");
  EXPECT_EQ(rows[3], "(picture): <none>");
  EXPECT_EQ(rows[4].substr(0, 5), "   : ") << "the picture does not end Mia's run";
  // The player's answer is a run of its own, and Mia's next line starts a new one.
  EXPECT_EQ(rows[5].substr(0, 5), "You: ");
  EXPECT_EQ(rows[6].substr(0, 5), "Mia: ");
  for (std::size_t i = 7; i < rows.size(); ++i) EXPECT_EQ(rows[i].substr(0, 5), "   : ") << i;
}

TEST(ConversationPreview, TheFirstLineOnOneLineCutAtAWordOrWhatTheLineShows) {
  struct Case {
    std::vector<Message> lines;
    std::string preview;
  };
  auto text = [](std::string words) {
    Message line;
    line.messageText = std::move(words);
    return line;
  };
  auto of = [](MessageType type) {
    Message line;
    line.messageType = type;
    return line;
  };
  const std::vector<Case> cases = {
      {{text("Hey! You must be the new moderator."), text("Second")},
       "Hey! You must be the new moderator."},
      {{text("Okay, the first queue of the night is ready for you, take your time.")},
       "Okay, the first queue of the night is\u2026"},
      {{text("two\nlines,   and\tspaces")}, "two lines, and spaces"},
      {{text("Averyveryveryveryveryveryveryverylongwordwithoutanyspaceatall")},
       "Averyveryveryveryveryveryveryverylongwor\u2026"},
      {{of(MessageType::Image), text("after")}, "Photo"},
      {{of(MessageType::Audio)}, "Voice message"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    DialogueSO dialogue{"D", c.lines};
    MessageSO conversation;
    conversation.name = "C";
    conversation.dialogueSO = &dialogue;
    EXPECT_EQ(ConversationPreview(conversation), c.preview);
  }
  EXPECT_EQ(ConversationPreview(MessageSO{}), "") << "a conversation without a dialogue";
}

}  // namespace
}  // namespace game
