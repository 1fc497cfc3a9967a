/*
 * Looks for Content components in scenes and templates and checks what each resulting queue
 * records: its file, line, conversation and image set. One test uses the shared authoring fixture,
 * the other a temporary folder with a broken file.
 */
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
  // The list is never closed, so this file fails to parse; the queue in Judge.yaml must be found
  // all the same.
  std::ofstream(folder.Path() / "templates" / "Broken.yaml") << "root: [unclosed\n";
  std::ofstream(folder.Path() / "templates" / "Judge.yaml")
      << "root:\n  components:\n    - {type: Content, imageSet: Night}\n";
  const std::vector<ModerationQueue> queues =
      FindModerationQueues(engine::AssetCatalogue::Scan(folder.Path()));
  ASSERT_EQ(queues.size(), 1u);
  // The component names no conversation, which gives an empty string and not a missing queue.
  EXPECT_EQ(queues[0].conversation, "");
  EXPECT_EQ(queues[0].imageSet, "Night");
  EXPECT_EQ(queues[0].line, 3);
}

}  // namespace
}  // namespace game
