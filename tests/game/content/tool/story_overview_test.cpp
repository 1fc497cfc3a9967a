/*
 * Checks the shape of the map StoryOverview writes for 200 generated conversations, once as a
 * chain and once with no requirements at all. Story builds and parses the YAML in memory, and
 * RowSizes reads the rows back from the Graphviz text, so limits on width and number of rows can
 * be tested without running dot.
 */
#include "game/content/tool/story_overview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../content_fixtures.h"

namespace game {
namespace {

using ::testing::HasSubstr;

// The rows of the overview: the boxes of each "rank=same" group.
std::vector<std::size_t> RowSizes(const std::string& map) {
  std::vector<std::size_t> sizes;
  // A group such as { rank=same; "Talk0"; "Talk1"; } has three semicolons and so two boxes. This
  // relies on names that contain neither ';' nor '}'.
  for (std::size_t at = map.find("{ rank=same;"); at != std::string::npos;
       at = map.find("{ rank=same;", at + 1)) {
    const std::string row = map.substr(at, map.find('}', at) - at);
    std::size_t boxes = 0;
    for (std::size_t semi = row.find(';'); semi != std::string::npos;
         semi = row.find(';', semi + 1))
      ++boxes;
    sizes.push_back(boxes - 1);  // the first ';' ends "rank=same"
  }
  return sizes;
}

// 200 conversations: each requiring the one before (a chain), or none at all (a wide story).
ContentLoadResult Story(bool chain) {
  std::vector<ContentText> files{{"characters/Mia", "characterName: Mia\n", "characters/Mia.yaml"}};
  for (int i = 0; i < 200; ++i) {
    const std::string name = "Talk" + std::to_string(i);
    const std::string requirement =
        chain && i > 0 ? "messageRequirements: [Talk" + std::to_string(i - 1) + "]\n" : "";
    files.push_back(
        {"conversations/" + name,
         "characterSO: Mia\n" + requirement + "dialogueSO: {messages: [{messageText: Hi}]}\n",
         "conversations/" + name + ".yaml"});
  }
  // The stories mention no clips or pictures, so an empty catalogue is enough.
  return ParseContent(files, engine::AssetCatalogue());
}

TEST(StoryOverviewTest, TwoHundredConversationsAreRowsOfBoxesNotOneColumn) {
  for (const bool chain : {true, false}) {
    SCOPED_TRACE(chain ? "a chain" : "all at the start");
    const ContentLoadResult load = Story(chain);
    ASSERT_TRUE(load.errors.empty());
    StoryMapInput input;
    input.library = &load.library;
    const std::string map = StoryOverview(input);
    const std::vector<std::size_t> rows = RowSizes(map);
    std::size_t boxes = 0;
    for (const std::size_t size : rows) {
      EXPECT_LE(size, kOverviewRowWidth);
      boxes += size;
    }
    EXPECT_EQ(boxes, 200u) << "every conversation in one row";
    EXPECT_LE(rows.size(), kOverviewRows);
    // Full rows give the fewest possible, so fewer than this would mean boxes were lost or a row
    // was too wide.
    EXPECT_GE(rows.size(), 200u / kOverviewRowWidth);
    EXPECT_THAT(map, HasSubstr("\"Talk7\" [label=\"Talk7\\lMia\\l1 message\\l\""));
    if (chain) {
      // The semicolon right after the name means a plain arrow without attributes.
      EXPECT_THAT(map, HasSubstr("\"Talk6\" -> \"Talk7\";"));
    }
  }
}

}  // namespace
}  // namespace game
