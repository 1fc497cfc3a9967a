#pragma once

#include <string>

#include "app/harness/notice_strip.h"
#include "engine/core/engine.h"

namespace unread {

// Tells the player, in plain words on the screen, that their progress is not being saved (the
// save store says so once per run). A strip along the top edge, above everything and never
// in the way of a tap, for kSeconds of frame time, or less if the saves get through before. It
// lives in the engine's kept-across-loads
// scene as the top node "SaveTroubleNotice", so scene loads leave it alone.
class SaveTroubleNotice {
 public:
  static constexpr double kSeconds = 10.0;

  explicit SaveTroubleNotice(engine::Engine& engine);

  void Show(const std::string& message);
  // Counts down the time on show; hides the notice at its end, or at once when nothing is left
  // unsaved.
  void Advance(double seconds, bool savesStillFailing);
  // Seconds until the notice goes by itself; 0 when hidden.
  double SecondsLeft() const { return Showing() ? left_ : 0.0; }

  bool Showing() const { return strip_.Showing(); }
  std::string Shown() const { return strip_.Shown(); }  // the text on show, "" when hidden

 private:
  NoticeStrip strip_;
  double left_ = 0.0;
};

}  // namespace unread
