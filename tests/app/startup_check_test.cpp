// At start-up the game checks the story as `unread-content check` does: it refuses to start on
// content that breaks what the code relies on, naming the file and line as the tool does, and
// plays on with a warning where the game has a behaviour for the fault.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/harness/game_host.h"
#include "app/harness/story_check_cache.h"
#include "engine/core/log.h"
#include "engine/data/yaml_tree_memo.h"
#include "engine/ui/button.h"

namespace unread {
namespace {

namespace fs = std::filesystem;

const fs::path kInvalid = UNREAD_FIXTURES_DIR "/content/invalid";

// An assets folder with the invalid fixture's pictures and clip, the character and dialogue
// the fixture's records name, two scenes that load, and the content files of one case.
class StartupCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() /
            ("unread-startup-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets/scenes");
    fs::create_directories(root_ / "data");
    fs::copy(kInvalid / "pictures", Assets() / "pictures", fs::copy_options::recursive);
    fs::copy(kInvalid / "audio", Assets() / "audio", fs::copy_options::recursive);
    for (const char* file : {"characters/Mia.yaml", "dialogues/Lines.yaml"}) AddContent(file);
    for (const char* scene : {"TitleScene", "PlayScene"})
      WriteFile(Assets() / "scenes" / (std::string(scene) + ".yaml"), "nodes:\n  - name: Empty\n");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Assets() const { return root_ / "assets"; }

  void AddContent(const std::string& file) {
    fs::create_directories((Assets() / "content" / file).parent_path());
    fs::copy_file(kInvalid / "content" / file, Assets() / "content" / file,
                  fs::copy_options::overwrite_existing);
  }
  static void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  std::unique_ptr<GameHost> Start(std::string& error) {
    HostSettings settings;
    settings.assetsDir = Assets();
    settings.dataDir = root_ / "data";
    return GameHost::Create(settings, error);
  }

  // Every asset an hour old: a start trusts such files to show a later change by their time.
  void AgeAssets() const {
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(Assets()))
      if (file.is_regular_file())
        fs::last_write_time(file.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
  }

  // The warnings a start logs, a line each; the start must succeed.
  std::string StartWarnings() {
    engine::LogCapture log;
    std::string error;
    EXPECT_NE(Start(error), nullptr) << error;
    std::string warnings;
    for (const std::string& text : log.Texts(engine::LogLevel::Warning)) warnings += text + "\n";
    return warnings;
  }

  // "…/content/dialogues/NegativeTarget.yaml:5: ", as the tool prints it.
  // "file:line: ", or "file:line:column: " where the column is known.
  std::string Where(const std::string& file, int line, int column = 0) const {
    return (Assets() / "content" / file).string() + ":" + std::to_string(line) +
           (column > 0 ? ":" + std::to_string(column) : std::string()) + ": ";
  }

  fs::path root_;
};

struct RefusedCase {
  const char* file;  // below content/
  int line;
  const char* message;
};

// The invariants the code relies on without checking them: the game does not start, and says
// where the fault is.
TEST_F(StartupCheckTest, RefusesToStartOnABrokenInvariantAndNamesFileAndLine) {
  const RefusedCase cases[] = {
      {"dialogues/NegativeTarget.yaml", 5, "choice.nextIndexA is -1"},
      {"imagesets/ShortCriteria.yaml", 2, "criteria has 1 entries for 2 images"},
      {"conversations/Gallery.yaml", 5, "the gallery finds its pictures again as"},
      {"conversations/CallWithoutCaller.yaml", 3,
       "triggersPhoneCall is true but there is no callerCharacterSO"},
      {"conversations/CallWithoutClip.yaml", 3,
       "triggersPhoneCall is true but there is no phoneCallClip"},
      {"conversations/NoDialogue.yaml", 1, "no dialogueSO"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.file);
    AddContent(c.file);
    engine::LogCapture log;
    std::string error;
    EXPECT_EQ(Start(error), nullptr);
    EXPECT_TRUE(
        error.starts_with("The story has errors; the game will not start until they are "
                          "fixed:\n"))
        << error;
    EXPECT_NE(error.find(Where(c.file, c.line) + "error: " + c.message), std::string::npos)
        << error;
    fs::remove(Assets() / "content" / c.file);
  }
}

TEST_F(StartupCheckTest, RefusesToStartOnAFileItCannotRead) {
  WriteFile(Assets() / "scenes/PlayScene.yaml",
            "nodes:\n  - name: Phone\n    components:\n"
            "      - type: Buton\n");
  fs::create_directories(Assets() / "content/conversations");
  WriteFile(Assets() / "content/conversations/Typo.yaml", "characterSo: Mia\n");
  std::string error;
  EXPECT_EQ(Start(error), nullptr);
  EXPECT_NE(error.find("assets/scenes/PlayScene.yaml:4: error: type: unknown component type "
                       "'Buton'"),
            std::string::npos)
      << error;
  EXPECT_NE(error.find(Where("conversations/Typo.yaml", 1, 1) +
                       "error: " + "characterSo: unknown field; did you mean 'characterSO'?"),
            std::string::npos)
      << error;
}

// A passed moderation game stores its conversation's name as a preference key, and the earlier
// inbox an entry's status under its template's name: named like a setting, either would
// overwrite it ("PlayerName" would become the number 1). The game does not start, and names
// the file.
TEST_F(StartupCheckTest, RefusesToStartOnAConversationOrEntryTemplateNamedLikeASetting) {
  struct Case {
    const char* conversation;   // or empty
    const char* entryTemplate;  // or empty
    const char* named;          // the file the refusal names, below assets/
    const char* message;
  };
  const Case cases[] = {
      {"PlayerName", "", "content/conversations/PlayerName.yaml",
       "the name 'PlayerName' is a preference key of the game's settings (the player's name)"},
      {"ReducedMotion", "", "content/conversations/ReducedMotion.yaml",
       "the name 'ReducedMotion' is a preference key of the game's settings"},
      {"", "TextSize", "scenes/PlayScene.yaml",
       "entry template 'TextSize' keeps its status under 'TextSize', which is also the preference "
       "key of the text size"},
      {"", "ChatSpeed", "scenes/PlayScene.yaml",
       "entry template 'ChatSpeed' keeps its status under 'ChatSpeed', which is also the "
       "preference key of the chat speed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.conversation) + c.entryTemplate);
    fs::create_directories(Assets() / "content/conversations");
    fs::create_directories(Assets() / "templates");
    const fs::path conversation =
        Assets() / "content/conversations" / (std::string(c.conversation) + ".yaml");
    const fs::path entry = Assets() / "templates" / (std::string(c.entryTemplate) + ".yaml");
    if (*c.conversation) WriteFile(conversation, "characterSO: Mia\ndialogueSO: Lines\n");
    if (*c.entryTemplate) {
      WriteFile(entry, "root:\n  name: Entry\n");
      WriteFile(Assets() / "scenes/PlayScene.yaml",
                "nodes:\n  - name: Inbox\n    components:\n      - type: InboxManager\n"
                "        tutorialMessageTemplate: {template: " +
                    std::string(c.entryTemplate) + "}\n");
    }
    std::string error;
    EXPECT_EQ(Start(error), nullptr);
    EXPECT_NE(error.find((Assets() / c.named).string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    fs::remove(conversation);
    fs::remove(entry);
    WriteFile(Assets() / "scenes/PlayScene.yaml", "nodes:\n  - name: Empty\n");
  }
}

// Loops the scene data builds: a button whose click presses itself, and an entry template whose
// inbox copies that template again. The check names each with its file and line; the game plays
// on with the warning, and stops each loop at run time with one error line.
TEST_F(StartupCheckTest, LoopsOfEventsAndTemplatesAreToldAtStartAndStoppedInPlay) {
  fs::create_directories(Assets() / "templates");
  WriteFile(Assets() / "templates/Bomb.yaml",
            "root:\n"
            "  components:\n"
            "    - type: InboxManager\n"
            "      inboxParent: {node: .}\n"
            "      tutorialMessageTemplate: {template: Bomb}\n");
  WriteFile(Assets() / "scenes/PlayScene.yaml",
            "nodes:\n"
            "  - name: Phone\n"
            "    children:\n"
            "      - name: Lock\n"
            "        components:\n"
            "          - type: Button\n"
            "            onClick:\n"
            "              - {node: Phone/Lock, component: Button, method: Press}\n"
            "  - name: Inbox\n"
            "    components:\n"
            "      - type: InboxManager\n"
            "        inboxParent: {node: List}\n"
            "        tutorialMessageTemplate: {template: Bomb}\n"
            "  - name: List\n");
  engine::LogCapture log;
  std::string error;
  const std::unique_ptr<GameHost> host = Start(error);
  ASSERT_NE(host, nullptr) << error;
  EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Warning,
                                   "assets/scenes/PlayScene.yaml:8: control events call each other "
                                   "round: Phone/Lock Button.onClick -> "
                                   "Phone/Lock/Button.Press -> Phone/Lock Button.onClick"))
      << ::testing::PrintToString(log.Texts(engine::LogLevel::Warning));
  EXPECT_TRUE(log.ContainsFragment(
      engine::LogLevel::Warning,
      "assets/templates/Bomb.yaml:3: templates copy themselves round: Bomb -> its "
      "InboxManager copies -> Bomb"))
      << ::testing::PrintToString(log.Texts(engine::LogLevel::Warning));

  log.Clear();
  ASSERT_TRUE(host->StartScene("PlayScene"));
  for (int frame = 0; frame < 5; ++frame) host->Step(1.0 / 60.0);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"Template 'Bomb' is not copied: the copy would be 9 copies "
                                     "deep, each made by the one before, and 8 is the most; a "
                                     "template whose components copy it again never ends"});
  log.Clear();
  engine::SceneNode* lock = host->Engine().FindNode("Phone/Lock");
  ASSERT_NE(lock, nullptr);
  lock->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"A control event was raised again by its own calls "
                                     "(Phone/Lock/Button.Press); the repeat is refused: the calls "
                                     "make a loop"});
}

struct PlayedCase {
  const char* file;
  int line;
  const char* message;  // empty: a designer's warning, which the game does not log
};

// Faults the game has a behaviour for (a conversation that requires itself is never shown, a
// choice without answers stops its dialogue): a warning naming file and line, and the game
// starts. The check's warnings are for designers and stay out of the game's log.
TEST_F(StartupCheckTest, PlaysOnWithAWarningWhereTheGameHasABehaviourForTheFault) {
  const PlayedCase cases[] = {
      {"conversations/SelfRequired.yaml", 3, "never shown in the inbox: its requirements go round"},
      {"dialogues/NoAnswers.yaml", 2, "a choice without answers shows no button"},
      {"dialogues/JumpsToItself.yaml", 8, "message 'stuck' jumps to itself"},
      {"conversations/NeverEnds.yaml", 3, "dialogue 'NeverEnds' never reaches its end"},
      {"dialogues/Unreachable.yaml", 5, ""},
  };
  for (const PlayedCase& c : cases) {
    SCOPED_TRACE(c.file);
    AddContent(c.file);
    engine::LogCapture log;
    std::string error;
    EXPECT_NE(Start(error), nullptr) << error;
    // The fixture's assets carry no fonts of their own; that warning is not the check's.
    std::vector<std::string> warnings;
    for (const std::string& text : log.Texts(engine::LogLevel::Warning))
      if (!text.starts_with("The game's own fonts are missing")) warnings.push_back(text);
    if (*c.message != '\0') {
      EXPECT_TRUE(
          log.ContainsFragment(engine::LogLevel::Warning, Where(c.file, c.line) + c.message))
          << ::testing::PrintToString(warnings);
    } else {
      EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
    }
    fs::remove(Assets() / "content" / c.file);
  }
}

// A note of the check (an answer the button cuts) is for the designer: the game starts, and
// does not log it.
TEST_F(StartupCheckTest, NotesNeitherRefuseTheStartNorReachTheLog) {
  fs::create_directories(Assets() / "content/conversations");
  WriteFile(
      Assets() / "content/conversations/Long.yaml",
      "characterSO: Mia\n"
      "dialogueSO:\n"
      "  messages:\n"
      "    - messageType: Choice\n"
      "      choice: {answerA: An answer far longer than its button shows, nextIndexA: end}\n");
  engine::LogCapture log;
  std::string error;
  EXPECT_NE(Start(error), nullptr) << error;
  for (const engine::LogLevel level : {engine::LogLevel::Warning, engine::LogLevel::Error}) {
    for (const std::string& text : log.Texts(level))
      EXPECT_EQ(text.find("answer button"), std::string::npos) << text;
  }
}

// Starting again on files that did not change takes what the last check found instead of
// checking again; any change to a file's size, time or presence, or to the program, checks in
// full. Files changed in the last moments are not trusted to show a change by their time.
TEST_F(StartupCheckTest, AStartOnUnchangedFilesTakesTheLastCheckAndAnyChangeChecksAgain) {
  const fs::path self = Assets() / "content/conversations/SelfRequired.yaml";
  const fs::path cache = root_ / ("data" + std::string(StoryCheckCache::kFileSuffix));
  const std::string found = "never shown in the inbox: its requirements go round";
  const std::string marked = "as the cache has it";
  AddContent("conversations/SelfRequired.yaml");
  // Rewrites the kept warning, so that a start shows whether it took the cache.
  const auto mark = [&] {
    std::ifstream in(cache, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(text.find(found), std::string::npos) << text;
    text.replace(text.find(found), found.size(), marked);
    WriteFile(cache, text);
  };

  AgeAssets();
  EXPECT_NE(StartWarnings().find(found), std::string::npos);
  ASSERT_TRUE(fs::exists(cache));
  mark();
  EXPECT_NE(StartWarnings().find(marked), std::string::npos)
      << "the unchanged files' check is taken";
  EXPECT_NE(StartWarnings().find(marked), std::string::npos) << "and taken again";

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a record grows", [&] { std::ofstream(self, std::ios::app) << "# more\n"; }},
      {"a record's time moves",
       [&] { fs::last_write_time(self, fs::last_write_time(self) - std::chrono::minutes(1)); }},
      {"a file is added", [&] { AddContent("dialogues/Unreachable.yaml"); }},
      {"a file is removed", [&] { fs::remove(Assets() / "content/dialogues/Unreachable.yaml"); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    if (std::string_view(change.what) != "a record's time moves") AgeAssets();
    const std::string warnings = StartWarnings();
    EXPECT_NE(warnings.find(found), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find(marked), std::string::npos) << warnings;
    mark();
  }

  // A file written a moment ago: checked, and not kept, so the next start checks again.
  std::ofstream(self, std::ios::app) << "# fresh\n";
  EXPECT_EQ(StartWarnings().find(marked), std::string::npos);
  EXPECT_EQ(StartWarnings().find(marked), std::string::npos);
}

TEST_F(StartupCheckTest, TheKeptTreesOfTheFilesAreTakenOnlyWhereTheyAreSound) {
  const fs::path trees = root_ / ("data" + std::string(StoryCheckCache::kTreesSuffix));
  AddContent("conversations/SelfRequired.yaml");
  AgeAssets();
  const std::string first = StartWarnings();
  ASSERT_TRUE(fs::exists(trees)) << "the full check keeps the trees it read";
  EXPECT_GT(fs::file_size(trees), 0u);
  EXPECT_EQ(StartWarnings(), first)
      << "a start from the kept trees logs what reading the files logs";
  WriteFile(trees, "not trees at all");
  EXPECT_EQ(StartWarnings(), first) << "damaged trees are read past";
  EXPECT_EQ(engine::YamlTreeMemo::Active(), nullptr) << "and no host leaves its trees in use";
}

}  // namespace
}  // namespace unread
