/*
 * Moves the node behind its siblings, but only while its parents are active too.
 */
#include "game/services/behaviours/keep_at_bottom.h"

#include "engine/core/scene_node.h"

namespace game {

void KeepAtBottom::MoveToBottom() {
  if (Node().ActiveInHierarchy()) Node().SetAsLastSibling();
}

}  // namespace game
