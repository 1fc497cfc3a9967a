#include "engine/data/blueprint_builder.h"

#include "engine/data/build_context.h"
#include "engine/data/component_type.h"

namespace engine {

std::vector<std::unique_ptr<SceneNode>> BuildNodeTree(const NodeTreeBlueprint& blueprint) {
  const std::size_t count = blueprint.nodes.size();
  std::vector<std::unique_ptr<SceneNode>> owned(count);
  std::vector<SceneNode*> nodes(count);
  for (std::size_t i = 0; i < count; ++i) {
    const NodeBlueprint& node = blueprint.nodes[i];
    owned[i] = std::make_unique<SceneNode>(node.name);
    nodes[i] = owned[i].get();
    nodes[i]->SetActive(node.active);
    nodes[i]->Rect() = node.rect;
    for (const ComponentBlueprint& component : node.components) {
      std::unique_ptr<Component> made = component.type->Create();
      made->SetEnabled(component.enabled);
      nodes[i]->AttachComponent(std::move(made));
    }
  }
  // Values after every node exists, since references point anywhere in the tree.
  for (std::size_t i = 0; i < count; ++i) {
    const std::vector<ComponentBlueprint>& components = blueprint.nodes[i].components;
    for (std::size_t slot = 0; slot < components.size(); ++slot) {
      if (!components[slot].fields) continue;
      const BuildContext context(nodes, components[slot].base);
      Component& target = *nodes[i]->Components()[slot];
      for (const auto& setter : *components[slot].fields) setter->Apply(target, context);
    }
  }
  // Parents come before their children and siblings in order, so appending keeps the order.
  std::vector<std::unique_ptr<SceneNode>> tops;
  tops.reserve(blueprint.roots.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t parent = blueprint.nodes[i].parent;
    if (parent == kNoParent) {
      tops.push_back(std::move(owned[i]));
    } else {
      nodes[parent]->AddChild(std::move(owned[i]));
    }
  }
  return tops;
}

}  // namespace engine
