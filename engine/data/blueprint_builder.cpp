/*
 * Turns a flat blueprint into node trees that belong to no scene, in three passes: make every node
 * with its components, write the field values, then move each node under its parent. Both entry
 * points run the same passes and differ in where paths into "the scene" are looked up: a live
 * scene, nowhere, or the tree being built. One index names the same node in the blueprint and in
 * both vectors of MadeNodes, and the passes rely on that.
 */
#include "engine/data/blueprint_builder.h"

#include "engine/core/scene.h"
#include "engine/data/build_context.h"
#include "engine/data/component_type.h"

namespace engine {

namespace {

// A copy made at run time: paths lead into the live scene it joins.
class LiveScenePaths final : public ScenePaths {
 public:
  explicit LiveScenePaths(const Scene& scene) : scene_(scene) {}
  SceneNode* Find(std::string_view path) const override { return scene_.Find(path); }
  std::string Describe() const override { return "the scene '" + scene_.Name() + "'"; }

 private:
  const Scene& scene_;
};

// A scene file being built: paths lead into the file's own tree, which is not joined up yet.
class BuiltScenePaths final : public ScenePaths {
 public:
  BuiltScenePaths(const NodeTreeBlueprint& blueprint, std::span<SceneNode* const> nodes,
                  const std::string& name)
      : blueprint_(blueprint), nodes_(nodes), name_(name) {}
  SceneNode* Find(std::string_view path) const override {
    // The new nodes have no parent links yet, so the path is resolved on the blueprint and the
    // resulting index picks the built node.
    const std::optional<std::size_t> index = FindInBlueprint(blueprint_, path);
    return index ? nodes_[*index] : nullptr;
  }
  std::string Describe() const override { return "the scene '" + name_ + "'"; }

 private:
  const NodeTreeBlueprint& blueprint_;
  std::span<SceneNode* const> nodes_;
  const std::string& name_;
};

// JoinUp empties `owned` entry by entry; the pointers in `nodes` stay valid because only ownership
// moves, not the nodes themselves.
struct MadeNodes {
  std::vector<std::unique_ptr<SceneNode>> owned;
  std::vector<SceneNode*> nodes;
};

MadeNodes MakeNodes(const NodeTreeBlueprint& blueprint) {
  const std::size_t count = blueprint.nodes.size();
  MadeNodes made{std::vector<std::unique_ptr<SceneNode>>(count), std::vector<SceneNode*>(count)};
  for (std::size_t i = 0; i < count; ++i) {
    const NodeBlueprint& node = blueprint.nodes[i];
    made.owned[i] = std::make_unique<SceneNode>(node.name);
    SceneNode& built = *made.owned[i];
    made.nodes[i] = &built;
    built.SetActive(node.active);
    built.Rect() = node.rect;
    // Attached in blueprint order, since WriteValues and BuildContext::ComponentAt find a
    // component by its slot number.
    for (const ComponentBlueprint& component : node.components) {
      std::unique_ptr<Component> instance = component.type->Create();
      instance->SetEnabled(component.enabled);
      built.AttachComponent(std::move(instance));
    }
  }
  return made;
}

// Values after every node exists, since references point anywhere in the tree.
void WriteValues(const NodeTreeBlueprint& blueprint, const std::vector<SceneNode*>& nodes,
                 const ScenePaths* scene) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const std::vector<ComponentBlueprint>& components = blueprint.nodes[i].components;
    for (std::size_t slot = 0; slot < components.size(); ++slot) {
      // Without a field list the component keeps the values it was created with.
      if (!components[slot].fields) continue;
      // Node indexes in the fields count from `base`: with base 5, a reference to node 2 lands on
      // nodes[7].
      const BuildContext context(nodes, components[slot].base, scene);
      Component& target = *nodes[i]->Components()[slot];
      for (const auto& setter : *components[slot].fields) setter->Apply(target, context);
    }
  }
}

// Parents come before their children and siblings in order, so appending keeps the order.
std::vector<std::unique_ptr<SceneNode>> JoinUp(const NodeTreeBlueprint& blueprint,
                                               MadeNodes& made) {
  std::vector<std::unique_ptr<SceneNode>> tops;
  tops.reserve(blueprint.roots.size());
  for (std::size_t i = 0; i < made.owned.size(); ++i) {
    const std::size_t parent = blueprint.nodes[i].parent;
    if (parent == kNoParent) {
      tops.push_back(std::move(made.owned[i]));
    } else {
      // Goes through `nodes` because the parent's `owned` entry is already empty. With parents
      // {none, 0, 0, 1}, node 0 becomes a top, 1 and 2 its children in that order, and 3 the child
      // of 1.
      made.nodes[parent]->AddChild(std::move(made.owned[i]));
    }
  }
  return tops;
}

}  // namespace

std::vector<std::unique_ptr<SceneNode>> BuildNodeTree(const NodeTreeBlueprint& blueprint,
                                                      const Scene* scene) {
  MadeNodes made = MakeNodes(blueprint);
  if (scene) {
    const LiveScenePaths paths(*scene);
    WriteValues(blueprint, made.nodes, &paths);
  } else {
    WriteValues(blueprint, made.nodes, nullptr);
  }
  return JoinUp(blueprint, made);
}

std::vector<std::unique_ptr<SceneNode>> BuildSceneTree(const NodeTreeBlueprint& blueprint,
                                                       const std::string& sceneName) {
  MadeNodes made = MakeNodes(blueprint);
  // Keeps a view of made.nodes, which must not be resized while `paths` is in use.
  const BuiltScenePaths paths(blueprint, made.nodes, sceneName);
  WriteValues(blueprint, made.nodes, &paths);
  return JoinUp(blueprint, made);
}

}  // namespace engine
