// The settings screen's reset as the messages meet it: the kept inbox and chat let go of the
// played conversations along with the deleted file, so after the reload the phone's messages
// are those of a first start and nothing of the old progress is written back or rings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/messaging/messaging_components.h"
#include "game/services/settings/settings_manager.h"
#include "tests/support/messaging_test.h"

namespace game::messaging_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Welcome is there from the start and asks Mia to call; FirstShift and Stranger need it.
// The play scene holds the phone and the settings screen, whose reset loads the play scene
// again: the kept inbox and chat then work on the new scene's lists.
class MessagingResetTest : public MessagingTest {
 protected:
  MessagingResetTest() {
    welcome_ = story_.Conversation("Welcome", mia_, {Line("Hi"), Line("Welcome aboard")}, {},
                                   Story::Call{Clip("voice/A"), mia_});
    firstShift_ = story_.Conversation("FirstShift", mia_, {Line("Queue")}, {welcome_.get()});
    stranger_ = story_.Conversation(
        "Stranger", mia_, {Line("psst"), ChoiceLine("Who?", 2, "Go away", 2), Line("a friend")},
        {welcome_.get()});
    Boot();
  }

  // The game's start in the play scene.
  void Boot() {
    Run().Scenes().builders["PlayScene"] = [this](engine::Scene& scene) { Build(scene); };
    Run().AddScene([this](engine::Scene& scene) { Build(scene); });
    Frame();
    inbox_ = Inbox::Instance(GetEngine());
    chat_ = Chat::Instance(GetEngine());
  }

  void Build(engine::Scene& scene) {
    phone_ = AddPhone(scene, Run(), templates_, {welcome_, firstShift_, stranger_});
    settings_ = scene.CreateNode("Settings").AddComponent<SettingsManager>();
    settings_->targetImage = scene.CreateNode("Swatch").AddComponent<engine::Image>();
    settings_->buttonImage = scene.CreateNode("ThemeButton").AddComponent<engine::Image>();
    settings_->sceneName = "PlayScene";
  }
  // The confirmed reset, and the frames in which it loads the play scene again.
  void Reset() {
    settings_->ResetGame();
    Frame(2);
    ASSERT_EQ(Inbox::Instance(GetEngine()), inbox_.Get()) << "the kept inbox serves the new scene";
    ASSERT_EQ(phone_.entries.Get(), inbox_->inboxParent.Get());
  }
  // Welcome played to its end, with no typing pauses.
  void PlayWelcome() {
    DevMode();
    Tap("Welcome");
    Frame(12);
    DevMode(false);
  }
  // What entering the apps screen does for the messages: new entries, then a queued call rings.
  void EnterHome() {
    Inbox* inbox = Inbox::Instance(GetEngine());
    ASSERT_NE(inbox, nullptr);
    inbox->PopulateInbox();
    if (inbox->phoneCallQueued) inbox->TriggerPhoneCall();
  }
  void RemoveSaveFiles() {
    for (const char* file : {kMessageFile, "galleryData.json", "backgroundData.json"})
      std::filesystem::remove(disk_.DataFile(file));
  }

  std::shared_ptr<const MessageSO> welcome_, firstShift_, stranger_;
  engine::Ref<Inbox> inbox_;
  engine::Ref<Chat> chat_;
  engine::Ref<SettingsManager> settings_;
};

TEST_F(MessagingResetTest, AfterAResetOnlyTheFirstConversationsAreListedAndNoOldCallRings) {
  enum class Files { Present, AlreadyGone };
  struct Case {
    const char* what;
    Files files;
    std::vector<std::string> deletion;
  };
  const std::vector<Case> cases = {
      {"with the save files",
       Files::Present,
       {"Save data deleted successfully.", "Gallery data deleted successfully.",
        "Background data deleted successfully."}},
      // Gone behind the game's back: what the inbox holds in memory must go all the same.
      {"without save files",
       Files::AlreadyGone,
       {"No save data to delete.", "No gallery data to delete.", "No background data to delete."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RemoveSaveFiles();  // a first start in each round
    Restart();
    Boot();

    PlayWelcome();
    ASSERT_EQ(disk_.SaveFile(kMessageFile),
              R"({"completedMessages":["Welcome"],"pendingMessages":[]})");
    ASSERT_TRUE(inbox_->phoneCallQueued);
    inbox_->PopulateInbox();
    ASSERT_THAT(phone_.EntryNames(), ElementsAre("FirstShift", "Stranger"));
    disk_.WriteSaveFile("galleryData.json", R"({"collectedImageNames":[],"newImageCount":0})");
    disk_.WriteSaveFile("backgroundData.json", R"({"backgroundImageName":"Beach"})");
    if (c.files == Files::AlreadyGone) RemoveSaveFiles();
    log_.capture.Clear();

    const Phone before = phone_;  // the scene that the reset then replaces
    settings_->ResetGame();
    const std::vector<std::string> logged = log_.capture.Texts();
    ASSERT_GE(logged.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(logged.begin(), logged.begin() + 3),
                ::testing::ElementsAreArray(c.deletion));
    EXPECT_THAT(inbox_->completionData.completedMessages, IsEmpty());
    EXPECT_FALSE(inbox_->phoneCallQueued);
    EXPECT_EQ(inbox_->queuedPhoneCallClip, nullptr);
    EXPECT_THAT(before.EntryNames(), ElementsAre("Welcome")) << "the old list, filled again";
    EXPECT_EQ(disk_.SaveFile(kMessageFile), std::nullopt) << "a reload writes nothing";

    Frame(2);  // the play scene again
    EXPECT_THAT(phone_.EntryNames(), ElementsAre("Welcome"));
    log_.capture.Clear();
    EnterHome();
    EXPECT_FALSE(phone_.callScreen->ActiveSelf());
    EXPECT_FALSE(log_.capture.Contains(engine::LogLevel::Info, "Phone call triggered."));

    PlayWelcome();
    EXPECT_EQ(disk_.SaveFile(kMessageFile),
              R"({"completedMessages":["Welcome"],"pendingMessages":[]})");
    // Welcome's call is queued again, as on a first start, and rings with its caller.
    EnterHome();
    EXPECT_TRUE(phone_.callScreen->ActiveSelf());
    EXPECT_EQ(phone_.callerName->text, "Mia");
    EXPECT_EQ(phone_.callerPicture->picture, Picture("Profiles/Mia"));
  }
}

TEST_F(MessagingResetTest, AConversationLeftPlayingIsStoppedAndNeverCompletesAfterTheReset) {
  struct Case {
    const char* what;
    const char* conversation;
    int seconds;  // after the tap
    bool typing;
  };
  // FirstShift typing its only line: left alone it would complete within seconds. Stranger
  // waiting at its choice: the player left before answering.
  const std::vector<Case> cases = {{"typing", "FirstShift", 0, true},
                                   {"at its choice", "Stranger", 12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayWelcome();
    inbox_->PopulateInbox();
    Frame();  // the new entry's button answers from its first frame
    Tap(c.conversation);
    Step(1.0, c.seconds);
    ASSERT_EQ(phone_.typing->ActiveSelf(), c.typing);
    ASSERT_EQ(phone_.AnswerButtons().size(), c.typing ? 0u : 2u);

    const Phone before = phone_;  // the scene that the reset then replaces
    settings_->ResetGame();
    EXPECT_THAT(before.Bubbles(), IsEmpty());
    EXPECT_THAT(before.AnswerButtons(), IsEmpty());
    EXPECT_FALSE(before.typing->ActiveSelf());
    EXPECT_EQ(chat_->currentMessageSO, nullptr);
    EXPECT_EQ(chat_->currentDialogue, nullptr);
    EXPECT_EQ(chat_->currentMessageIndex, 0);

    // The kept chat takes the new scene's list; nothing of the old conversation lands there.
    Frame(2);
    log_.capture.Clear();
    Step(1.0, 30);
    EXPECT_THAT(phone_.Bubbles(), IsEmpty());
    EXPECT_FALSE(phone_.typing->ActiveSelf());
    EXPECT_FALSE(log_.capture.Contains(engine::LogLevel::Info, "Dialogue completed."));
    EXPECT_EQ(disk_.SaveFile(kMessageFile), std::nullopt);
    EXPECT_THAT(phone_.EntryNames(), ElementsAre("Welcome"));
  }
}

TEST_F(MessagingResetTest, AConversationOpenedAfterTheResetPlaysFromItsFirstLine) {
  PlayWelcome();
  ASSERT_TRUE(phone_.continueControl->ActiveSelf());
  Reset();
  DevMode();
  Tap("Welcome");
  EXPECT_EQ(chat_->currentMessageSO, welcome_);
  Frame(12);
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Mia: Hi", "Mia: Welcome aboard"));
  EXPECT_TRUE(phone_.continueControl->ActiveSelf());
}

}  // namespace
}  // namespace game::messaging_test
