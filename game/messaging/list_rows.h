#pragma once

#include "engine/core/engine.h"
#include "engine/core/scene_node.h"

namespace game {

// Takes every row out of `list` at once: each is hidden and detached now and destroyed at the
// end of the frame, so that a list filled again in the same frame neither counts nor draws the
// old rows. A missing list is left alone.
void RemoveListRows(engine::Engine& engine, engine::SceneNode* list);

}  // namespace game
