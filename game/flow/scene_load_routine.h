#pragma once

#include <functional>
#include <string>

#include "engine/core/routine.h"

namespace engine {
class Engine;
}

namespace game {

// The timed routine behind both state machines' LoadSceneAndSwitchState: starts loading the
// scene (it replaces the loaded ones) and calls `then` in the first frame in which the load is
// seen finished, checking once a frame. A name the engine does not know is the engine's error
// line, and `then` is not called. The routine must belong to a component kept across loads,
// or the load would end it.
engine::Routine LoadSceneThen(engine::Engine& engine, std::string sceneName,
                              std::function<void()> then);

}  // namespace game
