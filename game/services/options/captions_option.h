#pragma once

#include "game/services/options/stored_switch.h"

namespace game {

// The settings screen's "Captions" switch: transcripts under voice messages and on calls, on
// until the player turns them off. Stored under "Captions" (0 off, 1 on) and flushed at once;
// bubbles and the call screen read it as they show a transcript, so the change applies from
// the next one on. Looks and behaves as the reduced-motion switch beside it (StoredSwitch).
class CaptionsOption final : public StoredSwitch {
 public:
  CaptionsOption();

  bool captions = true;  // the switch's state; Toggle and Set change it
};

}  // namespace game
