#pragma once

#include "game/flow/game_base_state.h"

namespace engine {
class Engine;
}

namespace game {

// Shows or hides the pointer (mouse cursor). The program provides one to the engine as a
// service; an engine without it has no pointer to show.
class PointerVisibility {
 public:
  virtual ~PointerVisibility() = default;
  virtual void SetPointerVisible(bool visible) = 0;
};

// The title state's one use of the pointer, kept in one place so that it can follow the
// interface toolkit's own pointer once that exists.
void MakePointerVisible(engine::Engine& engine);

// The start state: game time runs, and the pointer stays visible whatever else hides it.
class GameTitleState final : public GameBaseState {
 public:
  void EnterState(GameStateManager& state) override;
  void UpdateState(GameStateManager& state) override;
  void ExitState(GameStateManager& state) override;
};

}  // namespace game
