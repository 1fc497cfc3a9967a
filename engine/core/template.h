#pragma once

#include <memory>
#include <string>

#include "engine/core/scene_node.h"

namespace engine {

class Scene;

// Something that can build a fresh node tree, such as a template file. Building yields nodes
// that are not yet in any scene, so no component step has run; Engine::Instantiate attaches
// them. References inside the tree point into the tree itself, so each copy refers to its own
// nodes.
class Template {
 public:
  virtual ~Template() = default;
  virtual const std::string& Name() const = 0;
  virtual std::unique_ptr<SceneNode> Build() const = 0;
  // A tree for a copy about to be placed in `scene` (null when it is placed in none), for
  // templates whose control events call components of the scene their copy is made in.
  virtual std::unique_ptr<SceneNode> BuildIn(const Scene* /*scene*/) const { return Build(); }
};

}  // namespace engine
