#pragma once

#include <string>

#include "engine/core/engine.h"

namespace unread {

// unread --list-nodes SCENE: every node of the loaded scenes by the path a playthrough script
// names it with, depth-first in drawing order, one a line. A control says what a script can do
// with it and the design methods its events call, as the scene binds them:
//   Phone/Screens/Home/Apps/Messages    tap: Button ->
//   Navigation/SwitchState.TransitionToInboxState
// A node that is not active when the scene starts says so ("(inactive)"): a script reaches it
// only once something shows it.
std::string ListNodes(engine::Engine& engine);

}  // namespace unread
