// The inbox and its entries: which conversations are listed and in what order, completions
// saved and kept across restarts, the end panels, and the phone-call queue.
#include "game/messaging/inbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/messaging_test.h"

namespace game::messaging_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Welcome is there from the start; FirstShift and Stranger need it; AfterShift needs both.
// Welcome asks Mia to call.
class InboxTest : public MessagingTest {
 protected:
  // Each requirement is a raw pointer to a conversation made earlier, so these statements have to
  // follow the order of the dependencies: Welcome first, AfterShift last.
  InboxTest() {
    welcome_ =
        story_.Conversation("Welcome", mia_, {Line("Hi")}, {}, Story::Call{Clip("voice/A"), mia_});
    firstShift_ = story_.Conversation("FirstShift", mia_, {Line("Queue")}, {welcome_.get()});
    stranger_ = story_.Conversation("Stranger", sam_, {Line("psst")}, {welcome_.get()});
    // FirstShift stands before Stranger here, and the log names the first requirement that is
    // missing. Swapping the two would change the text that the first-start and OnlyTheFirst tests
    // expect.
    afterShift_ = story_.Conversation("AfterShift", mia_, {Line("Done")},
                                      {firstShift_.get(), stranger_.get()});
  }
  // The order of this list is the order in which the start logs the conversations and in which
  // newly available entries are added, so the expectations below depend on it.
  std::vector<std::shared_ptr<const MessageSO>> All() const {
    return {welcome_, firstShift_, stranger_, afterShift_};
  }
  // Plays the opened conversation to its end.
  void Finish() {
    // Developer mode stays on after this call. A test that wants to see a line being typed
    // afterwards has to switch it off again with DevMode(false).
    DevMode();
    Settle();
  }

  // Set by a member initializer, so it is ready before the constructor body hands it to Stranger.
  const CharacterSO* sam_ = story_.Character("Sam", Picture("GalleryImages/Beach"));
  std::shared_ptr<const MessageSO> welcome_, firstShift_, stranger_, afterShift_;
};

TEST_F(InboxTest, AFirstStartListsWhatHasNoRequirementsAndLogsWhyTheOthersWait) {
  Start(All());
  // ElementsAre compares the whole log in order: one line for each of the four conversations in
  // list order, then the two summary lines. One extra or missing message fails the test.
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("All requirements met for: Welcome",
                          "Requirement not met for: FirstShift, missing: Welcome",
                          "Requirement not met for: Stranger, missing: Welcome",
                          "Requirement not met for: AfterShift, missing: FirstShift",
                          "All messages completed: False", "Inbox is empty: False"));
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("Welcome"));
  // The entry's node carries the conversation's name, while its texts and picture come from the
  // character: the node "Welcome" shows "Mia".
  const engine::SceneNode& entry = *phone_.entries->Find("Welcome");
  EXPECT_EQ(entry.Find("Name")->GetComponent<engine::Text>()->text, "Mia");
  EXPECT_EQ(entry.Find("Picture")->GetComponent<engine::Image>()->picture, Picture("Profiles/Mia"));
  EXPECT_FALSE(phone_.endOfContent->ActiveSelf());
  EXPECT_FALSE(phone_.allCompleted->ActiveSelf());
  // Filling the list for the first time writes no file; nullopt means that there is none yet.
  EXPECT_EQ(disk_.SaveFile(kMessageFile), std::nullopt);
}

TEST_F(InboxTest, FillingTwiceAddsNothingAndNewlyAvailableOnesComeAfterTheOthersInListOrder) {
  Start(All());
  phone_.inbox->PopulateInbox();
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("Welcome"));

  phone_.inbox->MarkMessageAsCompleted("Welcome");  // as if played elsewhere
  // Welcome's completion unlocks FirstShift and Stranger, which are added below the entry already
  // there. AfterShift still waits, because it needs both of them completed.
  phone_.inbox->PopulateInbox();
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("Welcome", "FirstShift", "Stranger"))
      << "the entry of a conversation completed elsewhere is only removed by its tap";
}

TEST_F(InboxTest, ATappedEntryStartsItsConversationAndComesBackAtTheEndUntilCompleted) {
  Start(All());
  Tap("Welcome");
  Finish();
  DevMode(false);
  phone_.inbox->PopulateInbox();
  // The entries just added answer a tap from their first frame, so one frame passes before
  // FirstShift is tapped.
  Frame();
  ASSERT_THAT(phone_.EntryNames(), ElementsAre("FirstShift", "Stranger"));

  Tap("FirstShift");
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("Stranger"));
  EXPECT_EQ(phone_.chat->currentMessageSO, firstShift_);
  EXPECT_EQ(phone_.headerName->text, "Mia");
  EXPECT_TRUE(phone_.typing->ActiveSelf()) << "line 0 is being typed";
  Frame();

  // FirstShift was opened but not completed, so filling lists it again. It left its place when
  // tapped and is now added at the end: Stranger, FirstShift.
  phone_.inbox->PopulateInbox();  // left before the end: back, below the others
  Frame();
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("Stranger", "FirstShift"));

  Tap("FirstShift");
  EXPECT_THAT(phone_.Bubbles(), IsEmpty()) << "it starts again from its first line";
  Finish();
  phone_.inbox->PopulateInbox();
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("Stranger"));
}

TEST_F(InboxTest, ACompletionIsSavedAtOnceKeptAfterARestartAndNeverListedAgain) {
  Start(All());
  Tap("Welcome");
  Finish();
  // The file is read straight after the conversation ends, with no further visit to the inbox,
  // which shows that the completion itself writes it.
  EXPECT_EQ(disk_.SaveFile(kMessageFile),
            R"({"completedMessages":["Welcome"],"pendingMessages":[]})");

  // After the restart the completion can come only from the save file. The log is cleared so that
  // the "already completed" message found below belongs to the second start.
  Restart();
  log_.capture.Clear();
  Start(All());
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("FirstShift", "Stranger"));
  EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Info, "Message already completed: Welcome"));
  EXPECT_FALSE(phone_.inbox->phoneCallQueued) << "a queued call is not kept across runs";
}

TEST_F(InboxTest, CompletingASecondTimeSavesLogsAndQueuesNothing) {
  Start(All());
  phone_.inbox->MarkMessageAsCompleted("Welcome");
  ASSERT_TRUE(phone_.inbox->phoneCallQueued);
  // Uses up the call queued by the first completion. Otherwise the flag would still be true at the
  // end and could not tell whether the second completion queued another.
  phone_.inbox->TriggerPhoneCall();
  // A marker that no real save would produce: if the second completion wrote the file, this text
  // would be gone.
  disk_.WriteSaveFile(kMessageFile, "untouched");
  log_.capture.Clear();
  phone_.inbox->MarkMessageAsCompleted("Welcome");
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
  EXPECT_FALSE(phone_.inbox->phoneCallQueued);
  EXPECT_EQ(disk_.SaveFile(kMessageFile), "untouched");
}

TEST_F(InboxTest, OnlyTheFirstMissingRequirementIsNamed) {
  Start(All());
  EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Info,
                                    "Requirement not met for: AfterShift, missing: FirstShift"));
  // Of the conversations here, AfterShift alone needs Stranger, so this fragment could come only
  // from a check that went on past the first missing requirement.
  EXPECT_FALSE(log_.capture.ContainsFragment(engine::LogLevel::Info, "missing: Stranger"));
}

TEST_F(InboxTest, TheEndPanelsShowWhenTheListIsEmptyAndWhenEverythingIsCompleted) {
  struct Case {
    const char* what;
    std::vector<std::string> completed;
    bool tapWelcome;
    bool endOfContent;
    bool allCompleted;
  };
  const Case cases[] = {
      {"an entry waits", {}, false, false, false},
      {"the only entry opened, others locked", {}, true, true, false},
      {"everything completed",
       {"Welcome", "FirstShift", "Stranger", "AfterShift"},
       false,
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string saved = R"({"completedMessages":[)";
    // The comma goes before each name but the first: Welcome and FirstShift would give
    // "Welcome","FirstShift" between the brackets, and no names give an empty list.
    for (std::size_t i = 0; i < c.completed.size(); ++i)
      saved += (i ? ",\"" : "\"") + c.completed[i] + "\"";
    // The file is written in each round, even with no completions, so that nothing carries over
    // from the round before. It has to be there before the start that reads it.
    disk_.WriteSaveFile(kMessageFile, saved + R"(],"pendingMessages":[]})");
    Restart();
    Start(All());
    if (c.tapWelcome) {
      Tap("Welcome");
      Frame();
      // Brings the panels up to date without filling the list. PopulateInbox would list the opened
      // but uncompleted Welcome again, and the end-of-content panel would not show.
      phone_.inbox->UpdateMessageAvailability();
    }
    EXPECT_EQ(phone_.endOfContent->ActiveSelf(), c.endOfContent);
    EXPECT_EQ(phone_.allCompleted->ActiveSelf(), c.allCompleted);
  }
}

TEST_F(InboxTest, WithNoConversationsTheListIsEmptyAndBothPanelsShow) {
  Start();
  // With no conversations there is none left to complete, so "all completed" holds for an empty
  // list just as it does for a finished one.
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("All messages completed: True", "Inbox is empty: True"));
  EXPECT_TRUE(phone_.endOfContent->ActiveSelf());
  EXPECT_TRUE(phone_.allCompleted->ActiveSelf());
}

TEST_F(InboxTest, ACompletionThatAsksForACallQueuesItWithTheCallersNameAndPicture) {
  Start(All());
  log_.capture.Clear();
  Tap("Welcome");
  Finish();
  // The order shows the path of a completion: the dialogue ends, the conversation is marked, then
  // its call is queued. The clip "voice/A" is logged by its last part, "A".
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("Dialogue completed.", "Marked message as completed: Welcome",
                          "Phone call queued: A from Mia"));
  EXPECT_TRUE(phone_.inbox->phoneCallQueued);
  EXPECT_EQ(phone_.inbox->queuedPhoneCallClip, Clip("voice/A"));
  EXPECT_EQ(phone_.callerName->text, "Mia");
  EXPECT_EQ(phone_.callerPicture->picture, Picture("Profiles/Mia"));
  EXPECT_FALSE(phone_.callScreen->ActiveSelf()) << "it rings on the next visit home";
}

TEST_F(InboxTest, ASecondCallWhileOneWaitsIsIgnoredAndTheFirstKeepsItsCaller) {
  // This conversation needs no lines, since the test marks it completed directly instead of
  // playing it.
  const auto samCalls =
      story_.Conversation("SamCalls", sam_, {}, {}, Story::Call{Clip("voice/B"), sam_});
  Start({welcome_, samCalls});
  phone_.inbox->MarkMessageAsCompleted("Welcome");
  log_.capture.Clear();
  phone_.inbox->MarkMessageAsCompleted("SamCalls");
  // The completion is still recorded; only its call is dropped. The clip and caller checked below
  // are therefore those of Welcome's call.
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("Marked message as completed: SamCalls",
                          "A phone call is already queued. Ignoring additional request."));
  EXPECT_EQ(phone_.inbox->queuedPhoneCallClip, Clip("voice/A"));
  EXPECT_EQ(phone_.callerName->text, "Mia");
}

TEST_F(InboxTest, CallsWithoutAClipOrCallerAreReportedAndNeverBreakTheCompletion) {
  const auto noClip = story_.Conversation("NoClip", mia_, {}, {}, Story::Call{nullptr, mia_});
  const auto noCaller =
      story_.Conversation("NoCaller", mia_, {}, {}, Story::Call{Clip("voice/B"), nullptr});
  Start({noClip, noCaller});
  log_.capture.Clear();
  phone_.inbox->MarkMessageAsCompleted("NoClip");
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Warning),
              ElementsAre("Attempted to queue a phone call with a null clip."));
  // The rejected call leaves the queue free. If it had taken the place, NoCaller's call would be
  // ignored as a second one.
  EXPECT_FALSE(phone_.inbox->phoneCallQueued);

  phone_.inbox->MarkMessageAsCompleted("NoCaller");
  EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Warning,
                                    "NoCaller asks for a phone call but names no caller."));
  // A missing caller leaves the name empty, so the text ends right after "from ". The call is
  // queued all the same, unlike one without a clip.
  EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Info, "Phone call queued: B from "));
  EXPECT_TRUE(phone_.inbox->phoneCallQueued);
  EXPECT_EQ(disk_.SaveFile(kMessageFile),
            R"({"completedMessages":["NoClip","NoCaller"],"pendingMessages":[]})");
}

TEST_F(InboxTest, ACallQueuedWhileThereIsNoCallScreenRingsWithItsCallerLater) {
  Start(All());
  phone_.call->Node().SetActive(false);  // the screen is away: the inbox cannot find it
  engine::Engine& game = GetEngine();
  game.Destroy(phone_.call->Node());
  // The frame lets the destruction take effect; the assertion after it makes sure that the
  // completion below really meets a game with no call screen.
  Frame();
  ASSERT_EQ(PhoneCall::Instance(game), nullptr);
  phone_.inbox->MarkMessageAsCompleted("Welcome");
  log_.capture.Clear();
  phone_.inbox->TriggerPhoneCall();
  // A trigger that finds no call screen reports it and keeps the call, so a later trigger can
  // still ring it.
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("Phone call triggered.", "PhoneCall script not found in the scene."));
  EXPECT_TRUE(phone_.inbox->phoneCallQueued) << "it rings on a later visit";

  Phone later;
  // This phone is added after the call was queued, so the caller's name and picture it shows must
  // have been kept with the queued call and not just written to the old screen.
  Run().AddScene([&](engine::Scene& scene) { later = AddPhone(scene, Run(), templates_, {}); });
  Frame();
  phone_.inbox->TriggerPhoneCall();
  EXPECT_TRUE(later.callScreen->ActiveSelf());
  EXPECT_EQ(later.callerName->text, "Mia");
  EXPECT_EQ(later.callerPicture->picture, Picture("Profiles/Mia"));
  EXPECT_FALSE(phone_.inbox->phoneCallQueued);
}

TEST_F(InboxTest, TriggeringWithNothingQueuedOnlySaysSo) {
  Start(All());
  log_.capture.Clear();
  phone_.inbox->TriggerPhoneCall();
  EXPECT_THAT(log_.capture.Texts(), ElementsAre("No phone call queued to trigger."));
  EXPECT_FALSE(phone_.callScreen->ActiveSelf());
}

TEST_F(InboxTest, BrokenEntriesAreReportedAndStayWithoutOpening) {
  const auto faceless = story_.Conversation("Faceless", nullptr, {Line("Who am I?")});
  Start({faceless});
  EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Error, "MessageSO or CharacterSO is null."));
  Tap("Faceless");  // still opens: the lines come without a name
  DevMode();
  Settle();
  // The transcript joins name and text with a colon, so a line without a character begins with the
  // colon itself.
  EXPECT_THAT(phone_.Transcript(), ElementsAre(": Who am I?"));

  Restart();
  log_.capture.Clear();
  // The second argument replaces the entry template. Without a handler the entry is reported but
  // still stands in the list.
  Start({welcome_}, &templates_.entryWithoutHandler);
  EXPECT_TRUE(log_.capture.Contains(
      engine::LogLevel::Error,
      "MessageHandler script not found on the instantiated message blueprint."));
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("Welcome"));

  // An entry whose template has no button: listed, and a finger on it opens nothing.
  Restart();
  log_.capture.Clear();
  Start({welcome_}, &templates_.entryWithoutButton);
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("Welcome"));
  Run().Tap("InboxScreen/List/Welcome");
  // Gives a conversation opened by mistake the time to show its lines; without this the empty
  // transcript would prove little.
  DevMode();
  Settle();
  EXPECT_THAT(phone_.Transcript(), IsEmpty()) << "an entry without a button never opens";
  EXPECT_EQ(phone_.chat->currentMessageSO, nullptr);
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("Welcome"));
}

TEST_F(InboxTest, AResetForgetsEveryCompletionAndListsTheFirstConversationsAgain) {
  Start(All());
  phone_.inbox->MarkMessageAsCompleted("Welcome");
  phone_.inbox->PopulateInbox();
  // Before this call the list holds three entries: the completed Welcome, whose entry was not
  // tapped, and the two it unlocked. Afterwards those two are locked again.
  phone_.inbox->ResetAndPopulateInbox();
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("Welcome"));
  // Counts the child nodes themselves, so an old Welcome left beside the new one would be noticed.
  EXPECT_EQ(phone_.entries->ChildCount(), 1u) << "the old entries left the list at once";
  // The reset writes an empty list over the old completions, so a restart would not bring them
  // back.
  EXPECT_EQ(disk_.SaveFile(kMessageFile), R"({"completedMessages":[],"pendingMessages":[]})");
  EXPECT_TRUE(phone_.inbox->phoneCallQueued) << "the call queue is left alone";
}

}  // namespace
}  // namespace game::messaging_test
