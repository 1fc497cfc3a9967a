// Choices whose consequences outlast their conversation: an answer that a later conversation's
// answerRequirements names is kept with the completions, opens that conversation only on its
// side, and a finished story does not wait for the side the player did not take.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/messaging/inbox.h"
#include "tests/support/messaging_test.h"

namespace game::messaging_test {
namespace {

using ::testing::ElementsAre;

Message Labelled(Message line, std::string label) {
  line.label = std::move(label);
  return line;
}

// Ask offers "Board" (to the line labelled board) or "Police" (to police); Board and Police
// wait for the answer of their name, Epilogue only for Ask.
class RememberedAnswersTest : public MessagingTest {
 protected:
  RememberedAnswersTest() {
    ask_ = story_.Conversation(
        "Ask", mia_,
        {Line("Where does it go?"), ChoiceLine("Board", 2, "Police", 3),
         Labelled(JumpLine("The board.", 4), "board"), Labelled(Line("The police."), "police")});
    board_ = Leaf("BoardMorning", "Ask.board");
    police_ = Leaf("PoliceStatement", "Ask.police");
    epilogue_ = story_.Conversation("Epilogue", mia_, {Line("The end")}, {ask_.get()});
  }
  std::shared_ptr<const MessageSO> Leaf(const std::string& name, const std::string& answer) {
    auto record =
        std::make_shared<MessageSO>(*story_.Conversation(name, mia_, {Line(name)}, {ask_.get()}));
    record->answerRequirements = {answer};
    return record;
  }
  std::vector<std::shared_ptr<const MessageSO>> All() const {
    return {ask_, board_, police_, epilogue_};
  }
  void Answer(std::size_t button) {
    Tap("Ask");
    DevMode();
    Settle();
    phone_.AnswerButtons().at(button)->Press();
    Frame();
    Settle();
    phone_.inbox->PopulateInbox();
    Frame();
  }
  void Read(const std::string& entry) {
    Tap(entry);
    Frame();
    Settle();
    phone_.inbox->PopulateInbox();
    Frame();
  }

  std::shared_ptr<const MessageSO> ask_, board_, police_, epilogue_;
};

TEST_F(RememberedAnswersTest, EachAnswerOpensOnlyItsOwnSideAndIsKeptAcrossARestart) {
  struct Case {
    std::size_t button;
    const char* opened;
    const char* missing;  // the requirement line of the side not taken
    const char* saved;
  };
  const Case cases[] = {
      {0, "BoardMorning",
       "Requirement not met for: PoliceStatement, missing the answer: Ask.police",
       R"({"completedMessages":["Ask.board","Ask"],"pendingMessages":[]})"},
      {1, "PoliceStatement", "Requirement not met for: BoardMorning, missing the answer: Ask.board",
       R"({"completedMessages":["Ask.police","Ask"],"pendingMessages":[]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened);
    disk_.WriteSaveFile(kMessageFile, R"({"completedMessages":[],"pendingMessages":[]})");
    Start(All());
    EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Info,
                                      "Requirement not met for: BoardMorning, missing: Ask"));
    Answer(c.button);
    EXPECT_THAT(phone_.EntryNames(), ElementsAre(c.opened, "Epilogue"));
    EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Info, c.missing));
    EXPECT_EQ(disk_.SaveFile(kMessageFile), c.saved);

    Restart();
    Start(All());
    EXPECT_THAT(phone_.EntryNames(), ElementsAre(c.opened, "Epilogue"));
    Restart();
  }
}

TEST_F(RememberedAnswersTest, TheStoryEndsWithoutTheSideNotTakenAndUnaskedAnswersAreNotKept) {
  Start(All());
  Answer(0);
  phone_.inbox->RememberAnswer("Ask", "nowhere");  // no conversation waits for it
  phone_.inbox->RememberAnswer("Ask", "");
  Read("BoardMorning");
  phone_.inbox->UpdateMessageAvailability();
  EXPECT_FALSE(phone_.allCompleted->ActiveSelf()) << "Epilogue is still to read";
  Read("Epilogue");
  phone_.inbox->UpdateMessageAvailability();
  EXPECT_TRUE(phone_.endOfContent->ActiveSelf());
  EXPECT_TRUE(phone_.allCompleted->ActiveSelf()) << "PoliceStatement can never open";
  EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Info, "All messages completed: True"));
  EXPECT_EQ(disk_.SaveFile(kMessageFile),
            R"({"completedMessages":["Ask.board","Ask","BoardMorning","Epilogue"],)"
            R"("pendingMessages":[]})");
}

// The answer counts when its conversation is completed: one left half-way and answered the
// other way on its second playing opens only the side finally taken.
TEST_F(RememberedAnswersTest, AnAnswerOfAConversationLeftHalfWayCountsForNothing) {
  Start(All());
  Tap("Ask");
  DevMode();
  Settle();
  DevMode(false);                         // the next line takes its typing pause
  phone_.AnswerButtons().at(0)->Press();  // "Board", and the player leaves before the end
  phone_.inbox->PopulateInbox();
  Frame();
  EXPECT_EQ(disk_.SaveFile(kMessageFile), std::nullopt) << "nothing is kept yet";
  Answer(1);
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("PoliceStatement", "Epilogue"));
  EXPECT_EQ(disk_.SaveFile(kMessageFile),
            R"({"completedMessages":["Ask.police","Ask"],"pendingMessages":[]})");
}

// A conversation that requires both sides' conversations waits for the side taken, whichever
// it is, and no longer for the side that can never open: the story's order holds on both.
TEST_F(RememberedAnswersTest, RequiringEverySideWaitsForTheSideTaken) {
  const std::shared_ptr<const MessageSO> finale =
      story_.Conversation("Finale", mia_, {Line("Goodnight")}, {board_.get(), police_.get()});
  struct Case {
    std::size_t button;
    const char* side;
    const char* waiting;  // the requirement line while the side taken is unread
  };
  const Case cases[] = {
      {0, "BoardMorning", "Requirement not met for: Finale, missing: BoardMorning"},
      {1, "PoliceStatement", "Requirement not met for: Finale, missing: PoliceStatement"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    disk_.WriteSaveFile(kMessageFile, R"({"completedMessages":[],"pendingMessages":[]})");
    Start({ask_, board_, police_, finale});
    EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Info,
                                      "Requirement not met for: Finale, missing: BoardMorning"))
        << "before the choice, both sides can still open";
    Answer(c.button);
    EXPECT_THAT(phone_.EntryNames(), ElementsAre(c.side));
    EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Info, c.waiting));
    Read(c.side);
    EXPECT_THAT(phone_.EntryNames(), ElementsAre("Finale"));
    Read("Finale");
    phone_.inbox->UpdateMessageAvailability();
    EXPECT_TRUE(phone_.allCompleted->ActiveSelf());
    Restart();
  }
}

}  // namespace
}  // namespace game::messaging_test
