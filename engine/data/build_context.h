#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/scene_node.h"

namespace engine {

// The scene a tree being built is going to live in, as far as paths into it go: a template's
// control events may call components of the scene its copy is made in.
class ScenePaths {
 public:
  virtual ~ScenePaths() = default;
  // The node at a path from the scene's top, or null.
  virtual SceneNode* Find(std::string_view path) const = 0;
  // "the scene 'PlayScene'", for messages.
  virtual std::string Describe() const = 0;
};

// What a field value sees while a file's nodes are being built: the new nodes by their
// position in the file (so references land on this build's own copies), and the scene the
// build is for, when there is one.
class BuildContext {
 public:
  BuildContext(std::span<SceneNode* const> nodes, std::size_t base,
               const ScenePaths* scene = nullptr)
      : nodes_(nodes), base_(base), scene_(scene) {}

  SceneNode& Node(std::size_t index) const { return *nodes_[base_ + index]; }
  // The component in `slot` of the node, in the order the file lists them.
  Component& ComponentAt(std::size_t node, std::size_t slot) const {
    return *Node(node).Components()[slot];
  }
  // Null for a copy made outside any scene.
  const ScenePaths* TargetScene() const { return scene_; }

 private:
  std::span<SceneNode* const> nodes_;
  std::size_t base_;
  const ScenePaths* scene_;
};

}  // namespace engine
