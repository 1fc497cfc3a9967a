// What the chat, the inbox, the gallery and the phone call tell a coverage record while a
// conversation is played, and that without one they play the same.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/content/story_coverage.h"
#include "tests/support/messaging_test.h"

namespace game::messaging_test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Coverage is optional: a test that wants it provides coverage_ as an engine service before the
// conversation starts, and one that does not simply leaves that out.
class StoryCoverageReportsTest : public MessagingTest {
 protected:
  // 0 text, 1 picture for the gallery, 2 choice (A -> 3, B -> 4), 3 text then the end, 4 text;
  // completing it makes Mia call.
  void SetUp() override {
    hello_ = story_.Conversation(
        "Hello", mia_,
        {Line("Hi!"), PictureLine(Picture("GalleryImages/Office"), true),
         ChoiceLine("Nice office", 3, "Too small", 4), JumpLine("Thanks!", 99), Line("Rude.")},
        {}, Story::Call{Clip("voice/A"), mia_});
  }
  // Plays the conversation once from start to end, then has the inbox make the call that its
  // completion left waiting. The ASSERT leaves only this helper, not the test that called it.
  void Play(ChoiceAnswer answer) {
    Start({hello_});
    DevMode();
    Open(hello_);
    Settle();
    ASSERT_EQ(phone_.AnswerButtons().size(), 2u);
    phone_.AnswerButtons()[answer == ChoiceAnswer::A ? 0 : 1]->Press();
    Settle();
    phone_.inbox->TriggerPhoneCall();
  }

  std::shared_ptr<const MessageSO> hello_;
  StoryCoverage coverage_;
};

TEST_F(StoryCoverageReportsTest, APlaythroughCountsWhatItShowedAndTheAnswerItTook) {
  Run().Engine().GetServices().Provide(&coverage_);
  Play(ChoiceAnswer::B);

  const StoryCoverage::Conversation* hello = coverage_.Find("Hello");
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(hello->opened, 1);
  EXPECT_EQ(hello->completed, 1);
  // Answer B goes from the choice at 2 straight to 4, so the lines shown are 0, 1, 2 and 4, once
  // each.
  EXPECT_THAT(hello->lines, ElementsAre(Pair(0, 1), Pair(1, 1), Pair(2, 1), Pair(4, 1)))
      << "line 3 is the other answer's";
  // The key is the index of the choice line and the pair counts A and B: B taken once gives {0,
  // 1}.
  EXPECT_THAT(hello->answers, ElementsAre(Pair(2, std::array<std::int64_t, 2>{0, 1})));
  EXPECT_THAT(coverage_.Pictures(), ElementsAre(Pair("GalleryImages/Office", 1)));
  EXPECT_THAT(coverage_.Calls(), ElementsAre(Pair("voice/A", 1)));
}

TEST_F(StoryCoverageReportsTest, AReplayCountsAgainThoughNothingNewIsCollectedOrSaved) {
  Run().Engine().GetServices().Provide(&coverage_);
  Play(ChoiceAnswer::A);
  // The second run is opened directly, since Play would start the phone anew.
  Open(hello_);
  Settle();
  phone_.AnswerButtons()[0]->Press();
  Settle();

  const StoryCoverage::Conversation& hello = *coverage_.Find("Hello");
  EXPECT_EQ(hello.opened, 2);
  EXPECT_EQ(hello.completed, 2);
  EXPECT_THAT(hello.lines, ElementsAre(Pair(0, 2), Pair(1, 2), Pair(2, 2), Pair(3, 2)));
  EXPECT_THAT(hello.answers, ElementsAre(Pair(2, std::array<std::int64_t, 2>{2, 0})));
  EXPECT_THAT(coverage_.Pictures(), ElementsAre(Pair("GalleryImages/Office", 2)));
  // Coverage counts each showing of the picture, here two, while the gallery holds it once.
  EXPECT_EQ(phone_.gallery->galleryImages.size(), 1u);
}

TEST_F(StoryCoverageReportsTest, WithoutARecordTheConversationPlaysTheSame) {
  Play(ChoiceAnswer::B);
  EXPECT_THAT(phone_.Transcript(),
              ElementsAre("Mia: Hi!", "[picture Office]", "Alex: Too small", "Mia: Rude."));
  EXPECT_TRUE(phone_.callScreen->ActiveSelf());
  // The record exists but was not provided, so nothing may reach it.
  EXPECT_TRUE(coverage_.Empty());
}

TEST_F(StoryCoverageReportsTest, ADialogueWithoutItsConversationCountsOnlyThePicture) {
  Run().Engine().GetServices().Provide(&coverage_);
  Start({hello_});
  DevMode();
  // This shared pointer points at the dialogue but shares ownership of hello_, so the conversation
  // stays alive while the chat holds its dialogue. The chat is given no conversation record, and
  // so has no name to count lines or answers under.
  phone_.chat->SetDialogue(std::shared_ptr<const DialogueSO>(hello_, hello_->dialogueSO));
  Settle();
  EXPECT_TRUE(coverage_.Conversations().empty()) << "there is no conversation to count it under";
  EXPECT_THAT(coverage_.Pictures(), ElementsAre(Pair("GalleryImages/Office", 1)))
      << "the gallery collected it all the same";
}

}  // namespace
}  // namespace game::messaging_test
