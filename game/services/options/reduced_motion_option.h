#pragma once

#include "game/services/options/stored_switch.h"

namespace game {

// The settings screen's reduced-motion switch: off until the player turns it on, stored under
// "ReducedMotion" (0 off, 1 on) and flushed at once; fades and typing read it as they start,
// so the change applies from the next one on (StoredSwitch).
class ReducedMotionOption final : public StoredSwitch {
 public:
  ReducedMotionOption();

  bool reducedMotion = false;  // the switch's state; Toggle and Set change it

  // Shows, stores and flushes.
  void SetReducedMotion(bool on) { Set(on); }
};

}  // namespace game
