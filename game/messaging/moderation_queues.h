#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/content/image_set_so.h"
#include "game/content/message_so.h"

namespace game {

// Which queue the moderation game plays tonight. Each night has a briefing conversation, the
// image set judged after it and the rule posted over it, in three parallel lists in story
// order. Tonight's queue is the one of the last briefing the player has completed (the first
// one before any): when that changes, the game is handed the night's set, its rule as the
// hint and its briefing as the conversation whose key a pass stores, so each night's pass is
// stored under its own name and the Moderation badge follows the night's queue. A night with
// a missing set is skipped, with an error line once.
class ModerationQueues final : public engine::Component {
 public:
  // Set in the scene, one entry a night.
  std::vector<std::shared_ptr<const MessageSO>> briefings;
  std::vector<std::shared_ptr<const ImageSetSO>> imageSets;
  std::vector<std::string> rules;

  // Hands the game tonight's queue when it is not the one it has; otherwise does nothing.
  void PickTonightsQueue();
  // The night (an index into the lists) whose queue plays now; -1 without a usable night.
  int TonightsNight() const;

 protected:
  void OnStart() override { PickTonightsQueue(); }
  // A completion can open the next night in any frame; nothing is done while none happens.
  void OnUpdate() override { PickTonightsQueue(); }
  double NextUpdateDue() const override { return kNothingDue; }

 private:
  bool Usable(std::size_t night) const;
  std::vector<bool> reported_;
  int handedNight_ = -1;
};

}  // namespace game
