#pragma once

#include <cstddef>
#include <span>

#include "engine/core/component.h"
#include "engine/core/scene_node.h"

namespace engine {

// What a field value sees while a file's nodes are being built: the new nodes by their
// position in the file (so references land on this build's own copies).
class BuildContext {
 public:
  BuildContext(std::span<SceneNode* const> nodes, std::size_t base) : nodes_(nodes), base_(base) {}

  SceneNode& Node(std::size_t index) const { return *nodes_[base_ + index]; }
  // The component in `slot` of the node, in the order the file lists them.
  Component& ComponentAt(std::size_t node, std::size_t slot) const {
    return *Node(node).Components()[slot];
  }

 private:
  std::span<SceneNode* const> nodes_;
  std::size_t base_;
};

}  // namespace engine
