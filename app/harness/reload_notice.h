#pragma once

#include <string>
#include <vector>

#include "app/harness/notice_strip.h"
#include "engine/core/engine.h"

namespace unread {

// The small overlay of live reloading, drawn above everything at the bottom of the screen and
// never in the way of a tap: what is wrong with a file that did not reload (until it does), or
// for a moment what did reload. It lives in the engine's kept-across-loads scene as the top
// node "ReloadNotice", so scene loads leave it alone.
class ReloadNotice {
 public:
  static constexpr double kReloadedSeconds = 2.5;

  explicit ReloadNotice(engine::Engine& engine);

  // Shows the lines (the first one the heading) until the next call.
  void ShowProblems(const std::vector<std::string>& lines);
  // Shows `line` for kReloadedSeconds of unscaled time.
  void ShowReloaded(const std::string& line);
  void Hide();
  // Counts down the reloaded line's time.
  void Advance(double seconds);

  // Whether the reloaded line is counting down, and for how much longer.
  bool Counting() const { return reloadedLeft_ > 0.0; }
  double SecondsLeft() const { return reloadedLeft_; }

  bool Showing() const { return strip_.Showing(); }
  std::string Shown() const { return strip_.Shown(); }  // the text on show, "" when hidden

 private:
  NoticeStrip strip_;
  double reloadedLeft_ = 0.0;
};

}  // namespace unread
