#pragma once

#include "game/flow/game_base_state.h"
#include "game/flow/game_states.h"
#include "game/flow/scene_state_machine.h"

namespace game {

// The scene-level state machine: title, play or pause. It loads scenes by name, switches state
// once a load has finished and sets the game clock's time scale on entering a state. One lives
// for the whole run, kept across scene loads; a copy that arrives with a later scene removes
// its own object (when the registered one is alive and another component) and the first keeps
// its current state.
class GameStateManager final : public SceneStateMachine<GameStateManager, GameBaseState> {
 public:
  // The three states (currentState is one of them).
  GamePlayState PlayState;
  GamePauseState PauseState;
  GameTitleState TitleState;

 protected:
  void OnStart() override;
  // The states' steps only keep what they set up (the pointer shown): nothing of their own is due.
  double NextUpdateDue() const override { return kNothingDue; }
};

}  // namespace game
