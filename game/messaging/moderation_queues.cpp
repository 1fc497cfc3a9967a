#include "game/messaging/moderation_queues.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/messaging/content.h"
#include "game/messaging/inbox.h"

namespace game {

bool ModerationQueues::Usable(std::size_t night) const {
  return night < briefings.size() && briefings[night] && night < imageSets.size() &&
         imageSets[night] && !imageSets[night]->images.empty();
}

int ModerationQueues::TonightsNight() const {
  if (!HasEngine()) return -1;
  const Inbox* inbox = Inbox::Instance(GetEngine());
  const auto read = [inbox](const std::string& name) {
    if (inbox == nullptr) return false;
    const auto& completed = inbox->completionData.completedMessages;
    return std::find(completed.begin(), completed.end(), name) != completed.end();
  };
  int tonight = -1;
  for (std::size_t night = 0; night < briefings.size(); ++night) {
    if (!Usable(night)) continue;
    // The first usable night plays until a later briefing is read.
    if (tonight < 0 || read(briefings[night]->name)) tonight = static_cast<int>(night);
  }
  return tonight;
}

void ModerationQueues::PickTonightsQueue() {
  reported_.resize(briefings.size(), false);
  for (std::size_t night = 0; night < briefings.size(); ++night) {
    if (Usable(night) || reported_[night]) continue;
    reported_[night] = true;
    engine::Log::Error("ModerationQueues: night " + std::to_string(night + 1) +
                       " has no briefing or no image set with pictures; it is skipped.");
  }
  const int tonight = TonightsNight();
  if (tonight < 0) return;
  Content* game = Content::Instance(GetEngine());
  if (game == nullptr) return;
  const auto night = static_cast<std::size_t>(tonight);
  // Handed again when the game holds another night's queue, as a game arriving with a scene
  // loaded again does.
  const bool holdsIt =
      game->imageSet == imageSets[night] && game->currentMessageSO == briefings[night];
  if (handedNight_ == tonight && holdsIt) return;
  handedNight_ = tonight;
  if (night < rules.size() && !rules[night].empty()) game->SetHint(rules[night]);
  // A game that already holds the night's set keeps its order (and the shared random source
  // its draws); only the rule over it is written.
  if (holdsIt) return;
  game->currentMessageSO = briefings[night];
  game->SetImageSet(imageSets[night]);
  engine::Log::Info("Tonight's queue: " + imageSets[night]->name + ", after " +
                    briefings[night]->name);
}

}  // namespace game
