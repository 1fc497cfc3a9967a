#pragma once

#include "game/flow/machine_state.h"

namespace game {

class GameStateManager;

// One state of the scene-level state machine.
class GameBaseState : public MachineState<GameStateManager> {};

}  // namespace game
