// unread --watch on a copy of the authoring fixture: files changed while the game runs, to a
// broken version and back, and what the game does with each.
#include "app/harness/live_reload.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/harness/game_host.h"
#include "app/harness/harness.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/services/options/game_manager.h"
#include "tests/engine/io/temp_dir.h"

namespace unread {
namespace {

namespace fs = std::filesystem;
using engine::testing::ReadRaw;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Every test starts the game on its own copy of the fixture with watching on, edits files through
// Save, lets the watcher look, and then reads the outcome from the log, the notice and the scene.
class LiveReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    // The tests overwrite these files, so they work on a copy and leave the fixture as it is.
    fs::copy(fs::path(UNREAD_FIXTURES_DIR) / "authoring", assets_, fs::copy_options::recursive);
    // The copy's fonts are the repository's, wherever the copy is.
    std::ofstream(assets_ / "fonts" / "fonts.list")
        << "regular = " UNREAD_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf\n";
    fs::create_directories(data_);
    HostSettings settings;
    settings.assetsDir = assets_;
    settings.dataDir = data_;
    settings.watch = true;
    std::string error;
    host_ = GameHost::Create(settings, error);
    ASSERT_TRUE(host_) << error;
    harness_ = std::make_unique<Harness>(*host_);
    ASSERT_TRUE(host_->StartScene("Story"));
    harness_->Frames(1);
    game::GameManager::Instance(host_->Engine())->devMode = true;  // a line a frame
  }
  void TearDown() override {
    // The harness holds a reference to the host and is released before it.
    harness_.reset();
    host_.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // A designer's save: the file's new text, a second later than the last.
  void Save(const std::string& file, const std::string& text) {
    const fs::path path = assets_ / file;
    // Read before the write below, which would itself move the file's time. A file that doesn't
    // exist yet starts from the present.
    const auto before =
        fs::exists(path) ? fs::last_write_time(path) : fs::file_time_type::clock::now();
    // The stream is a temporary, closed at the end of this statement, so no late write can undo
    // the time set next.
    std::ofstream(path, std::ios::trunc) << text;
    // Two quick writes could otherwise carry the same time and look like one. The step grows with
    // each save: the first in a test adds 1 second, the third adds 3, whichever file it is, so a
    // file's time moves forward at each save.
    fs::last_write_time(path, before + std::chrono::seconds(++saves_));
  }
  std::string Text(const std::string& file) const { return ReadRaw(assets_ / file); }
  // Long enough for the watcher's looks: the one that sees the save, the one that finds it
  // settled.
  void WaitForALook() { harness_->Wait(LiveReload::kSettledWithinSeconds + 0.1); }

  // With devMode on, a line comes each frame, so four frames bring the chat to its choice. The two
  // answers prove it is there before a test edits anything.
  void OpenHello() {
    ASSERT_TRUE(harness_->Tap("Phone/Inbox/Hello").ok);
    harness_->Frames(4);
    ASSERT_TRUE(harness_->ExpectCount("Phone/Chat/Answers", 2).ok);
  }
  std::string FirstBubble() const {
    const engine::SceneNode* list = host_->Engine().FindNode("Phone/Chat/List");
    for (const auto& child : list->Children()) {
      // After a restart, bubbles of the earlier run can still be in the list, marked for removal;
      // they are passed over so that the text is the current run's. The typing sign isn't a line
      // either.
      if (child->IsDestroyRequested() || child->Name() == "Typing") continue;
      if (const engine::SceneNode* text = child->Find("Message/MessageText"))
        return text->GetComponent<engine::Text>()->text;
    }
    // No bubble with a text gives an empty string, which a comparison with an expected line then
    // reports.
    return "";
  }
  // This searches the log of the whole test, not just what came since the last save. An
  // EXPECT_FALSE therefore also rules out the line in every earlier step.
  bool Logged(engine::LogLevel level, const std::string& text) const {
    return harness_->Log().Contains(level, text);
  }
  const ReloadNotice& Notice() { return host_->Live()->Notice(); }

  // The two paths below are built from this folder, so it has to be declared before them. It is
  // also destroyed after the host that uses it.
  engine::testing::TempDir dir_;
  fs::path assets_ = dir_ / "assets";
  fs::path data_ = dir_ / "data";
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<Harness> harness_;
  int saves_ = 0;
};

// Relative to the assets folder, and spelled as the log and the notice spell it, since the tests
// compare those texts.
constexpr const char* kHello = "content/conversations/Hello.yaml";

TEST_F(LiveReloadTest, ABrokenFileIsShownWithItsLineAndTheGameGoesOnUntilItIsFixed) {
  OpenHello();
  const std::string good = Text(kHello);
  const std::string saves = ReadRaw(data_ / "messageData.json");

  std::string broken = good;
  broken.replace(broken.find("nextIndexB: who"), 15, "nextIndexB: hwo");
  Save(kHello, broken);
  WaitForALook();
  const std::string where = (assets_ / kHello).string() + ":18: ";
  EXPECT_TRUE(Logged(engine::LogLevel::Error,
                     where +
                         "choice.nextIndexB: no message of this dialogue has the label 'hwo'; "
                         "did you mean 'who'?"));
  EXPECT_TRUE(Logged(engine::LogLevel::Error,
                     "Not reloaded: fix what is above and save again; the game plays on with the "
                     "last version that read without errors."));
  EXPECT_THAT(Notice().Shown(),
              StartsWith("Not reloaded: the game plays on with the last good version.\n"
                         "content/conversations/Hello.yaml:18: choice.nextIndexB: no message"));
  EXPECT_TRUE(harness_->ExpectActive("ReloadNotice/Panel/Text").ok) << "on the screen";

  // The last good version plays on: its second answer still leads to its line.
  ASSERT_TRUE(harness_->TapLabel("Phone/Chat/Answers", "Who are you again?").ok);
  harness_->Frames(4);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Marked message as completed: Hello"));
  EXPECT_TRUE(Notice().Showing()) << "the problem stays on show until it is fixed";

  Save(kHello, good);
  WaitForALook();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Reloaded content/conversations/Hello.yaml."));
  EXPECT_EQ(Notice().Shown(), "Reloaded content/conversations/Hello.yaml");
  // A success notice leaves by itself after this time, unlike the one for a problem, which was
  // still showing after the answer above.
  harness_->Wait(ReloadNotice::kReloadedSeconds + 0.1);
  EXPECT_FALSE(Notice().Showing());
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "Reloaded: Hello starts again from its first line."))
      << "the fixed file is the version that was playing";
  EXPECT_NE(ReadRaw(data_ / "messageData.json"), saves) << "the completion was saved as usual";
}

TEST_F(LiveReloadTest, AChangedConversationThatIsOpenStartsAgainAndNothingSavedIsTouched) {
  OpenHello();
  EXPECT_EQ(FirstBubble(), "Hello! I'm Ada, from next door.");
  // Starting again plays the conversation's picture a second time, so the file is kept here to
  // show that the replay adds nothing to it.
  const std::string gallery = ReadRaw(data_ / "galleryData.json");

  std::string changed = Text(kHello);
  // The count is the length of the old line, 31 characters. The new one has only 18, and the
  // string closes up around it.
  changed.replace(changed.find("Hello! I'm Ada, from next door."), 31, "Hi there, I'm Ada.");
  Save(kHello, changed);
  WaitForALook();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Reloaded: Hello starts again from its first line."));
  harness_->Frames(4);
  EXPECT_EQ(FirstBubble(), "Hi there, I'm Ada.");
  EXPECT_TRUE(harness_->ExpectCount("Phone/Chat/Answers", 2).ok);
  EXPECT_EQ(ReadRaw(data_ / "galleryData.json"), gallery) << "the picture is not collected twice";
  EXPECT_FALSE(fs::exists(data_ / "messageData.json")) << "nothing was completed, nothing saved";
}

// What the start-up check refuses (the code relies on it without checking) is not taken
// either: shown as a broken file is, with the last good version playing on.
TEST_F(LiveReloadTest, AnEditTheStartUpCheckWouldRefuseIsNotTaken) {
  OpenHello();
  const std::string good = Text(kHello);
  struct Case {
    const char* from;
    const char* to;
    const char* problem;  // "file:line: message" as the check words it
  };
  // A tilde is YAML's null: the key stays but has no value. These files can be read as YAML, and
  // what is refused is the content.
  const Case cases[] = {
      {"characterSO: Ada", "characterSO: ~", ":2: no characterSO: "},
      {"callerCharacterSO: Ada", "callerCharacterSO: ~",
       ":4: triggersPhoneCall is true but "
       "there is no callerCharacterSO"},
      {"nextIndexA: lovely", "nextIndexA: -1", ":16: choice.nextIndexA is -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string edited = good;
    // Each round starts from the good text, so a file holds exactly one mistake and the notice can
    // only be about that one.
    edited.replace(edited.find(c.from), std::string(c.from).size(), c.to);
    Save(kHello, edited);
    WaitForALook();
    EXPECT_THAT(Notice().Shown(),
                StartsWith("Not reloaded: the game plays on with the last good version.\n"
                           "content/conversations/Hello.yaml"));
    EXPECT_THAT(Notice().Shown(), HasSubstr(c.problem));
    EXPECT_FALSE(Logged(engine::LogLevel::Info, "Reloaded: Hello starts again"));
    EXPECT_EQ(FirstBubble(), "Hello! I'm Ada, from next door.");
    EXPECT_TRUE(harness_->ExpectCount("Phone/Chat/Answers", 2).ok) << "the chat plays on";
  }
  Save(kHello, good);
  WaitForALook();
  EXPECT_EQ(Notice().Shown(), "Reloaded content/conversations/Hello.yaml");
}

// An editor that writes a file in pieces: nothing is read while the file is still changing,
// and the whole file is read once a look finds it as the last one did.
TEST_F(LiveReloadTest, AFileIsReadOnlyOnceItHasSettled) {
  OpenHello();
  const std::string good = Text(kHello);
  std::string changed = good;
  changed.replace(changed.find("Hello! I'm Ada, from next door."), 31, "Hi there, I'm Ada.");
  // The cut comes 12 characters after the start of the key, which is itself 11 long, so the first
  // piece ends just past it. The looks then add 0, 1, 2 and 3 characters.
  const std::size_t half = changed.find("dialogueSO:") + 12;
  // The looks are taken by hand here, between the pieces, as the frames would take them.
  for (int look = 0; look < 4; ++look) {
    // Half of it, then a little more at every look: never the same twice.
    Save(kHello, changed.substr(0, half + static_cast<std::size_t>(look)));
    // A look follows each save directly, so the file has always changed since the look before. No
    // frames are run in between.
    host_->Live()->LookNow();
  }
  EXPECT_FALSE(Notice().Showing()) << Notice().Shown();
  EXPECT_FALSE(Logged(engine::LogLevel::Error, "Not reloaded"));
  Save(kHello, changed);
  // This look finds the last piece replaced by the whole file, which is one more change. The next
  // finds nothing new, and only then is the file read.
  host_->Live()->LookNow();
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "Reloaded: Hello starts again"))
      << "seen changing at this look: not read yet";
  host_->Live()->LookNow();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Reloaded: Hello starts again from its first line."));
  EXPECT_FALSE(Logged(engine::LogLevel::Error, "Not reloaded"));
  harness_->Frames(4);
  EXPECT_EQ(FirstBubble(), "Hi there, I'm Ada.");
}

TEST_F(LiveReloadTest, AChangedTemplateMakesTheNextCopiesAndAChangedSceneStartsAgain) {
  std::string bubble = Text("templates/Bubble.yaml");
  bubble.replace(bubble.find("fontSize: 17"), 12, "fontSize: 21");
  Save("templates/Bubble.yaml", bubble);
  WaitForALook();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Reloaded templates/Bubble.yaml."));
  // The chat is opened after the template was reloaded, so its bubbles are copied from the new
  // version.
  OpenHello();
  const engine::SceneNode* line = host_->Engine().FindNode("Phone/Chat/List/Bubble(Clone)");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Find("Message/MessageText")->GetComponent<engine::Text>()->fontSize, 21);

  std::string scene = Text("scenes/Story.yaml");
  // The variable keeps the original text, and the addition goes only into the file. The broken
  // version saved later is built from the same original and has no Added node, so finding Added
  // after it proves that the earlier scene is still running.
  Save("scenes/Story.yaml", scene + "  - name: Added\n");
  WaitForALook();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Reloaded: the scene Story starts again."));
  harness_->Frames(2);
  EXPECT_NE(harness_->Find("Added"), nullptr);
  EXPECT_TRUE(harness_->ExpectActive("Phone/Inbox").ok);

  Save("scenes/Story.yaml", scene + "  - name: Broken\n    components: [{type: Nothing}]\n");
  WaitForALook();
  EXPECT_THAT(Notice().Shown(), HasSubstr("scenes/Story.yaml:"));
  harness_->Frames(2);
  EXPECT_NE(harness_->Find("Added"), nullptr) << "the scene of the last good file plays on";
}

TEST_F(LiveReloadTest, ANewConversationListedInTheSceneJoinsTheInbox) {
  // The conversation is written before the scene that lists it, so the scene never names a file
  // that isn't there. One wait covers both saves.
  Save("content/conversations/Extra.yaml",
       "characterSO: Ada\ndialogueSO:\n  messages:\n    - messageText: One more thing.\n");
  std::string scene = Text("scenes/Story.yaml");
  // The text replaced is 24 characters long. Hello and Later keep their places, and the new name
  // is put at the end.
  scene.replace(scene.find("messages: [Hello, Later]"), 24, "messages: [Hello, Later, Extra]");
  Save("scenes/Story.yaml", scene);
  WaitForALook();
  harness_->Frames(2);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Reloaded: the scene Story starts again."));
  EXPECT_TRUE(harness_->ExpectActive("Phone/Inbox/Extra").ok);
  EXPECT_TRUE(harness_->ExpectActive("Phone/Inbox/Hello").ok);
  ASSERT_TRUE(harness_->Tap("Phone/Inbox/Extra").ok);
  harness_->Frames(3);
  EXPECT_EQ(FirstBubble(), "One more thing.");
}

}  // namespace
}  // namespace unread
