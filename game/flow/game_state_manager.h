#pragma once

#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "game/flow/game_base_state.h"
#include "game/flow/game_states.h"

namespace game {

// The scene-level state machine: title, play or pause. It loads scenes by name, switches state
// once a load has finished and sets the game clock's time scale on entering a state. One lives
// for the whole run, kept across scene loads; a copy that arrives with a later scene removes
// its own object (when the registered one is alive and another component) and the first keeps
// its current state.
class GameStateManager final : public engine::SingleInstance<GameStateManager> {
 public:
  // The current state, one of the three below; none until the manager first becomes active.
  GameBaseState* currentState = nullptr;
  GamePlayState PlayState;
  GamePauseState PauseState;
  GameTitleState TitleState;

  // Exits the current state, makes `state` current and enters it, also when it is the same.
  void SwitchState(GameBaseState& state);
  // Starts loading the scene (it replaces the loaded ones) and returns; switches to
  // `nextState` in the first frame in which the load is seen finished. A name the engine does
  // not know is logged by the engine, and the manager then stays in its current state.
  void LoadSceneAndSwitchState(std::string_view sceneName, GameBaseState& nextState);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  // The states' steps only keep what they set up (the pointer shown): nothing of their own is due.
  double NextUpdateDue() const override { return kNothingDue; }

 private:
  engine::Routine LoadSceneAsync(std::string sceneName, GameBaseState& nextState);
};

}  // namespace game
