/*
 * Checks that a LogCapture sees the log lines written while it exists, in order, each with its
 * level and text.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogTest, CaptureRecordsLevelsAndTextsInOrderOnlyWhileAlive) {
  Log::SetConsoleEnabled(false);
  {
    LogCapture capture;
    Log::Info("Entered the Title State.");
    Log::Warning("careful");
    Log::Error("Failed to save data: disk full");
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[1].level, LogLevel::Warning);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Entered the Title State."));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "Entered the Title State."));
    EXPECT_TRUE(capture.ContainsFragment(LogLevel::Error, "disk full"));
  }
  // Made after the first capture has gone, so the three lines logged above must not show up in it.
  LogCapture later;
  Log::Info("x");
  EXPECT_EQ(later.Texts(), std::vector<std::string>{"x"});
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
