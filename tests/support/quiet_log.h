#pragma once

#include "engine/core/log.h"

namespace game::test {

// Keeps the console quiet and the log readable for one test: every line logged while it lives
// is in `capture`.
class QuietLog {
 public:
  QuietLog() { engine::Log::SetConsoleEnabled(false); }
  ~QuietLog() { engine::Log::SetConsoleEnabled(true); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

  engine::LogCapture capture;
};

}  // namespace game::test
