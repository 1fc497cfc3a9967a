#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/rect_transform.h"

namespace engine {

class Component;
class Engine;
class Scene;

enum class IncludeInactive { No, Yes };

// A node of a scene tree: a name, an active flag, ordered children and components. Nodes own
// their children and components; everything else refers to them through Ref<T>.
class SceneNode final : public Object {
 public:
  explicit SceneNode(std::string name = "Node");
  ~SceneNode() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // The parent node, or null for the top nodes of a scene (and for unattached nodes).
  SceneNode* Parent() const;
  Scene* GetScene() const;
  Engine* GetEngine() const { return engine_; }

  std::size_t ChildCount() const { return children_.size(); }
  SceneNode& Child(std::size_t index) const { return *children_[index]; }
  const std::vector<std::unique_ptr<SceneNode>>& Children() const { return children_; }
  std::size_t SiblingIndex() const;

  // "Message/Info/NameText": the first child of each name in turn, inactive ones included.
  SceneNode* Find(std::string_view path) const;

  // Appends `child` as the last child. When this node is in a loaded scene and active, the new
  // subtree's components are created and enabled before this returns.
  SceneNode& AddChild(std::unique_ptr<SceneNode> child);
  SceneNode& CreateChild(std::string name);
  // Moves this node under `parent` as its last child, or to the top of its scene for null.
  // Takes effect at once: it stops being counted among its old parent's children.
  void SetParent(SceneNode* parent);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
  }
  void AttachComponent(std::unique_ptr<Component> component);

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  template <class T>
  T* GetComponent() const;
  // This node first, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(IncludeInactive include = IncludeInactive::No) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out,
                               IncludeInactive include = IncludeInactive::No) const;

  bool IsDestroyRequested() const { return destroyRequested_; }

  // How many template copies, each made by code of the one before, this node sits in: 0 for a
  // node of a scene file, 1 inside a copy that scene code made, 2 inside a copy made by code of
  // such a copy, and so on (Engine::Instantiate).
  int CopyDepth() const;

  // Read through here, a node inside scrolled content follows its content's latest shift.
  RectTransform& Rect() {
    if (rect_.shiftSlot != 0) rect_.Follow();
    return rect_;
  }
  const RectTransform& Rect() const {
    if (rect_.shiftSlot != 0) rect_.Follow();
    return rect_;
  }

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;

  std::unique_ptr<SceneNode> DetachFromParent();
  void AttachTo(Engine* engine);
  bool ShouldBeActive() const;
  // Brings "active in hierarchy" and the components' steps in line with the flags. Becoming
  // active is two walks: MarkActive over the subtree, then RunActivationSteps in hierarchy order.
  void Propagate();
  void MarkActive();
  void RunActivationSteps();
  void Deactivate();
  // What the steps walk: they may add, move or remove children while running.
  std::vector<SceneNode*> ChildrenSnapshot() const;
  void RunDestroySteps();

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  bool activationPending_ = false;  // marked active, its components' steps not yet run
  int copyDepth_ = 0;               // set on the root of a template copy
  SceneNode* parent_ = nullptr;
  Scene* sceneOfRoot_ = nullptr;  // set only on a scene's hidden root node
  Engine* engine_ = nullptr;      // set while in a loaded scene
  std::vector<std::unique_ptr<SceneNode>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable RectTransform rect_;  // follows its content's shift on being read
};

template <class T>
T* SceneNode::GetComponent() const {
  for (const auto& component : components_)
    if (auto* found = dynamic_cast<T*>(component.get())) return found;
  return nullptr;
}

template <class T>
T* SceneNode::GetComponentInChildren(IncludeInactive include) const {
  if (include == IncludeInactive::No && !activeInHierarchy_) return nullptr;
  if (T* found = GetComponent<T>()) return found;
  for (const auto& child : children_)
    if (T* found = child->GetComponentInChildren<T>(include)) return found;
  return nullptr;
}

template <class T>
void SceneNode::GetComponentsInChildren(std::vector<T*>& out, IncludeInactive include) const {
  if (include == IncludeInactive::No && !activeInHierarchy_) return;
  for (const auto& component : components_)
    if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
  for (const auto& child : children_) child->GetComponentsInChildren<T>(out, include);
}

}  // namespace engine
