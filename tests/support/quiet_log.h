#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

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

  // How often `line` was logged, whole.
  long Count(std::string_view line) const {
    const std::vector<std::string> texts = capture.Texts();
    return std::count(texts.begin(), texts.end(), line);
  }

  engine::LogCapture capture;
};

}  // namespace game::test
