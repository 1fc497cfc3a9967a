#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_node.h"
#include "engine/data/component_type.h"
#include "engine/data/component_type_builder.h"

namespace engine {

// The names of an enum's values in files.
struct EnumTable {
  std::vector<std::pair<std::string, std::int64_t>> values;  // in registered order
};

// Every component type that scene data may name, each with its fields and bound methods,
// declared once at start-up:
//
//   registry.Enum<MessageType>({{"Text", MessageType::Text}, {"Image", MessageType::Image}});
//   registry.Register<Inbox>("Inbox")
//       .Field("messageTemplate", &Inbox::messageTemplate)
//       .Field("inboxParent", &Inbox::inboxParent)
//       .Method("MarkAllRead", &Inbox::MarkAllRead);
//
// A registered type needs a default constructor. Mistakes in registering (a name used twice, a
// reserved field name "type" or "enabled") throw std::invalid_argument: they are programming
// errors, found the first time the program starts.
class ComponentRegistry {
 public:
  ComponentRegistry() = default;
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  template <class T>
  ComponentTypeBuilder<T> Register(std::string name);

  template <class E>
  requires std::is_enum_v<E>
  void Enum(std::initializer_list<std::pair<std::string_view, E>> names);

  const ComponentType* FindType(std::string_view name) const;
  const ComponentType* FindType(std::type_index type) const;
  template <class T>
  const ComponentType* FindType() const {
    return FindType(std::type_index(typeid(T)));
  }
  const EnumTable* FindEnum(std::type_index type) const;

  // In name order.
  std::vector<std::string> TypeNames() const;
  // The registered name of the component's own (most derived) type; empty when unregistered.
  std::string_view TypeNameOf(const Component& component) const;
  // The first component on the node that is of the named type (or derived from it).
  Component* FindComponentByTypeName(const SceneNode& node, std::string_view name) const;

  // Calls a registered method by name, as a bound event would. False when the component's
  // type is not registered, has no such method, or the method wants another argument.
  bool Invoke(Component& component, std::string_view method) const;
  template <class A>
  bool Invoke(Component& component, std::string_view method, const A& value) const;

 private:
  ComponentType& AddType(std::unique_ptr<ComponentType> type);
  const MethodInfo* MethodOf(const Component& component, std::string_view method) const;

  std::vector<std::unique_ptr<ComponentType>> types_;
  std::map<std::string, const ComponentType*, std::less<>> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byType_;
  std::unordered_map<std::type_index, EnumTable> enums_;
};

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::Register(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "a registered type is a component");
  static_assert(std::is_default_constructible_v<T>,
                "a registered type needs a default constructor");
  auto type = std::make_unique<ComponentType>(
      std::move(name), std::type_index(typeid(T)),
      []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
      [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; });
  return ComponentTypeBuilder<T>(*this, AddType(std::move(type)));
}

template <class E>
requires std::is_enum_v<E>
void ComponentRegistry::Enum(std::initializer_list<std::pair<std::string_view, E>> names) {
  EnumTable table;
  for (const auto& [name, value] : names)
    table.values.emplace_back(std::string(name), static_cast<std::int64_t>(value));
  enums_[std::type_index(typeid(E))] = std::move(table);
}

template <class A>
bool ComponentRegistry::Invoke(Component& component, std::string_view method,
                               const A& value) const {
  const MethodInfo* info = MethodOf(component, method);
  if (!info) return false;
  if (!info->argument) {
    info->call(component);
    return true;
  }
  if (*info->argument != std::type_index(typeid(A))) return false;
  info->callWith(component, &value);
  return true;
}

template <class T>
template <class Base>
requires std::is_base_of_v<Base, T> ComponentTypeBuilder<T>
&ComponentTypeBuilder<T>::Extends() {
  const ComponentType* base = registry_.template FindType<Base>();
  if (!base) throw std::invalid_argument(type_.Name() + ": its base type is not registered yet");
  // The base's setters and calls cast to Base, which a T is.
  for (const FieldInfo& field : base->Fields()) type_.AddField(field);
  for (const MethodInfo& method : base->Methods()) type_.AddMethod(method);
  return *this;
}

}  // namespace engine
