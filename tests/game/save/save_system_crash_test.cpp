#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/text_file.h"
#include "game/save/save_system.h"
#include "tests/game/save/save_files.h"

namespace game::testing {
namespace {

std::vector<MessageCompletionData> RecordsToSave() {
  MessageCompletionData many;
  for (int i = 0; i < 2000; ++i)
    many.completedMessages.push_back("Conversation " + std::to_string(i));
  return {many, {{"Welcome"}, {}}, {{"Welcome", "Second"}, {"Kept"}}};
}

// A saver killed at any moment, thousands of bytes into a write or between two saves, leaves a
// file that loads, silently, as one of the records it saved.
TEST_F(SaveSystemTest, ASaverKilledAtRandomMomentsAlwaysLeavesAWholeRecordItSaved) {
  const std::vector<MessageCompletionData> records = RecordsToSave();
  // The kills must land on several saves, however fast this machine saves (an emulated
  // processor is many times slower): the range covers at least six saves.
  const auto started = std::chrono::steady_clock::now();
  for (const MessageCompletionData& record : records) SaveSystem::Save(record);
  for (const MessageCompletionData& record : records) SaveSystem::Save(record);
  SaveSystem::Save(records[0]);
  const auto sevenSaves = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMicroseconds(
      0, std::max(20000, static_cast<int>(sevenSaves.count())));
  std::vector<int> seen(records.size(), 0);
  constexpr int kKills = 250;
  for (int round = 0; round < kKills; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (std::size_t i = 0;; ++i) SaveSystem::Save(records[i % records.size()]);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::LogCapture capture;
    const MessageCompletionData loaded = SaveSystem::Load();
    ASSERT_TRUE(capture.Entries().empty()) << "round " << round << ": " << capture.Texts()[0];
    const auto found = std::find(records.begin(), records.end(), loaded);
    ASSERT_NE(found, records.end()) << "round " << round;
    ++seen[static_cast<std::size_t>(std::distance(records.begin(), found))];
  }
  EXPECT_GE(std::count_if(seen.begin(), seen.end(), [](int n) { return n > 0; }), 2)
      << "the kills should land on different saves: " << ::testing::PrintToString(seen);
  // The kills leave temporary files; the start-up clean-up removes them, and no file was ever
  // found damaged.
  engine::RemoveStaleTemporaryFiles(Dir().Path());
  EXPECT_EQ(Listing(Dir().Path()), std::vector<std::string>{"messageData.json"});
}

}  // namespace
}  // namespace game::testing
