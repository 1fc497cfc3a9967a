#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_node.h"
#include "engine/data/node_blueprint.h"

namespace engine {

class Scene;

// Makes a fresh copy of the node tree: nodes with their names, active flags and rects, their
// components with every field value written and every reference pointing into this copy. The
// nodes are in no scene, so no component step has run. Returns the nodes without parent in
// the blueprint, in order.
//
// A template's copy is made for `scene`, where its calls into "the scene" find their nodes;
// without one, such calls are reported as errors and left out.
std::vector<std::unique_ptr<SceneNode>> BuildNodeTree(const NodeTreeBlueprint& blueprint,
                                                      const Scene* scene = nullptr);

// The same for a whole scene file named `sceneName`: the tree is itself the scene that calls
// into "the scene" (from templates placed in it) find their nodes in.
std::vector<std::unique_ptr<SceneNode>> BuildSceneTree(const NodeTreeBlueprint& blueprint,
                                                       const std::string& sceneName);

}  // namespace engine
