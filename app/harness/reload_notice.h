#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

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

  bool Showing() const;
  std::string Shown() const;  // the text on show, "" when hidden

 private:
  void Show(const std::string& text, engine::Color background);

  engine::Ref<engine::SceneNode> root_;
  engine::Ref<engine::Image> panel_;
  engine::Ref<engine::Text> label_;
  double reloadedLeft_ = 0.0;
};

}  // namespace unread
