#include "engine/core/scene_node.h"

#include <algorithm>
#include <cassert>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/single_instance_registry.h"
#include "engine/core/tree_revision.h"

namespace engine {

SceneNode::SceneNode(std::string name) : name_(std::move(name)) {}

SceneNode::~SceneNode() {
  // Children first, so that a component never outlives the node it points at.
  children_.clear();
  components_.clear();
}

void SceneNode::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  TreeRevision::Bump();
  Propagate();
}

SceneNode* SceneNode::Parent() const {
  return parent_ && !parent_->sceneOfRoot_ ? parent_ : nullptr;
}

Scene* SceneNode::GetScene() const {
  const SceneNode* node = this;
  while (node->parent_) node = node->parent_;
  return node->sceneOfRoot_;
}

std::size_t SceneNode::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

SceneNode* SceneNode::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const SceneNode* node = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const SceneNode* next = nullptr;
    for (const auto& child : node->children_) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return const_cast<SceneNode*>(node);
}

SceneNode& SceneNode::AddChild(std::unique_ptr<SceneNode> child) {
  assert(child && !child->parent_);
  SceneNode& added = *child;
  added.parent_ = this;
  children_.push_back(std::move(child));
  TreeRevision::Bump();
  if (engine_) engine_->UpdatesChanged();  // the order of per-frame steps may have changed
  added.AttachTo(engine_);
  added.Propagate();
  return added;
}

int SceneNode::CopyDepth() const {
  for (const SceneNode* node = this; node; node = node->parent_)
    if (node->copyDepth_ > 0) return node->copyDepth_;
  return 0;
}

SceneNode& SceneNode::CreateChild(std::string name) {
  return AddChild(std::make_unique<SceneNode>(std::move(name)));
}

void SceneNode::SetParent(SceneNode* parent) {
  if (!parent_ || sceneOfRoot_) return;
  if (!parent) {
    SceneNode* top = this;
    while (top->parent_) top = top->parent_;
    if (!top->sceneOfRoot_) return;  // an unattached tree has no top to move to
    parent = top;
  }
  // A node cannot become its own descendant.
  for (const SceneNode* p = parent; p; p = p->parent_)
    if (p == this) return;
  if (parent == parent_) {
    SetAsLastSibling();
    return;
  }
  parent->AddChild(DetachFromParent());
}

void SceneNode::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& child) { return child.get() == this; });
  // Already last (a node kept at the bottom every frame): nothing changes.
  if (it == siblings.end() || it + 1 == siblings.end()) return;
  std::rotate(it, it + 1, siblings.end());
  TreeRevision::Bump();
  if (engine_) engine_->UpdatesChanged();
}

void SceneNode::SetAsFirstSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& child) { return child.get() == this; });
  if (it == siblings.end() || it == siblings.begin()) return;
  std::rotate(siblings.begin(), it, it + 1);
  TreeRevision::Bump();
  if (engine_) engine_->UpdatesChanged();
}

void SceneNode::AttachComponent(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.node_ = this;
  components_.push_back(std::move(component));
  TreeRevision::Bump();
  const SingleInstanceRegistry::CreationPass pass(engine_);
  added.SyncActivation(activeInHierarchy_);
}

std::unique_ptr<SceneNode> SceneNode::DetachFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& child) { return child.get() == this; });
  std::unique_ptr<SceneNode> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  TreeRevision::Bump();
  if (engine_) engine_->UpdatesChanged();
  return self;
}

void SceneNode::AttachTo(Engine* engine) {
  if (engine_ == engine) return;
  engine_ = engine;
  for (const auto& child : children_) child->AttachTo(engine);
}

bool SceneNode::ShouldBeActive() const {
  if (sceneOfRoot_) return engine_ != nullptr;
  return engine_ && activeSelf_ && !destroyRequested_ && parent_ && parent_->activeInHierarchy_;
}

void SceneNode::Propagate() {
  if (!ShouldBeActive()) {
    if (activeInHierarchy_) Deactivate();
    return;
  }
  // Also reached for a node moved while an activation that had not come to it yet was under
  // way: it would otherwise never get its steps, as the walk it was waiting for has lost it.
  if (activeInHierarchy_ && !activationPending_) return;
  const SingleInstanceRegistry::CreationPass pass(engine_);
  if (!activeInHierarchy_) MarkActive();
  RunActivationSteps();
}

// The whole subtree counts as active before the first of its creation steps runs, so a find
// made in a creation step sees every object that arrived with it, wherever it lies.
void SceneNode::MarkActive() {
  activeInHierarchy_ = true;
  activationPending_ = true;
  for (const auto& child : children_)
    if (child->ShouldBeActive()) child->MarkActive();
}

void SceneNode::RunActivationSteps() {
  if (!activeInHierarchy_ || !activationPending_) return;
  activationPending_ = false;
  // Steps run game code, which may reorder, add, move or deactivate anything; walk a snapshot
  // and stop as soon as this node has been deactivated underneath us.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    components_[i]->SyncActivation(true);
    if (!activeInHierarchy_) return;
  }
  for (SceneNode* child : ChildrenSnapshot()) {
    if (child->parent_ != this) continue;
    child->RunActivationSteps();
    if (!activeInHierarchy_) return;
  }
}

std::vector<SceneNode*> SceneNode::ChildrenSnapshot() const {
  std::vector<SceneNode*> snapshot;
  snapshot.reserve(children_.size());
  for (const auto& child : children_) snapshot.push_back(child.get());
  return snapshot;
}

void SceneNode::Deactivate() {
  activeInHierarchy_ = false;
  activationPending_ = false;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    components_[i]->SyncActivation(false);
    if (activeInHierarchy_) return;  // a disable step activated it again
  }
  for (SceneNode* child : ChildrenSnapshot()) {
    if (child->parent_ != this) continue;
    child->Propagate();
    if (activeInHierarchy_) return;
  }
}

void SceneNode::RunDestroySteps() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (component.created_ && !component.destroyed_) {
      component.destroyed_ = true;
      component.OnDestroy();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroySteps();
}

}  // namespace engine
