/*
 * Checks that an inbox entry template is refused when its status would be stored under a key that
 * something else already uses. SetUp writes one character and one conversation into a temporary
 * folder, and each test adds scenes or templates beside them. Findings then scans, loads and
 * checks the whole folder from disk, so files have to be written before it is called. The results
 * are compared as complete texts, which pins file, line and wording together.
 */
#include "game/content/tool/entry_key_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/content/content_loader.h"
#include "game/content/tool/content_check.h"
#include "tests/game/content/tool/temp_folder.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The stream is a temporary, so the file is flushed and closed when the statement ends and a scan
// that follows reads the complete text. Binary mode keeps line endings as written on every
// platform.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// An earlier inbox in a scene and a follow-up in a template, over one current conversation.
class EntryKeyCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The console switch belongs to the log as a whole, not to this fixture, so TearDown has to
    // turn it on again for the tests that run afterwards.
    engine::Log::SetConsoleEnabled(false);
    Write(folder_.Path() / "content/characters/Mia.yaml", "characterName: Mia\n");
    Write(folder_.Path() / "content/conversations/Welcome.yaml",
          "characterSO: Mia\ndialogueSO: {messages: [{messageText: hi}]}\n");
  }
  void TearDown() override { engine::Log::SetConsoleEnabled(true); }

  std::vector<std::string> Findings() {
    catalogue_ = engine::AssetCatalogue::Scan(folder_.Path());
    const ContentCheckReport report = CheckContent(LoadContent(catalogue_), catalogue_);
    std::vector<std::string> texts;
    for (const ContentFinding& finding : report.findings) {
      std::string text = finding.ToString();
      // Keeps what follows the temporary folder's own name and one separator, so
      // "<folder>/scenes/Training.yaml:7: error" becomes "scenes/Training.yaml:7: error". The
      // expected texts then don't depend on where the folder was made.
      texts.push_back(text.substr(text.find(folder_.Path().filename().string()) +
                                  folder_.Path().filename().string().size() + 1));
    }
    return texts;
  }

  content_testing::TempFolder folder_;
  engine::AssetCatalogue catalogue_;
};

TEST_F(EntryKeyCheckTest, EntryTemplatesNamedLikeAnotherKeyAreRefusedWhereTheyAreNamed) {
  Write(folder_.Path() / "scenes/Training.yaml",
        "nodes:\n"
        "  - name: Inbox\n"
        "    components:\n"
        "      - type: InboxManager\n"
        "        allMessageTemplates:\n"
        "          - Shift\n"                           // 6: fine
        "          - ChatSpeed\n"                       // 7: the chat speed's key
        "          - {template: Old/Welcome(Clone)}\n"  // 8: a current conversation
        "        tutorialMessageTemplate: {template: TutorialCompleted}\n"  // 9
        "  - name: Other\n"
        "    components:\n"
        "      - type: Text\n"
        "        text: ChatSpeed\n");  // not an entry template
  Write(folder_.Path() / "templates/Shift.yaml",
        "root:\n"
        "  children:\n"
        "    - name: Entry\n"
        "      components:\n"
        "        - type: InboxMessage\n"
        "          followUpMessages: [Night, MusicVolume]\n");  // 6
  // ElementsAre requires exactly these four findings in this order, so Shift, Night and the Text
  // component's ChatSpeed are shown to be accepted. 'Old/Welcome(Clone)' collides because its
  // folder and its "(Clone)" ending are dropped before the names are compared, which leaves
  // 'Welcome'.
  EXPECT_THAT(
      Findings(),
      ElementsAre(
          "scenes/Training.yaml:7: error: entry template 'ChatSpeed' keeps its status under "
          "'ChatSpeed', which is also the preference key of the chat speed: the two would "
          "overwrite each other; give the template another name",
          "scenes/Training.yaml:8: error: entry template 'Old/Welcome(Clone)' keeps its status "
          "under 'Welcome', which is also the name of the conversation 'Welcome', whose "
          "moderation result is stored under it: the two would overwrite each other; give the "
          "template another name",
          "scenes/Training.yaml:9: error: entry template 'TutorialCompleted' keeps its status "
          "under 'TutorialCompleted', which is also the preference key of whether the earlier "
          "tutorial is completed: the two would overwrite each other; give the template another "
          "name",
          "templates/Shift.yaml:6: error: entry template 'MusicVolume' keeps its status under "
          "'MusicVolume', which is also the preference key of the music volume: the two would "
          "overwrite each other; give the template another name"));
}

TEST_F(EntryKeyCheckTest, ScenesWithoutAnEarlierInboxAndFilesThatDoNotParseAddNothing) {
  // Here Welcome is listed as a conversation by an Inbox, not as an entry template of an
  // InboxManager, so sharing the conversation's name is no collision.
  Write(folder_.Path() / "scenes/Play.yaml",
        "nodes:\n  - name: Inbox\n    components:\n      - type: Inbox\n"
        "        messages: [Welcome]\n");
  Write(folder_.Path() / "scenes/Broken.yaml", "nodes: [\n");
  EXPECT_THAT(Findings(), IsEmpty());
}

}  // namespace
}  // namespace game
