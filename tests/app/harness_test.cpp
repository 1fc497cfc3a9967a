/*
 * Plays small fixture scenes through the harness verbs and checks both sides of each result: ok
 * when the step works, and the exact message when it does not. HarnessTest starts the Sample
 * scene, while TapLabelTest starts Story and moves on to a chat that offers answers. The base
 * class supplies a fresh data folder, the host and a first frame. Steps within a test build on
 * each other: a tap changes what the next check sees, and log checks read on from the last line
 * they matched.
 */
#include "app/harness/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "game/services/options/game_manager.h"
#include "tests/app/host_test_support.h"

namespace unread {
namespace {

// The sample game of tests/fixtures/app, played through the same verbs as a script.
class HarnessTest : public test::HostTest {
 protected:
  // The restarter is set before StartGame because that is where it is handed to the harness. It
  // reads settings_ only when called, so it sees the data folder that StartGame fills in later.
  void SetUp() override {
    restarter_ = [this](std::string& why) -> GameHost* {
      // The old host has to go first: a second one on the same data folder would be refused while
      // it lives.
      host_.reset();
      host_ = GameHost::Create(settings_, why);
      if (host_ && !host_->StartScene("Sample")) why = "no Sample scene";
      // host_ keeps ownership and the harness only borrows the pointer. When Create fails this is
      // null and why holds the reason.
      return host_.get();
    };
    StartGame(std::filesystem::path(UNREAD_FIXTURES_DIR) / "app", "Sample");
  }
};

TEST_F(HarnessTest, VerbsPlayTheSampleAsAPlayerWould) {
  Harness& h = *harness_;
  EXPECT_TRUE(h.ExpectLog(engine::LogLevel::Info, "GameStateManager Started").ok);
  EXPECT_TRUE(h.ExpectLog(engine::LogLevel::Info, "Entered the Title State.").ok);
  // Lines are matched in order: the first line cannot be found again after the second.
  EXPECT_FALSE(h.ExpectLog(engine::LogLevel::Info, "GameStateManager Started").ok);
  // Shows the panel closed beforehand, so finding it active afterwards can only be the work of the
  // tap.
  EXPECT_TRUE(h.ExpectInactive("Screen/Panel").ok);
  EXPECT_TRUE(h.Tap("Screen/Open").ok);
  // No frames are run by hand here, so Tap itself has to run those the click needs.
  EXPECT_TRUE(h.ExpectActive("Screen/Panel").ok);
  EXPECT_TRUE(h.Type("Screen/Name", "Kim").ok);
  EXPECT_TRUE(h.ExpectText("Screen/Name", "Kim").ok);
}

TEST_F(HarnessTest, ARestartStartsTheGameAgainOnTheSameDataAndTheLogReadsOn) {
  Harness& h = *harness_;
  // Uses up the first run's line, so the same check after the restart can only be met by a line of
  // the second run.
  EXPECT_TRUE(h.ExpectLog(engine::LogLevel::Info, "Entered the Title State.").ok);
  // The temporary stream closes at the end of the statement, so the save is on disk before the
  // game restarts.
  std::ofstream(data_ / "messageData.json") << R"({"completedMessages":["Welcome"]})";
  EXPECT_TRUE(h.Restart().ok);
  h.Frames(1);
  // The first game had already run one frame at its start, so going on with it would give 2 here;
  // a new game gives 1.
  EXPECT_EQ(h.Engine().Clock().FrameCount(), 1u) << "a new game, not the old one going on";
  EXPECT_TRUE(h.ExpectLog(engine::LogLevel::Info, "Entered the Title State.").ok)
      << "the second run's line, after the first run's";
  EXPECT_TRUE(h.ExpectFile("messageData.json", R"({"completedMessages":["Welcome"]})").ok);
}

TEST_F(HarnessTest, APressIsHeldUntilReleasedAndKeysReachTheFocusedField) {
  Harness& h = *harness_;
  ASSERT_TRUE(h.Press("Screen/Open").ok);
  h.Frames(3);
  EXPECT_TRUE(h.ExpectInactive("Screen/Panel").ok);  // held: no click yet
  // The click happens on release: three frames of holding left the panel closed, and letting go
  // opens it.
  ASSERT_TRUE(h.Release("Screen/Open").ok);
  EXPECT_TRUE(h.ExpectActive("Screen/Panel").ok);

  ASSERT_TRUE(h.Type("Screen/Name", "Kim").ok);
  // Key takes no path, so it depends on Type having left the field focused. Backspace then turns
  // "Kim" into "Ki".
  h.Key(engine::KeyCode::Backspace);
  EXPECT_TRUE(h.ExpectText("Screen/Name", "Ki").ok);
}

TEST_F(HarnessTest, FailedVerbsSayWhatWasFoundInstead) {
  Harness& h = *harness_;
  struct Case {
    VerbResult result;
    const char* message;
  };
  // The verbs run here, in the order listed, while the array is built; the loop below only
  // compares their results. Counting the children of a missing node fails even when 0 is expected,
  // so a mistyped path cannot pass as an empty list.
  const Case cases[] = {
      {h.Tap("Screen/Missing"), "no node at Screen/Missing"},
      {h.Tap("Screen/Panel"), "Screen/Panel is not active"},
      {h.Press("Screen/Panel"), "Screen/Panel is not active"},
      {h.Release("Screen/Missing"), "no node at Screen/Missing"},
      {h.Type("Screen/Title", "x"), "Screen/Title has no input field"},
      {h.ExpectText("Screen/Title", "Other"), "Screen/Title shows \"Sample\", not \"Other\""},
      {h.ExpectActive("Screen/Panel"), "Screen/Panel is not active"},
      {h.ExpectPicture("Screen/Title", "UI/Circle"), "Screen/Title has no image widget"},
      {h.ExpectAbsent("Screen/Title"), "there is a node at Screen/Title"},
      {h.ExpectCount("Screen", 2), "Screen has 4 children, not 2"},
      {h.ExpectCount("Screen/Gone", 0), "no node at Screen/Gone"},
      {h.ExpectFile("galleryData.json", "{}"),
       "there is no galleryData.json in the data directory"},
  };
  // The same two verbs also have to succeed when the claim is true, or the failures listed above
  // would prove little.
  EXPECT_TRUE(h.ExpectAbsent("Screen/Gone").ok);
  EXPECT_TRUE(h.ExpectCount("Screen", 4).ok);
  std::ofstream(data_ / "note.txt") << "saved";
  EXPECT_EQ(h.ExpectFile("note.txt", "other").message, "note.txt holds saved, not other");
  for (const Case& c : cases) {
    EXPECT_FALSE(c.result.ok) << c.message;
    EXPECT_EQ(c.result.message, c.message);
  }
}

TEST_F(HarnessTest, ThePreferenceSoundAndLogExpectationsSayWhatTheyFound) {
  Harness& h = *harness_;
  engine::PreferenceStore& store = h.Host().Preferences();
  store.SetFloat("ChatSpeed", 1.5f);
  store.SetInt("TextSize", 2);
  store.SetString("PlayerName", "Kim Doe");
  // Preferences are compared as text whatever their type: the float 1.5f reads "1.5" and the
  // integer 2 reads "2", with no padding zeros.
  EXPECT_TRUE(h.ExpectPreference("ChatSpeed", "1.5").ok);
  EXPECT_TRUE(h.ExpectPreference("TextSize", "2").ok);
  EXPECT_TRUE(h.ExpectPreference("PlayerName", "Kim Doe").ok);
  EXPECT_EQ(h.ExpectPreference("ChatSpeed", "2").message, "ChatSpeed holds 1.5, not 2");
  EXPECT_EQ(h.ExpectPreference("MusicVolume", "1").message, "no preference MusicVolume");

  EXPECT_EQ(h.ExpectSounding("Screen/Title").message, "Screen/Title has no audio source");
  engine::AudioSource& source = h.Find("Screen/Title")->AddComponent<engine::AudioSource>();
  // Keeps the source from starting by itself, so the node has a source that is not playing. That
  // is a different message from having none.
  source.playOnAwake = false;
  EXPECT_EQ(h.ExpectSounding("Screen/Title").message, "Screen/Title is silent");

  // Checked before the error is logged, so both answers of the verb are seen on one log.
  EXPECT_TRUE(h.ExpectNoLog(engine::LogLevel::Error).ok);
  engine::Log::Error("Something broke.");
  EXPECT_EQ(h.ExpectNoLog(engine::LogLevel::Error).message,
            "the error line \"Something broke.\" was logged");
}

TEST_F(HarnessTest, AScriptNamesItsSceneAndSeed) {
  Harness& h = *harness_;
  h.Engine().Rng().Seed(99);
  // The first draw after seeding with 99. Seeding through the verb has to bring the generator back
  // to the same point and so to the same number.
  const float drawn = h.Engine().Rng().Range(0.0f, 1.0f);
  h.Seed(99);
  EXPECT_EQ(h.Engine().Rng().Range(0.0f, 1.0f), drawn);

  // Opens the panel first, so finding it closed after the load shows that the scene was built
  // anew.
  ASSERT_TRUE(h.Tap("Screen/Open").ok);
  // The reference does not keep the node alive; it turns false once the old scene is destroyed.
  const engine::Ref<engine::SceneNode> before(h.Find("Screen"));
  const VerbResult loaded = h.LoadScene("Sample");
  EXPECT_TRUE(loaded.ok) << loaded.message;
  EXPECT_FALSE(before) << "the old scene is gone";
  EXPECT_TRUE(h.ExpectInactive("Screen/Panel").ok) << "a fresh copy of the scene";

  const VerbResult unknown = h.LoadScene("Nowhere");
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.message, "scene Nowhere does not load");
  EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error, "Scene 'Nowhere' does not exist."));
  // A failed load must leave the current scene in place, so a script can still go on with it.
  EXPECT_TRUE(h.ExpectActive("Screen/Open").ok) << "the loaded scene stays";
}

// Copies of one template share a name; a script picks one by the label it shows.
class TapLabelTest : public test::HostTest {
 protected:
  void SetUp() override {
    StartGame(std::filesystem::path(UNREAD_FIXTURES_DIR) / "authoring", "Story");
    // Has to be on before the chat opens: without typing pauses, the four frames below are enough
    // to reach the answers.
    host_->Engine().SingleInstances().Find<game::GameManager>()->devMode = true;
    ASSERT_TRUE(harness_->Tap("Phone/Inbox/Hello").ok);
    harness_->Frames(4);
  }
};

TEST_F(TapLabelTest, TheControlShowingTheTextIsTapped) {
  const VerbResult tapped = harness_->TapLabel("Phone/Chat/Answers", "Who are you again?");
  ASSERT_TRUE(tapped.ok) << tapped.message;
  harness_->Frames(2);
  // The reply repeats the text of the chosen answer, which shows that the right one of several
  // controls with the same name was tapped.
  EXPECT_TRUE(
      harness_->ExpectText("Phone/Chat/List/Reply(Clone)/Message/MessageText", "Who are you again?")
          .ok);
}

TEST_F(TapLabelTest, NothingShowingTheTextIsSaid) {
  // A missing label and a missing parent node are told apart, so a script's author knows which of
  // the two to correct.
  EXPECT_EQ(harness_->TapLabel("Phone/Chat/Answers", "Maybe").message,
            "nothing under Phone/Chat/Answers shows \"Maybe\"");
  EXPECT_EQ(harness_->TapLabel("Phone/Nowhere", "Maybe").message, "no node at Phone/Nowhere");
}

}  // namespace
}  // namespace unread
