#include "game/content/tool/moderation_queues.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/game/content/tool/authoring_fixture.h"
#include "tests/game/content/tool/temp_folder.h"

namespace game {
namespace {

TEST(ModerationQueuesTest, EachContentComponentOfTheScenesAndTemplatesIsAQueue) {
  const engine::AssetCatalogue catalogue =
      engine::AssetCatalogue::Scan(content_testing::AuthoringDir());
  const std::vector<ModerationQueue> queues = FindModerationQueues(catalogue);
  ASSERT_EQ(queues.size(), 1u);
  EXPECT_EQ(queues[0].file, content_testing::AuthoringFile("scenes/Story.yaml"));
  EXPECT_EQ(queues[0].conversation, "Later");
  EXPECT_EQ(queues[0].imageSet, "Queue");
  EXPECT_GT(queues[0].line, 0);
}

TEST(ModerationQueuesTest, AFileThatDoesNotReadIsPassedOver) {
  content_testing::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "templates");
  std::ofstream(folder.Path() / "templates" / "Broken.yaml") << "root: [unclosed\n";
  std::ofstream(folder.Path() / "templates" / "Judge.yaml")
      << "root:\n  components:\n    - {type: Content, imageSet: Night}\n";
  const std::vector<ModerationQueue> queues =
      FindModerationQueues(engine::AssetCatalogue::Scan(folder.Path()));
  ASSERT_EQ(queues.size(), 1u);
  EXPECT_EQ(queues[0].conversation, "");
  EXPECT_EQ(queues[0].imageSet, "Night");
  EXPECT_EQ(queues[0].line, 3);
}

TEST(ModerationQueuesTest, EachNightOfAScheduleIsAQueueAndOneSetUpTwiceIsOne) {
  content_testing::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "scenes");
  std::ofstream(folder.Path() / "scenes" / "Phone.yaml")
      << "nodes:\n"
         "  - name: Judge\n"
         "    components:\n"
         "      - {type: Content, currentMessageSO: FirstShift, imageSet: FirstQueue}\n"
         "  - name: Nights\n"
         "    components:\n"
         "      - type: ModerationQueues\n"
         "        briefings: [FirstShift, NightTwo, NightThree]\n"
         "        imageSets: [FirstQueue, SecondQueue]\n";
  const std::vector<ModerationQueue> queues =
      FindModerationQueues(engine::AssetCatalogue::Scan(folder.Path()));
  ASSERT_EQ(queues.size(), 3u);
  EXPECT_EQ(queues[0].conversation + "/" + queues[0].imageSet, "FirstShift/FirstQueue");
  EXPECT_EQ(queues[1].conversation + "/" + queues[1].imageSet, "NightTwo/SecondQueue");
  EXPECT_EQ(queues[2].conversation + "/" + queues[2].imageSet, "NightThree/")
      << "a night without a set is drawn as one";
}

}  // namespace
}  // namespace game
