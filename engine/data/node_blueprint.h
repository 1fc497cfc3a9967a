#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rect_transform.h"

namespace engine {

class BuildContext;
class Component;
class ComponentType;
class Template;
struct BoundMethod;

// A field value read from a file, ready to be written into each new component built from it.
// References are kept as positions in the file's node list, so every build points them at its
// own nodes.
class FieldSetter {
 public:
  virtual ~FieldSetter() = default;
  virtual void Apply(Component& target, const BuildContext& context) const = 0;
  // What the checker follows through a file's fields. The bound calls of a control event
  // field, or null for a field of another kind:
  virtual const std::vector<BoundMethod>* BoundCalls() const { return nullptr; }
  // The templates a template field (or a list of them) names, appended to `out`.
  virtual void NamedTemplates(std::vector<const Template*>& /*out*/) const {}
};

using FieldSetters = std::vector<std::unique_ptr<const FieldSetter>>;

inline constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);

struct ComponentBlueprint {
  const ComponentType* type = nullptr;
  bool enabled = true;
  int line = 0;
  // Where the nodes of the file that wrote `fields` start in the list: 0 for a file's own
  // components, the instance's position for those that came with a template instance.
  std::size_t base = 0;
  // Shared between a template and every file that holds an instance of it.
  std::shared_ptr<const FieldSetters> fields;
};

struct NodeBlueprint {
  std::string name;
  bool active = true;
  RectTransform rect;
  int line = 0;
  std::size_t parent = kNoParent;  // kNoParent for a scene's top nodes and a template's root
  std::vector<std::size_t> children;
  std::vector<ComponentBlueprint> components;
};

// A file's node tree, parents before children, siblings in order (depth-first pre-order).
// Template instances are spliced in whole, so paths reach into them like into any node.
struct NodeTreeBlueprint {
  std::vector<NodeBlueprint> nodes;
  std::vector<std::size_t> roots;  // the nodes without parent, in order
};

// The node at `path` ("Phone/Screens/Inbox"), each part naming the first child of that name,
// starting among the children of `from` (among the top nodes when there is none): the rule of
// SceneNode::Find, so a path means in a file what it means at run time.
std::optional<std::size_t> FindInBlueprint(const NodeTreeBlueprint& tree, std::string_view path,
                                           std::optional<std::size_t> from = std::nullopt);

}  // namespace engine
