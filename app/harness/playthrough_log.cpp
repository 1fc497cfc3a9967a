/*
 * Reads the log in two modes. Until Bound is called, the capture holds the lines and cursor_ marks
 * how far matching has come; afterwards a sink hands each new entry to Keep, which sorts it into
 * the first lines, the wanted lines and the recent ones. The switch goes one way. In both modes a
 * match uses up the lines before it.
 */
#include "app/harness/playthrough_log.h"

#include <algorithm>

namespace unread {

PlaythroughLog::PlaythroughLog() = default;

PlaythroughLog::~PlaythroughLog() {
  // The sink captures `this`, so it must not outlive the log. 0 means Bound never added one.
  if (sink_ != 0) engine::Log::RemoveSink(sink_);
}

void PlaythroughLog::Bound(Wanted wanted) {
  if (IsBounded()) return;
  // Set before the loop, as Keep looks lines up in it. A second call returns above and its set is
  // ignored.
  wanted_ = std::move(wanted);
  const std::vector<engine::LogEntry>& lines = all_.Entries();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A line before the cursor may still be the first at its level, but it was matched or
    // passed over already.
    if (i < cursor_) {
      std::optional<engine::LogEntry>& first =
          lines[i].level == engine::LogLevel::Error     ? firstError_
          : lines[i].level == engine::LogLevel::Warning ? firstWarning_
                                                        : firstInfo_;
      if (!first) first = lines[i];
      continue;
    }
    Keep(lines[i]);
  }
  // `lines` refers into all_, so this comes after the loop has read it.
  all_.Detach();
  all_.Clear();
  bounded_ = true;
  sink_ = engine::Log::AddSink([this](const engine::LogEntry& entry) { Keep(entry); });
}

void PlaythroughLog::Keep(const engine::LogEntry& entry) {
  std::optional<engine::LogEntry>& first = entry.level == engine::LogLevel::Error ? firstError_
                                           : entry.level == engine::LogLevel::Warning
                                               ? firstWarning_
                                               : firstInfo_;
  if (!first) first = entry;
  if (wanted_.contains(std::make_pair(entry.level, entry.text))) kept_.push_back(entry);
  recent_.push_back(entry);
  // The 201st line pushes out the oldest.
  if (recent_.size() > kRecentLines) recent_.pop_front();
}

std::vector<engine::LogEntry> PlaythroughLog::Recent() const {
  if (!bounded_) return all_.Entries();
  return {recent_.begin(), recent_.end()};
}

// The text must match in full. A failed search leaves the position alone, so the same line can be
// looked for again later. Once bounded, a line that was not in `wanted` is not found even if it
// was logged.
bool PlaythroughLog::FindNext(engine::LogLevel level, std::string_view text) {
  const auto matches = [&](const engine::LogEntry& entry) {
    return entry.level == level && entry.text == text;
  };
  if (!bounded_) {
    const std::vector<engine::LogEntry>& lines = all_.Entries();
    const auto it =
        std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(cursor_), lines.end(), matches);
    if (it == lines.end()) return false;
    // One past the match, so that a line is not found twice: a match at index 4 leaves the cursor
    // at 5.
    cursor_ = static_cast<std::size_t>(it - lines.begin()) + 1;
    return true;
  }
  const auto it = std::find_if(kept_.begin(), kept_.end(), matches);
  if (it == kept_.end()) return false;
  // Drops the match and the wanted lines passed over before it, as moving the cursor does.
  kept_.erase(kept_.begin(), it + 1);
  return true;
}

std::optional<engine::LogEntry> PlaythroughLog::First(engine::LogLevel level) const {
  if (!bounded_) {
    for (const engine::LogEntry& entry : all_.Entries())
      if (entry.level == level) return entry;
    return std::nullopt;
  }
  return level == engine::LogLevel::Error     ? firstError_
         : level == engine::LogLevel::Warning ? firstWarning_
                                              : firstInfo_;
}

}  // namespace unread
