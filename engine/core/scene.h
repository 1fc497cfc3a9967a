#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_node.h"

namespace engine {

// A named tree of nodes. Its top nodes hang under a hidden root, which is never found,
// returned as a parent or counted.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }

  SceneNode& Root() { return *root_; }
  const SceneNode& Root() const { return *root_; }
  std::size_t NodeCount() const { return root_->ChildCount(); }

  // A top node by path from the scene's top: "Phone/Screens/Inbox".
  SceneNode* Find(std::string_view path) const { return root_->Find(path); }
  SceneNode& AddNode(std::unique_ptr<SceneNode> node) { return root_->AddChild(std::move(node)); }
  SceneNode& CreateNode(std::string name) { return root_->CreateChild(std::move(name)); }

 private:
  std::string name_;
  std::unique_ptr<SceneNode> root_;
};

}  // namespace engine
