#pragma once

#include <memory>
#include <vector>

#include "engine/core/scene_node.h"
#include "engine/data/node_blueprint.h"

namespace engine {

// Makes a fresh copy of the node tree: nodes with their names, active flags and rects, their
// components with every field value written and every reference pointing into this copy. The
// nodes are in no scene, so no component step has run. Returns the nodes without parent in
// the blueprint, in order.
std::vector<std::unique_ptr<SceneNode>> BuildNodeTree(const NodeTreeBlueprint& blueprint);

}  // namespace engine
