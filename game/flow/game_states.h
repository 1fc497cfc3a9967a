#pragma once

#include <string_view>

#include "game/flow/game_base_state.h"

namespace game {

// A state of the scene-level machine. Entering it logs its line and sets the game clock's time
// scale; its frames and its exit do nothing unless the state says otherwise.
class GameClockState : public GameBaseState {
 public:
  void EnterState(GameStateManager& state) override;
  void UpdateState(GameStateManager& state) override;
  void ExitState(GameStateManager& state) override;

 protected:
  GameClockState(std::string_view entered, double timeScale)
      : entered_(entered), timeScale_(timeScale) {}

 private:
  std::string_view entered_;
  double timeScale_;
};

// The start state: game time runs, and the pointer stays visible whatever else hides it.
class GameTitleState final : public GameClockState {
 public:
  GameTitleState() : GameClockState("Entered the Title State.", 1.0) {}
  void UpdateState(GameStateManager& state) override;
};

// The state while the phone is played: game time runs.
class GamePlayState final : public GameClockState {
 public:
  GamePlayState() : GameClockState("Entered the Play State.", 1.0) {}
};

// Stops game time. Part of the machine, but nothing switches to it yet.
class GamePauseState final : public GameClockState {
 public:
  GamePauseState() : GameClockState("Entered the Pause State.", 0.0) {}
};

}  // namespace game
