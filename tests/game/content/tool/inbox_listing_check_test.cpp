/*
 * Checks that a conversation which no Inbox lists is reported, along with the place where it could
 * be listed. Each case builds a fresh folder with the same two conversations and one scene or
 * template, loads it, and compares the findings with the expected texts. The cases vary how the
 * list is written, which component holds it and whether it exists.
 */
#include "game/content/tool/inbox_listing_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/content/content_loader.h"
#include "tests/game/content/tool/temp_folder.h"

namespace game {
namespace {

// One way of writing the scene or template, and what must be reported for it; an empty `unlisted`
// means that both conversations count as listed.
struct ListingCase {
  const char* how;
  const char* file;  // below the assets folder
  std::string text;
  std::vector<std::string> unlisted;  // the findings' texts, the folder's path left out
};

// Two conversations, and an inbox in a scene or a template, written in the ways the loader
// takes a list of records.
TEST(InboxListingCheckTest, AConversationNoInboxListsIsReportedWithWhereToListIt) {
  // Ends right after the component's type, so a case can append a messages field at eight spaces,
  // or append nothing to get an Inbox without a list.
  const std::string inbox = "nodes:\n  - name: Inbox\n    components:\n      - type: Inbox\n";
  const ListingCase cases[] = {
      {"both in a flow list", "scenes/Play.yaml", inbox + "        messages: [Hello, Later]\n", {}},
      {"both, one as a record reference", "scenes/Play.yaml",
       inbox + "        messages:\n          - Hello\n          - {content: Later}\n", {}},
      {"in a template", "templates/Phone.yaml",
       "root:\n  components:\n    - type: Inbox\n      messages: [Hello, Later]\n", {}},
      {"one missing", "scenes/Play.yaml", inbox + "        messages: [Hello]\n",
       {"content/conversations/Later.yaml: error: no inbox lists 'Later', so the game never "
        "shows it: add it to Inbox.messages in scenes/Play.yaml"}},
      {"another component's list", "scenes/Play.yaml",
       "nodes:\n  - name: Title\n    components:\n      - type: TypewriterEffect\n"
       "        messages: [Hello, Later]\n",
       {"scenes: error: no scene or template has an Inbox with a messages list, so no "
        "conversation is ever shown: give a scene's Inbox the conversations, as messages: "
        "[Welcome, ...]"}},
      {"an inbox without a list", "scenes/Play.yaml", inbox,
       {"scenes: error: no scene or template has an Inbox with a messages list, so no "
        "conversation is ever shown: give a scene's Inbox the conversations, as messages: "
        "[Welcome, ...]"}},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.how);
    // Made inside the loop so that one case's scene or template can't list conversations for the
    // next.
    content_testing::TempFolder folder;
    const auto write = [&](const std::string& file, const std::string& text) {
      std::filesystem::create_directories((folder.Path() / file).parent_path());
      std::ofstream(folder.Path() / file, std::ios::binary) << text;
    };
    write("content/conversations/Hello.yaml", "dialogueSO: {messages: [{messageText: Hi}]}\n");
    // Later is unlocked by Hello, yet that doesn't make it listed: the "one missing" case still
    // expects it to be reported.
    write("content/conversations/Later.yaml", "messageRequirements: [Hello]\n");
    write(c.file, c.text);
    engine::Log::SetConsoleEnabled(false);
    const engine::AssetCatalogue catalogue = engine::AssetCatalogue::Scan(folder.Path());
    engine::Log::SetConsoleEnabled(true);
    const ContentLoadResult load = LoadContent(catalogue);

    std::vector<std::string> texts;
    for (const ContentFinding& finding : CheckInboxListings(load.library, catalogue)) {
      // These findings are errors in the text, but they must not keep the game from starting.
      EXPECT_FALSE(finding.RefusesStart());
      texts.push_back(finding.ToString().substr(folder.Path().string().size() + 1));
    }
    // With no messages list on an Inbox anywhere, a single finding about the scenes is expected
    // instead of one for each conversation.
    EXPECT_EQ(texts, c.unlisted);
  }
}

}  // namespace
}  // namespace game
