#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/content/message_so.h"
#include "game/services/status/clock_display.h"

namespace game {

// Moves the phone's clocks on with the story: each entry of the two parallel lists names a
// conversation and the moment the story reaches once it is completed ("2026-11-07 23:35", as
// ClockDisplay.startTime reads). The latest moment reached is given to every clock of `clocks`,
// from the first frame (a story resumed on its second night shows the second night) and whenever a
// completion reaches a new one; a clock never runs backwards. An entry whose moment does not
// read is reported once and skipped.
class StoryTimeline final : public engine::Component {
 public:
  // Set in the scene.
  std::vector<std::shared_ptr<const MessageSO>> after;
  std::vector<std::string> startsAt;
  std::vector<engine::Ref<ClockDisplay>> clocks;

  // Gives the clocks the latest moment reached, when it is one they have not been given.
  void FollowStory();

 protected:
  // From the first frame on, once every clock has started from its scene's own moment.
  void OnUpdate() override { FollowStory(); }
  double NextUpdateDue() const override { return kNothingDue; }

 private:
  int given_ = -1;  // the entry last given to the clocks
  std::vector<bool> reported_;
};

}  // namespace game
