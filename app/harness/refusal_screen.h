#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace unread {

// The window's screen for a game that did not start: what refused it, each finding of the
// story's check on its own card as the check words it ("file:line:column: error: message"),
// in a list that scrolls when it is long (wheel or drag), and a Quit button (Escape too). With
// --watch it also says that a fix starts the game by itself. Built in a scene of its own (the
// top node "StartRefused"), since no game is there to hold it. Laid out for the game's portrait
// canvas; text wraps, so it reads at 540x960 and at the smaller windows.
class RefusalScreen {
 public:
  RefusalScreen(engine::Engine& engine, bool watching);

  // `error` is the whole refusal; `findings` its lines from the check (empty when the start
  // failed for another reason: then the error's own lines are listed).
  void Show(const std::string& error, const std::vector<std::string>& findings);

 private:
  engine::Engine& engine_;
  engine::Ref<engine::Text> heading_;
  engine::Ref<engine::Text> summary_;
  engine::Ref<engine::SceneNode> list_;
  engine::Ref<engine::ScrollRect> scroll_;
};

}  // namespace unread
