// A story read again while the game runs, handed to the inbox, its entries, the chat and the
// moderation game.
#include "game/messaging/reloaded_story.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/content/content_loader.h"
#include "game/messaging/content.h"
#include "tests/support/messaging_test.h"

namespace game::messaging_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kMia = "characterName: Mia\nprofilePicture: Profiles/Mia\n";
// One text line, then a choice with a single answer whose next index is "end", so pressing that
// one button completes the conversation.
constexpr const char* kWelcome =
    "characterSO: Mia\ndialogueSO:\n  messages:\n    - messageText: Hi!\n"
    "    - messageType: Choice\n      choice: {answerA: Hello, nextIndexA: end}\n";
// Later requires Welcome, so it stays out of the inbox at the start; some tests swap in a version
// without the requirement to see it appear.
constexpr const char* kLater =
    "characterSO: Mia\nmessageRequirements: [Welcome]\n"
    "dialogueSO:\n  messages:\n    - messageText: Later.\n";
constexpr const char* kQueue =
    "images: [GalleryImages/Office, GalleryImages/Beach]\ncriteria: [true, false]\n";

class ReloadedStoryTest : public MessagingTest {
 protected:
  // Parses the texts into a new library on each call, so the same text loaded twice gives equal
  // content in different record objects. The tests rely on this: comparing record addresses tells
  // which version the game holds.
  ContentLibrary Load(const std::string& welcome, const std::string& later,
                      const std::string& queue = kQueue) {
    const ContentText files[] = {{"characters/Mia", kMia, ""},
                                 {"conversations/Welcome", welcome, ""},
                                 {"conversations/Later", later, ""},
                                 {"imagesets/Queue", queue, ""}};
    ContentLoadResult load = ParseContent(files, assets_);
    // An EXPECT and not an ASSERT, because a fatal gtest assertion can only be used in a function
    // that returns void.
    EXPECT_TRUE(load.Ok()) << load.ErrorText();
    return load.library;
  }
  void StartWith(const ContentLibrary& story) {
    // Kept beyond the start so that a test can still look up the records of the first version, as
    // the moderation test does.
    first_ = story;
    Start(story.Conversations());
    DevMode();
  }
  void OpenWelcome() {
    // Opens the conversation as a player would, through its inbox entry, so Welcome must already
    // be listed.
    phone_.inbox->inboxParent->Find("Welcome")->GetComponent<MessageHandler>()->chatButton->Press();
    Settle();
  }

  ContentLibrary first_;
};

TEST_F(ReloadedStoryTest, TheInboxListsWhatTheNewVersionMakesAvailable) {
  StartWith(Load(kWelcome, kLater));
  ASSERT_THAT(phone_.EntryNames(), ElementsAre("Welcome"));
  const ContentLibrary second = Load(kWelcome, "characterSO: Mia\nmessageRequirements: []\n");
  // The returned names are the conversations that were started again; no conversation is open
  // here, so there are none.
  EXPECT_THAT(AdoptReloadedStory(GetEngine(), second), IsEmpty());
  Frame();
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("Welcome", "Later"));
  // Compares the record objects, not their names: Welcome has the same name in both versions, so a
  // stale record would otherwise go unnoticed.
  for (const auto& record : phone_.inbox->messages)
    EXPECT_EQ(record, second.Find<MessageSO>(record->name)) << "the inbox holds the new records";
  const auto* entry = phone_.inbox->inboxParent->Find("Welcome")->GetComponent<MessageHandler>();
  EXPECT_EQ(entry->messageData, second.Find<MessageSO>("Welcome"));
}

TEST_F(ReloadedStoryTest, AConversationNoLongerInTheStoryLeavesTheInbox) {
  StartWith(Load(kWelcome, kLater));
  // This version has no Welcome, so Later drops its requirement on it too and is available at
  // once.
  const ContentText files[] = {
      {"characters/Mia", kMia, ""},
      {"conversations/Later", "characterSO: Mia\nmessageRequirements: []\n", ""}};
  const ContentLoadResult second = ParseContent(files, assets_);
  ASSERT_TRUE(second.Ok()) << second.ErrorText();
  AdoptReloadedStory(GetEngine(), second.library);
  Frame();
  EXPECT_THAT(phone_.EntryNames(), ElementsAre("Later"));
  // The inbox's own list must shrink as well, not just the entries drawn from it.
  EXPECT_EQ(phone_.inbox->messages.size(), 1u);
  EXPECT_TRUE(log_.capture.Contains(engine::LogLevel::Warning,
                                    "Reloaded: Welcome is no longer in the story; the inbox "
                                    "leaves it out."));
}

TEST_F(ReloadedStoryTest, AnOpenConversationThatChangedStartsAgainAtItsFirstLine) {
  StartWith(Load(kWelcome, kLater));
  OpenWelcome();
  ASSERT_THAT(phone_.Transcript(), ElementsAre("Mia: Hi!"));
  std::string changed = kWelcome;
  // The 3 is the length of "Hi!". The text must occur in kWelcome, or find returns npos and
  // replace throws.
  changed.replace(changed.find("Hi!"), 3, "Hey there!");
  EXPECT_THAT(AdoptReloadedStory(GetEngine(), Load(changed, kLater)), ElementsAre("Welcome"));
  Settle();
  // Only the new line is there: the old "Hi!" was cleared away, not left above it.
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Mia: Hey there!"));
  EXPECT_EQ(phone_.AnswerButtons().size(), 1u);
}

TEST_F(ReloadedStoryTest, AnOpenConversationThatDidNotChangePlaysOn) {
  StartWith(Load(kWelcome, kLater));
  OpenWelcome();
  // Only Later differs. Welcome is a new record with the same content, so what counts as a change
  // is the content and not the object.
  const ContentLibrary second = Load(kWelcome, "characterSO: Mia\ndialogueSO: {messages: []}\n");
  EXPECT_THAT(AdoptReloadedStory(GetEngine(), second), IsEmpty());
  // Even without a restart the chat moves over to the new record.
  EXPECT_EQ(phone_.chat->currentMessageSO, second.Find<MessageSO>("Welcome"));
  // This button was made before the reload and must still work after it, adding the answer and
  // then reaching the end.
  phone_.AnswerButtons()[0]->Press();
  Settle();
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Mia: Hi!", "Alex: Hello"));
  EXPECT_TRUE(phone_.continueControl->ActiveSelf()) << "completed as the old one would have been";
}

TEST_F(ReloadedStoryTest, AChangedConversationNotOnScreenIsNotStarted) {
  StartWith(Load(kWelcome, kLater));
  OpenWelcome();
  phone_.list->Parent()->SetActive(false);  // the player went back to the inbox
  std::string changed = kWelcome;
  changed.replace(changed.find("Hi!"), 3, "Hey there!");
  // Welcome is still the chat's current conversation and its text did change; only the hidden chat
  // screen keeps it from being started again.
  const ContentLibrary second = Load(changed, kLater);
  EXPECT_THAT(AdoptReloadedStory(GetEngine(), second), IsEmpty());
  EXPECT_EQ(phone_.chat->currentMessageSO, second.Find<MessageSO>("Welcome"))
      << "it plays the new version when it is opened again";
}

TEST_F(ReloadedStoryTest, AModerationGameWhosePicturesChangedStartsAgain) {
  StartWith(Load(kWelcome, kLater));
  Content* moderation = nullptr;
  Run().AddScene([&](engine::Scene& scene) {
    moderation = &scene.CreateNode("Moderation").AddComponent<Content>();
    // The game begins on the records of the first load, so that each reload below has something to
    // replace.
    moderation->imageSet = first_.Find<ImageSetSO>("Queue");
    moderation->currentMessageSO = first_.Find<MessageSO>("Welcome");
  });
  Frame();
  moderation->ResetGame();
  // Two, from the two pictures in kQueue; the last reload brings it down to one.
  ASSERT_EQ(moderation->maxImages, 2);

  const ContentLibrary same = Load(kWelcome, kLater);
  AdoptReloadedStory(GetEngine(), same);
  // The set is exchanged for the new record even though its pictures are the same, and the count
  // of viewed pictures is left alone.
  EXPECT_EQ(moderation->imageSet, same.Find<ImageSetSO>("Queue"));
  EXPECT_EQ(moderation->imagesViewed, 1) << "the same pictures: the game goes on";

  // The criteria are shortened together with the images, so that each picture keeps exactly one
  // criterion.
  const ContentLibrary fewer =
      Load(kWelcome, kLater, "images: [GalleryImages/Office]\ncriteria: [true]\n");
  AdoptReloadedStory(GetEngine(), fewer);
  EXPECT_EQ(moderation->maxImages, 1) << "a new game over the new pictures";
  EXPECT_EQ(moderation->currentMessageSO, fewer.Find<MessageSO>("Welcome"));
}

}  // namespace
}  // namespace game::messaging_test
