#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"

namespace game {

// What the phone's screen machine and the scene-level machine share: a single instance that
// lives for the whole run (a copy that arrives with a later scene removes its own object when
// the registered one is alive and another component), one current `State` ticked every frame,
// and the switch between states, at once or once a scene has loaded. `Manager` is the machine's
// own class, which its states are given.
template <class Manager, class State>
class SceneStateMachine : public engine::SingleInstance<Manager> {
 public:
  // Kept by the code: the current state, one of the manager's own; none until the manager first
  // becomes active.
  State* currentState = nullptr;

  // Exits the current state, makes `state` current and enters it, also when it is the same
  // one. Before the manager first became active there is nothing to exit.
  void SwitchState(State& state) {
    if (currentState != nullptr) currentState->ExitState(Self());
    currentState = &state;
    state.EnterState(Self());
  }
  // Starts loading the scene (it replaces the loaded ones) and returns; switches to
  // `nextState` in the first frame in which the load is seen finished. A name the engine does
  // not know is logged by the engine, and the manager then stays in its current state.
  void LoadSceneAndSwitchState(std::string_view sceneName, State& nextState) {
    this->StartRoutine(LoadSceneAsync(std::string(sceneName), nextState));
  }

 protected:
  void OnCreate() override {
    this->ClaimInstance(engine::NewcomerRule::DestroyIfOtherAlive, engine::Lifetime::AcrossLoads);
  }
  void OnUpdate() override {
    if (currentState != nullptr) currentState->UpdateState(Self());
  }
  // Makes `state` current and enters it, with no exit for what was current before.
  void EnterFirst(State& state) {
    currentState = &state;
    state.EnterState(Self());
  }

 private:
  Manager& Self() { return static_cast<Manager&>(*this); }

  // The routine belongs to the manager, whose object survives the scene change, so it lives
  // through the load; `nextState` is one of the manager's own states and lives as long. A
  // member of the component: clang 14's coverage instrumentation (the fuzzing build) cannot
  // compile a coroutine that is a free function.
  engine::Routine LoadSceneAsync(std::string sceneName, State& nextState) {
    const std::shared_ptr<const engine::SceneLoad> load =
        this->GetEngine().LoadSceneAsync(sceneName);
    if (!load) co_return;  // unknown scene: the engine has said so, and nothing changes
    while (!load->IsDone()) co_await engine::NextFrame{};
    SwitchState(nextState);
  }
};

}  // namespace game
