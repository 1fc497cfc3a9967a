/*
 * Checks how moderation queues are gathered from the scenes and templates of an asset catalogue,
 * each queue pairing a conversation with an image set and keeping the file and line it was found
 * at. One test scans the shared authoring fixture; the others have a helper write small YAML files
 * into a temporary folder and scan that.
 */
#include "game/content/tool/moderation_queues.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/content/tool/authoring_fixture.h"
#include "tests/game/content/tool/temp_folder.h"

namespace game {
namespace {

// The queues of a folder that holds `files`, each a path below it and its text.
std::vector<ModerationQueue> QueuesOf(
    const std::vector<std::pair<std::string, std::string>>& files) {
  const content_testing::TempFolder folder;
  for (const auto& [file, text] : files) engine::testing::WriteRaw(folder.Path() / file, text);
  return FindModerationQueues(engine::AssetCatalogue::Scan(folder.Path()));
}

TEST(ModerationQueuesTest, EachContentComponentOfTheScenesAndTemplatesIsAQueue) {
  const engine::AssetCatalogue catalogue =
      engine::AssetCatalogue::Scan(content_testing::AuthoringDir());
  const std::vector<ModerationQueue> queues = FindModerationQueues(catalogue);
  // An assertion and not an expectation, because indexing an empty vector below would be
  // undefined.
  ASSERT_EQ(queues.size(), 1u);
  EXPECT_EQ(queues[0].file, content_testing::AuthoringFile("scenes/Story.yaml"));
  EXPECT_EQ(queues[0].conversation, "Later");
  EXPECT_EQ(queues[0].imageSet, "Queue");
  EXPECT_GT(queues[0].line, 0);
}

TEST(ModerationQueuesTest, AFileThatDoesNotReadIsPassedOver) {
  // The bracket in Broken.yaml is never closed, so it is not valid YAML; the queue in Judge.yaml
  // must be found all the same.
  const std::vector<ModerationQueue> queues = QueuesOf(
      {{"templates/Broken.yaml", "root: [unclosed\n"},
       {"templates/Judge.yaml", "root:\n  components:\n    - {type: Content, imageSet: Night}\n"}});
  ASSERT_EQ(queues.size(), 1u);
  EXPECT_EQ(queues[0].conversation, "");
  EXPECT_EQ(queues[0].imageSet, "Night");
  // Lines count from 1: "root:" is 1, "components:" is 2 and the Content entry is 3.
  EXPECT_EQ(queues[0].line, 3);
}

TEST(ModerationQueuesTest, EachNightOfAScheduleIsAQueueAndOneSetUpTwiceIsOne) {
  // Briefings and image sets pair up by position. Night 0 gives FirstShift/FirstQueue, which the
  // Content component already set up, so one queue and three nights come to three. NightThree, at
  // position 2, has no set in a list of two and keeps an empty name.
  const std::vector<ModerationQueue> queues =
      QueuesOf({{"scenes/Phone.yaml",
                 "nodes:\n"
                 "  - name: Judge\n"
                 "    components:\n"
                 "      - {type: Content, currentMessageSO: FirstShift, imageSet: FirstQueue}\n"
                 "  - name: Nights\n"
                 "    components:\n"
                 "      - type: ModerationQueues\n"
                 "        briefings: [FirstShift, NightTwo, NightThree]\n"
                 "        imageSets: [FirstQueue, SecondQueue]\n"}});
  ASSERT_EQ(queues.size(), 3u);
  EXPECT_EQ(queues[0].conversation + "/" + queues[0].imageSet, "FirstShift/FirstQueue");
  EXPECT_EQ(queues[1].conversation + "/" + queues[1].imageSet, "NightTwo/SecondQueue");
  EXPECT_EQ(queues[2].conversation + "/" + queues[2].imageSet, "NightThree/")
      << "a night without a set is drawn as one";
}

}  // namespace
}  // namespace game
