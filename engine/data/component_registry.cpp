/*
 * Keeps the registered component types and answers questions about them by file name or by C++
 * type. AddType fills one owning list and two indexes of plain pointers into it, and the lookups
 * read those indexes. Naming a live component or invoking its method starts from its run-time type
 * and goes through the same index to its ComponentType. A bad registration throws, while a lookup
 * that finds nothing gives null, an empty text or false.
 */
#include "engine/data/component_registry.h"

namespace engine {

ComponentType& ComponentRegistry::AddType(std::unique_ptr<ComponentType> type) {
  if (type->Name().empty()) throw std::invalid_argument("a component type needs a name");
  // Both checks come before the first insertion, so a refused type leaves the indexes as they
  // were.
  if (byName_.contains(type->Name()))
    throw std::invalid_argument("the component type '" + type->Name() + "' is registered twice");
  if (byType_.contains(type->Type()))
    throw std::invalid_argument("the component type '" + type->Name() +
                                "' is already registered under another name");
  // Taken before the move below empties `type`. The object stays at its heap address, so the
  // indexed pointers hold when types_ grows.
  ComponentType& added = *type;
  byName_.emplace(added.Name(), &added);
  byType_.emplace(added.Type(), &added);
  types_.push_back(std::move(type));
  return added;
}

const ComponentType* ComponentRegistry::FindType(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindType(std::type_index type) const {
  const auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const EnumTable* ComponentRegistry::FindEnum(std::type_index type) const {
  const auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> names;
  names.reserve(byName_.size());
  for (const auto& [name, type] : byName_) names.push_back(name);
  return names;
}

std::string_view ComponentRegistry::TypeNameOf(const Component& component) const {
  // typeid gives the most derived type and the index matches it exactly: an unregistered subclass
  // of a registered type is not found.
  const ComponentType* type = FindType(std::type_index(typeid(component)));
  return type ? std::string_view(type->Name()) : std::string_view();
}

Component* ComponentRegistry::FindComponentByTypeName(const SceneNode& node,
                                                      std::string_view name) const {
  const ComponentType* type = FindType(name);
  if (!type) return nullptr;
  for (const auto& component : node.Components())
    if (type->IsInstance(*component)) return component.get();
  return nullptr;
}

const MethodInfo* ComponentRegistry::MethodOf(const Component& component,
                                              std::string_view method) const {
  const ComponentType* type = FindType(std::type_index(typeid(component)));
  return type ? type->FindMethod(method) : nullptr;
}

bool ComponentRegistry::Invoke(Component& component, std::string_view method) const {
  const MethodInfo* info = MethodOf(component, method);
  // `call` is set only for methods without argument; one that wants a value needs the template
  // overload.
  if (!info || info->argument) return false;
  info->call(component);
  return true;
}

}  // namespace engine
