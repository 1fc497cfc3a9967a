/*
 * Writes a random minute count into a label once, at start; without a label it logs an error and
 * stops.
 */
#include "game/services/behaviours/random_time_text.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

void RandomTimeText::OnStart() {
  if (!textLabel) textLabel = GetComponent<engine::Text>();
  if (!textLabel) {
    engine::Log::Error("RandomTimeText: there is no text label to write the time in.");
    return;
  }
  // Range leaves out its upper bound, so the + 1 lets 28 come up.
  const int minutes = GetEngine().Rng().Range(kFewestMinutes, kMostMinutes + 1);
  textLabel->text = std::to_string(minutes) + "m";
}

}  // namespace game
