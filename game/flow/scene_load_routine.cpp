/*
 * Loads a scene without blocking the frame, then calls back. Name and callback are taken by value,
 * so the suspended coroutine holds its own copies.
 */
#include "game/flow/scene_load_routine.h"

#include <memory>
#include <utility>

#include "engine/core/engine.h"

namespace game {

engine::Routine LoadSceneThen(engine::Engine& engine, std::string sceneName,
                              std::function<void()> then) {
  const std::shared_ptr<const engine::SceneLoad> load = engine.LoadSceneAsync(sceneName);
  if (!load) co_return;
  while (!load->IsDone()) co_await engine::NextFrame{};
  then();
}

}  // namespace game
