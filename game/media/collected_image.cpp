/*
 * Deactivates the component's own node, which can be activated again later.
 */
#include "game/media/collected_image.h"

#include "engine/core/scene_node.h"

namespace game {

void CollectedImage::DisableImageCollectedObject() {
  Node().SetActive(false);
}

}  // namespace game
