#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace unread {

// The log as a playthrough reads it: "was this line logged after the last one I matched?" and
// "has anything at this level been logged since the start?".
//
// At first it keeps every line, for tests that read them all. Bounded, it keeps only what
// those two questions can still need, so that a long story played headless does not hold
// millions of lines: the lines a script expects, from the last match on; the first line at
// each level; and a ring of the most recent lines.
class PlaythroughLog {
 public:
  using Wanted = std::set<std::pair<engine::LogLevel, std::string>, std::less<>>;
  static constexpr std::size_t kRecentLines = 200;

  PlaythroughLog();
  ~PlaythroughLog();
  PlaythroughLog(const PlaythroughLog&) = delete;
  PlaythroughLog& operator=(const PlaythroughLog&) = delete;

  // From now on keeps only what an expectation of `wanted` (and a check that nothing was logged
  // at a level) needs. The lines logged so far are sorted the same way.
  void Bound(Wanted wanted);
  bool IsBounded() const { return bounded_; }

  // Every line while not bounded; none once bounded.
  const engine::LogCapture& All() const { return all_; }
  // The most recent lines kept (every line, while not bounded), oldest first.
  std::vector<engine::LogEntry> Recent() const;

  // Finds the first line at `level` reading `text` after the last one found; true when found.
  bool FindNext(engine::LogLevel level, std::string_view text);
  // The first line at `level` since the start, if any.
  std::optional<engine::LogEntry> First(engine::LogLevel level) const;

 private:
  void Keep(const engine::LogEntry& entry);

  engine::LogCapture all_;
  bool bounded_ = false;
  std::size_t cursor_ = 0;  // in all_: lines before it were matched or passed over

  Wanted wanted_;
  std::deque<engine::LogEntry> kept_;  // wanted lines after the last match
  std::deque<engine::LogEntry> recent_;
  std::optional<engine::LogEntry> firstWarning_, firstError_, firstInfo_;
  engine::Log::SinkId sink_ = 0;
};

}  // namespace unread
