#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/node_blueprint.h"

namespace engine {

class ParseContext;
class YamlNode;

// A field that scene data may set: reads its value from a file into a setter.
struct FieldInfo {
  std::string name;
  std::function<std::unique_ptr<const FieldSetter>(const YamlNode&, ParseContext&)> parse;
  // For a single instance's hand-over (field_hand_over.h); empty for kinds it leaves alone.
  // adopt: takes the newcomer's value where the instance's reads null; true when it took it.
  std::function<bool(Component& instance, const Component& newcomer)> adopt;
  // redirect: makes the field of `owner` name `to` where it named `from`.
  std::function<void(Component& owner, const Component& from, Component& to)> redirect;
};

// A method that scene data (control events) and scripts may call by name. It takes nothing, or
// one value given by the event that calls it.
struct MethodInfo {
  std::string name;
  std::optional<std::type_index> argument;  // empty for a method without argument
  std::string argumentName;                 // for messages: "a float", "a text"
  std::function<void(Component&)> call;     // set when it takes no argument
  // Set when it takes one; the pointer is to a value of type `argument`.
  std::function<void(Component&, const void*)> callWith;
  // The control events of its own component that calling it can raise (Button.Press raises
  // onClick), by field name: how the checker follows a bound call to the events it sets off.
  std::vector<std::string> raises;
};

// One registered component type: its name in files, how to make one, its fields and methods.
class ComponentType {
 public:
  ComponentType(std::string name, std::type_index type, std::unique_ptr<Component> (*create)(),
                bool (*isInstance)(const Component&))
      : name_(std::move(name)), type_(type), create_(create), isInstance_(isInstance) {}

  const std::string& Name() const { return name_; }
  std::type_index Type() const { return type_; }

  std::unique_ptr<Component> Create() const { return create_(); }
  // Whether the component is of this type or derived from it.
  bool IsInstance(const Component& component) const { return isInstance_(component); }
  // Whether the components this type makes are T's. Decided on a spare instance, made once,
  // that never joins a scene: a type's constructor must not need a node.
  template <class T>
  bool Makes() const {
    return dynamic_cast<const T*>(&Prototype()) != nullptr;
  }

  // Whether the components this type makes are also `other`'s (the same type or derived).
  bool IsA(const ComponentType& other) const {
    return &other == this || other.IsInstance(Prototype());
  }

  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;
  // Deques: bound calls keep pointers to their method, so entries never move.
  const std::deque<FieldInfo>& Fields() const { return fields_; }
  const std::deque<MethodInfo>& Methods() const { return methods_; }

  void AddField(FieldInfo field);
  void AddMethod(MethodInfo method);
  // The method added last, for its builder's further declarations; null when there is none.
  MethodInfo* LastMethod() { return methods_.empty() ? nullptr : &methods_.back(); }

 private:
  const Component& Prototype() const;

  std::string name_;
  std::type_index type_;
  std::unique_ptr<Component> (*create_)();
  bool (*isInstance_)(const Component&);
  std::deque<FieldInfo> fields_;
  std::deque<MethodInfo> methods_;
  mutable std::unique_ptr<Component> prototype_;
};

}  // namespace engine
