/*
 * Tests how the inbox lists conversations, records their status in the stored preferences and
 * unlocks follow-ups, by running the game on a simulated disk. Each test builds a run with Begin,
 * plays entries through their chat and moderation game, then reads the preferences, the listed
 * entries and the log. The disk belongs to the fixture, so beginning twice on it acts as a restart
 * that sees what the first run stored. Changes to the list are checked after one more frame,
 * because a completed entry is still counted in the list until then.
 */
#include "game/earlier/inbox_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/earlier/inbox_message.h"
#include "tests/game/earlier/earlier_records.h"
#include "tests/support/earlier_scene.h"
#include "tests/support/quiet_log.h"

namespace game::earlier_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One start of the game with the earlier scene: the chat and the moderation game before the
// inbox, as the entries need them when they are made.
struct Start {
  // The rigs start out default-constructed and are assigned by Begin once a scene exists. Since
  // run is declared first it is destroyed last, after the rigs that point into its scene.
  explicit Start(const Disk& disk) : run(disk) {}
  GameRun run;
  ChatRig chat;
  ModerationRig game;
  InboxRig inbox;
};

// The story: the tutorial opens First and Second, First opens Second, Second opens Third; in
// story order First, Second, Third.
class InboxTest : public ::testing::Test {
 protected:
  // The templates are made before any follow-up is wired, because the follow-up lists take raw
  // pointers to them. The specs are therefore filled in after their templates exist, and a test
  // can still change a spec to affect entries created later.
  InboxTest() {
    tutorial_ = EntryTemplate("Tutorial", tutorialSpec_);
    first_ = EntryTemplate("First", firstSpec_);
    second_ = EntryTemplate("Second", secondSpec_);
    third_ = EntryTemplate("Third", thirdSpec_);
    tutorialSpec_.followUps = {first_.get(), second_.get()};
    firstSpec_.followUps = {second_.get()};
    secondSpec_.followUps = {third_.get()};
  }

  std::unique_ptr<Start> Begin(bool devMode = false) { return Begin(disk_, devMode); }
  // Builds one complete start and runs its first frame. A restart on the same disk needs the
  // previous Start destroyed first, so that two runs never share it.
  std::unique_ptr<Start> Begin(const Disk& disk, bool devMode = false) {
    auto start = std::make_unique<Start>(disk);
    GameRun& run = start->run;
    for (EntrySpec* entry : {&tutorialSpec_, &firstSpec_, &secondSpec_, &thirdSpec_}) {
      entry->dialogue = Dialogue({});
      entry->character = Character(run, "Mia");
      // Dialogue and character are replaced at every start, but an image set already present is
      // kept, so a test can supply its own. The default set has three images.
      if (!entry->imageSet) entry->imageSet = ImageSet(run, {true, false, true});
    }
    run.AddScene([&](engine::Scene& scene) {
      start->chat = AddChat(scene, templates_);
      start->game = AddModeration(scene);
      start->inbox = AddInbox(scene, {first_.get(), second_.get(), third_.get()}, tutorial_.get());
      // The flag is set while the scene is still being built, so it is in place before the first
      // frame runs.
      start->inbox.inbox->devMode = devMode;
    });
    run.Frame(kStep);
    return start;
  }

  // The player opens the entry: the scene wiring prepares the game, the entry plays its
  // dialogue.
  static void Open(Start& start, const std::string& entry) {
    // Listed entries carry the template's name plus "(Clone)", while the preference keys use the
    // bare name. Callers pass the bare name and the suffix is added here.
    InboxMessage& message = EntryNamed(start.inbox, entry + "(Clone)");
    message.UpdateContentManager();
    message.messageButton->Press();
    start.game.game->ResetGame();  // entering the moderation screen starts a game
  }
  // Opens the entry and plays its moderation game through, `wrong` of its answers wrong.
  static void Play(Start& start, const std::string& entry, int wrong = 0) {
    // With no wrong answers the game is perfect, which is what completes an entry. Calling
    // PlayGame alone instead plays on with whatever entry was prepared last.
    Open(start, entry);
    PlayGame(start.game, wrong);
  }

  // The fallback text tells a missing key apart from a stored empty string, which the story order
  // test treats as a different case.
  std::string Status(const Start& start, const char* key) const {
    return start.run.Preferences().GetString(key, "(absent)");
  }

  QuietLog log_;
  // Outlives every Start made from it, which is what lets a second Begin find the stored progress.
  Disk disk_;
  BubbleTemplates templates_;
  // Declared before the templates built on them, so the specs are destroyed after those templates.
  EntrySpec tutorialSpec_, firstSpec_, secondSpec_, thirdSpec_;
  std::unique_ptr<CodeTemplate> tutorial_, first_, second_, third_;
};

TEST_F(InboxTest, TheFirstRunListsOnlyTheTutorial) {
  auto start = Begin();
  EXPECT_THAT(Entries(start->inbox), ElementsAre("Tutorial(Clone)"));
  EXPECT_EQ(start->run.Preferences().GetInt("TutorialCompleted", 0), 0);
  // The availability check runs twice here. The first pair of lines comes before the tutorial is
  // added and finds the inbox empty, the second comes after and does not.
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("Loading Message: First with Status: not started",
                          "Loading Message: Second with Status: not started",
                          "Loading Message: Third with Status: not started",
                          "All messages completed: False", "Inbox is empty: True",
                          "All messages completed: False", "Inbox is empty: False"));
  EXPECT_FALSE(start->inbox.endOfContent->ActiveSelf()) << "set again once the tutorial is there";
  EXPECT_FALSE(start->inbox.allCompleted->ActiveSelf());
  EXPECT_EQ(InboxManager::Instance.Get(), start->inbox.inbox.Get());
}

TEST_F(InboxTest, TheEntryShowsItsCharacterAndPlaysItsDialogue) {
  auto start = Begin();
  InboxMessage& entry = EntryNamed(start->inbox, "Tutorial(Clone)");
  EXPECT_EQ(entry.nameText->text, "Mia is typing...");
  EXPECT_EQ(entry.characterImage->picture, start->run.Picture("Profiles/Mia"));

  tutorialSpec_.dialogue = Dialogue({Line("Welcome!")});
  // The entry was created during Begin, so changing the spec alone would not reach it.
  entry.dialogueSO = tutorialSpec_.dialogue;
  // Switched off first so that finding it active later proves the end of the dialogue turned it
  // on.
  start->chat.continueControl->SetActive(false);
  entry.messageButton->Press();
  EXPECT_EQ(start->chat.chat->currentDialogue, tutorialSpec_.dialogue);
  EXPECT_EQ(start->chat.headerName->text, "Mia");
  EXPECT_EQ(start->chat.headerPicture->picture, start->run.Picture("Profiles/Mia"));
  EXPECT_EQ(start->chat.chat->OnDialogueComplete.Count(), 1u);
  start->run.Advance(8.0, kStep);
  EXPECT_THAT(Transcript(start->chat), ElementsAre("Welcome!"));
  EXPECT_TRUE(start->chat.continueControl->ActiveSelf());
  EXPECT_EQ(start->chat.chat->OnDialogueComplete.Count(), 0u) << "the cleanup leaves";
  EXPECT_THAT(Entries(start->inbox), ElementsAre("Tutorial(Clone)"))
      << "the end of the dialogue does not complete the conversation";
}

TEST_F(InboxTest, APerfectTutorialCompletesItAndListsEachFollowUpOnceAfterFailedAttempts) {
  auto start = Begin();
  // Each attempt prepares the game again. If the handlers of failed attempts piled up, the perfect
  // game below would log its completion several times and list follow-ups more than once.
  for (int attempt = 0; attempt < 3; ++attempt) {
    Play(*start, "Tutorial", 1);
  }
  EXPECT_EQ(Status(*start, "Tutorial"), "(absent)");
  log_.capture.Clear();

  Play(*start, "Tutorial");
  // The order matters: the tutorial's status and both follow-up statuses are set before any
  // follow-up entry is created.
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("Tutorial set to completed", "First set to available",
                          "Second set to available", "Instantiating follow-up message: First",
                          "Instantiating follow-up message: Second",
                          "All messages completed: False", "Inbox is empty: False",
                          "All messages completed: False", "Inbox is empty: False"));
  EXPECT_EQ(Status(*start, "Tutorial"), "completed");
  EXPECT_EQ(Status(*start, "First"), "available");
  EXPECT_EQ(Status(*start, "Second"), "available");
  EXPECT_EQ(start->run.Preferences().GetInt("TutorialCompleted", 0), 1);
  start->run.Frame(kStep);
  EXPECT_THAT(Entries(start->inbox), ElementsAre("First(Clone)", "Second(Clone)"));
  EXPECT_EQ(start->inbox.list->ChildCount(), 2u);
}

TEST_F(InboxTest, NineOfTenChangesNothingAndAPerfectReplayCompletes) {
  auto start = Begin();
  Play(*start, "Tutorial");
  start->run.Frame(kStep);
  // Ten images make one wrong answer exactly 90%, the closest miss this set allows.
  firstSpec_.imageSet =
      ImageSet(start->run, {true, true, false, true, false, true, true, false, true, true});
  EntryNamed(start->inbox, "First(Clone)").imageSetSO = firstSpec_.imageSet;
  log_.capture.Clear();

  Play(*start, "First", 1);
  EXPECT_EQ(start->game.result->text, "90%");
  EXPECT_THAT(log_.capture.Texts(), IsEmpty());
  EXPECT_EQ(Status(*start, "First"), "available");
  start->run.Frame(kStep);
  EXPECT_THAT(Entries(start->inbox), ElementsAre("First(Clone)", "Second(Clone)"));

  // The entry is not opened again, so this shows that a failed game leaves its preparation in
  // force for the replay.
  start->game.game->OnReplayPressed();
  PlayGame(start->game);
  EXPECT_EQ(Status(*start, "First"), "completed");
  start->run.Frame(kStep);
  EXPECT_THAT(Entries(start->inbox), ElementsAre("Second(Clone)"))
      << "Second was listed already and is not listed again";
}

TEST_F(InboxTest, ARestartListsTheFollowUpsAndNoTutorial) {
  {
    // The inner scope destroys the first run before the second one reads the same disk.
    auto start = Begin();
    Play(*start, "Tutorial");
  }
  log_.capture.Clear();
  auto start = Begin();
  EXPECT_THAT(Entries(start->inbox), ElementsAre("First(Clone)", "Second(Clone)"));
  // Just one availability check is logged, unlike on a first run, because no tutorial is added
  // afterwards.
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("Loading Message: First with Status: available",
                          "Loading Message: Second with Status: available",
                          "Loading Message: Third with Status: not started",
                          "All messages completed: False", "Inbox is empty: False"));
}

TEST_F(InboxTest, TheStoryOrderUnlocksTheNextConversationAtTheNextStart) {
  // The first two fields are the statuses stored before the start, the other two are those
  // expected after it. For example, First completed with Second absent makes Second available but
  // leaves Third absent, while First and Second both completed make Third available.
  struct Case {
    const char* first;
    const char* second;
    const char* secondAfter;
    const char* thirdAfter;
    std::vector<std::string> listed;
  };
  const std::vector<Case> cases = {
      {"completed", "not started", "available", "(absent)", {"Second(Clone)"}},
      {"completed", "(absent)", "available", "(absent)", {"Second(Clone)"}},
      {"completed", "completed", "completed", "available", {"Third(Clone)"}},
      {"available", "(absent)", "(absent)", "(absent)", {"First(Clone)"}},
      // An empty status is left as it is, and lists the entry.
      {"completed", "", "", "(absent)", {"Second(Clone)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    {
      engine::PreferenceStore store(disk_.PreferenceFile());
      // All cases share the fixture's disk, so the previous case's keys must go first.
      store.DeleteAll();
      store.SetInt("TutorialCompleted", 1);
      store.SetString("First", c.first);
      // The marker is never stored: skipping the write leaves the key truly missing.
      if (std::string(c.second) != "(absent)") store.SetString("Second", c.second);
      store.Flush();
    }
    auto start = Begin();
    EXPECT_EQ(Status(*start, "Second"), c.secondAfter);
    EXPECT_EQ(Status(*start, "Third"), c.thirdAfter) << "only the one right after a completed one";
    EXPECT_EQ(Entries(start->inbox), c.listed);
  }
}

TEST_F(InboxTest, APerfectGameCompletesOnlyTheEntryItWasPreparedForLast) {
  // Both entries judge the same image set; the one prepared earlier stays as it is.
  for (const bool secondLast : {true, false}) {
    SCOPED_TRACE(secondLast ? "Second prepared last" : "First prepared last");
    // A fresh disk for each round, so the completion stored by the first round cannot affect the
    // second.
    Disk disk;
    {
      engine::PreferenceStore store(disk.PreferenceFile());
      store.SetInt("TutorialCompleted", 1);
      store.SetString("First", "available");
      store.SetString("Second", "available");
      store.Flush();
    }
    // Begin keeps an image set that is already there, so without this the second round would reuse
    // sets made for the first round's run.
    firstSpec_.imageSet = nullptr;
    secondSpec_.imageSet = nullptr;
    auto start = Begin(disk);
    // With one shared set, the images cannot tell which entry a perfect game belongs to, so the
    // result depends on the order of opening alone.
    const auto shared = ImageSet(start->run, {true, false});
    EntryNamed(start->inbox, "First(Clone)").imageSetSO = shared;
    EntryNamed(start->inbox, "Second(Clone)").imageSetSO = shared;
    Open(*start, secondLast ? "First" : "Second");
    Open(*start, secondLast ? "Second" : "First");
    PlayGame(start->game);
    const char* played = secondLast ? "Second" : "First";
    const char* other = secondLast ? "First" : "Second";
    EXPECT_EQ(Status(*start, played), "completed");
    EXPECT_EQ(Status(*start, other), "available");
    start->run.Frame(kStep);
    const std::vector<std::string> entries = Entries(start->inbox);
    // Names are counted rather than the whole list compared because the rounds end differently:
    // completing Second also lists Third, while completing First adds nothing, as Second is
    // already there.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), std::string(other) + "(Clone)"), 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), std::string(played) + "(Clone)"), 0);
  }
}

TEST_F(InboxTest, ResetInboxLeavesExactlyTheTutorial) {
  auto start = Begin();
  Play(*start, "Tutorial");
  start->run.Frame(kStep);
  start->run.Preferences().SetInt("HasPlayedBefore", 1);
  // A key unrelated to the inbox, to show that the reset removes chosen keys and does not wipe the
  // store.
  start->run.Preferences().SetString("ChatSpeed", "kept");
  log_.capture.Clear();

  start->inbox.inbox->ResetInbox();
  for (const char* key : {"First", "Second", "Third", "TutorialCompleted", "HasPlayedBefore"})
    EXPECT_FALSE(start->run.Preferences().HasKey(key)) << key;
  EXPECT_EQ(start->run.Preferences().GetString("ChatSpeed"), "kept") << "other keys stay";
  // Both checks report a filled inbox, even the one before the tutorial is added, because the old
  // entries stay in the list until the next frame.
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("Loading Message: First with Status: not started",
                          "Loading Message: Second with Status: not started",
                          "Loading Message: Third with Status: not started",
                          "All messages completed: False", "Inbox is empty: False",
                          "All messages completed: False", "Inbox is empty: False"));
  start->run.Frame(kStep);
  EXPECT_THAT(Entries(start->inbox), ElementsAre("Tutorial(Clone)"));
  EXPECT_EQ(start->inbox.list->ChildCount(), 1u);
  EXPECT_FALSE(start->inbox.endOfContent->ActiveSelf());
  EXPECT_FALSE(start->inbox.allCompleted->ActiveSelf());

  // Durable: a restart lists the tutorial only.
  start.reset();
  // The old run was released beforehand because assigning directly would build the new run while
  // the old one still existed.
  start = Begin();
  EXPECT_THAT(Entries(start->inbox), ElementsAre("Tutorial(Clone)"));
}

TEST_F(InboxTest, ThePanelsShowAnEmptyInboxOnceEverythingIsCompleted) {
  {
    engine::PreferenceStore store(disk_.PreferenceFile());
    store.SetInt("TutorialCompleted", 1);
    store.SetString("First", "completed");
    store.SetString("Second", "completed");
    store.SetString("Third", "available");
    store.Flush();
  }
  {
    auto start = Begin();
    ASSERT_THAT(Entries(start->inbox), ElementsAre("Third(Clone)"));
    log_.capture.Clear();
    Play(*start, "Third");
    // Third has no follow-ups, so no "set to available" line appears. Everything counts as
    // completed, yet the inbox is not empty because Third's own entry has not left the list.
    EXPECT_THAT(log_.capture.Texts(),
                ElementsAre("Third set to completed", "All messages completed: True",
                            "Inbox is empty: False", "All messages completed: True",
                            "Inbox is empty: False"));
    start->run.Frame(kStep);
    EXPECT_THAT(Entries(start->inbox), IsEmpty());
    EXPECT_FALSE(start->inbox.endOfContent->ActiveSelf()) << "until the next refresh";
    // The checks made on completion still saw the entry, so the end panel needs a new check after
    // the frame that removed it.
    start->inbox.inbox->UpdateMessageAvailability();
    EXPECT_TRUE(start->inbox.endOfContent->ActiveSelf());
    EXPECT_TRUE(start->inbox.allCompleted->ActiveSelf());
  }
  // A new start reaches the same panels by itself, with no explicit refresh.
  auto start = Begin();
  EXPECT_TRUE(start->inbox.endOfContent->ActiveSelf());
  EXPECT_TRUE(start->inbox.allCompleted->ActiveSelf());
}

TEST_F(InboxTest, InDevModeNothingIsKept) {
  {
    engine::PreferenceStore store(disk_.PreferenceFile());
    store.SetInt("TutorialCompleted", 1);
    store.SetString("First", "completed");
    store.Flush();
  }
  auto start = Begin(true);
  EXPECT_FALSE(start->run.Preferences().HasKey("First")) << "cleared at start";
  EXPECT_THAT(Entries(start->inbox), ElementsAre("Tutorial(Clone)"));
  // The perfect game runs as usual but stores no status, so the follow-ups never become available
  // and are not listed, while the tutorial's own entry still leaves.
  Play(*start, "Tutorial");
  EXPECT_FALSE(start->run.Preferences().HasKey("Tutorial"));
  EXPECT_FALSE(start->run.Preferences().HasKey("TutorialCompleted"));
  start->run.Frame(kStep);
  EXPECT_THAT(Entries(start->inbox), IsEmpty()) << "follow-ups that were not available stay out";
}

TEST_F(InboxTest, MissingPiecesAreReportedAndNothingElseHappens) {
  auto start = Begin();
  InboxMessage& entry = EntryNamed(start->inbox, "Tutorial(Clone)");
  log_.capture.Clear();
  // Each reference is cleared for a different step: pressing the button needs the chat, and
  // preparing the game needs the content manager. The empty handler list afterwards shows that the
  // failed preparation registered nothing.
  entry.chatManager = nullptr;
  entry.contentManager = nullptr;
  entry.messageButton->Press();
  entry.UpdateContentManager();
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Error),
              ElementsAre("ChatManager not found!", "ContentManager not found!"));
  EXPECT_TRUE(start->game.game->OnAllImagesViewedSuccessfully.Empty());

  log_.capture.Clear();
  // The existing entry already has its character, so the reset is what creates a new tutorial
  // entry from the changed spec and brings up the error.
  tutorialSpec_.character = nullptr;
  start->inbox.inbox->ResetInbox();
  start->run.Frame(kStep);
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Error),
              ElementsAre("CharacterSO is not assigned!"));
}

TEST_F(InboxTest, KeysAreTemplateNamesWithoutAnyClone) {
  struct Case {
    const char* name;
    const char* key;
  };
  // Removal repeats until no suffix is left: "((Clone)Clone)" loses its inner "(Clone)", the
  // remains join into another "(Clone)", and removing that gives an empty key. The text is also
  // removed from the middle of a name, not just from its end.
  const Case cases[] = {{"Tutorial(Clone)", "Tutorial"}, {"Plain", "Plain"},
                        {"A(Clone)(Clone)", "A"},        {"Mid(Clone)dle", "Middle"},
                        {"((Clone)Clone)", ""},          {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(InboxManager::NormalizeName(c.name), c.key) << c.name;
}

}  // namespace
}  // namespace game::earlier_test
