// The playthrough's log: a bounded one answers expect-log and expect-no-log as the whole log
// does, however many lines pass between two expectations.
#include "app/harness/playthrough_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace unread {
namespace {

using engine::LogLevel;

class PlaythroughLogTest : public ::testing::TestWithParam<bool> {
 protected:
  PlaythroughLogTest() { engine::Log::SetConsoleEnabled(false); }
  ~PlaythroughLogTest() override { engine::Log::SetConsoleEnabled(true); }
  void Filler(int lines) {
    for (int i = 0; i < lines; ++i)
      engine::Log::Info("Requirement not met for: X" + std::to_string(i));
  }
  PlaythroughLog log_;
};

TEST_P(PlaythroughLogTest, ExpectationsFindTheSameLinesBoundedOrNot) {
  const bool bounded = GetParam();
  engine::Log::Info("All requirements met for: Welcome");  // before the bound
  if (bounded)
    log_.Bound({{LogLevel::Info, "All requirements met for: Welcome"},
                {LogLevel::Info, "Marked message as completed: Welcome"},
                {LogLevel::Warning, "Late"}});
  Filler(3 * static_cast<int>(PlaythroughLog::kRecentLines));
  engine::Log::Info("Marked message as completed: Welcome");
  Filler(3 * static_cast<int>(PlaythroughLog::kRecentLines));
  engine::Log::Warning("Late");

  EXPECT_FALSE(log_.FindNext(LogLevel::Warning, "All requirements met for: Welcome"));  // level
  EXPECT_TRUE(log_.FindNext(LogLevel::Info, "All requirements met for: Welcome"));
  EXPECT_TRUE(log_.FindNext(LogLevel::Info, "Marked message as completed: Welcome"));
  // Only after the last match: the first line is behind it now.
  EXPECT_FALSE(log_.FindNext(LogLevel::Info, "All requirements met for: Welcome"));
  EXPECT_TRUE(log_.FindNext(LogLevel::Warning, "Late"));
  EXPECT_FALSE(log_.FindNext(LogLevel::Warning, "Late"));

  EXPECT_EQ(log_.First(LogLevel::Warning)->text, "Late");
  EXPECT_EQ(log_.First(LogLevel::Info)->text, "All requirements met for: Welcome");
  EXPECT_FALSE(log_.First(LogLevel::Error).has_value());
  EXPECT_EQ(log_.IsBounded(), bounded);
  // Bounded, it holds a ring of recent lines, not the thousand before them.
  const std::vector<engine::LogEntry> recent = log_.Recent();
  EXPECT_EQ(recent.back().text, "Late");
  if (bounded) {
    EXPECT_EQ(recent.size(), PlaythroughLog::kRecentLines);
    EXPECT_TRUE(log_.All().Entries().empty());
  } else {
    EXPECT_EQ(recent.size(), 6 * PlaythroughLog::kRecentLines + 3);
  }
}

INSTANTIATE_TEST_SUITE_P(BoundedOrNot, PlaythroughLogTest, ::testing::Bool());

// A line logged by a sink while another sink hears a line, and a sink that removes itself.
TEST(LogSinks, SinksMayLogAndRemoveThemselvesWhileALineIsHandedOut) {
  engine::Log::SetConsoleEnabled(false);
  std::vector<std::string> heard;
  engine::Log::SinkId self = 0;
  self = engine::Log::AddSink([&](const engine::LogEntry& entry) {
    heard.push_back("once:" + entry.text);
    engine::Log::RemoveSink(self);
  });
  const engine::Log::SinkId echo = engine::Log::AddSink([&](const engine::LogEntry& entry) {
    heard.push_back("echo:" + entry.text);
    if (entry.text == "first") engine::Log::Info("second");
  });
  engine::Log::Info("first");
  engine::Log::Info("third");
  engine::Log::RemoveSink(echo);
  engine::Log::SetConsoleEnabled(true);
  EXPECT_EQ(heard,
            (std::vector<std::string>{"once:first", "echo:first", "echo:second", "echo:third"}));
}

}  // namespace
}  // namespace unread
