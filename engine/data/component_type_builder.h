#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/data/component_type.h"
#include "engine/data/event_traits.h"
#include "engine/data/field_hand_over.h"
#include "engine/data/field_traits.h"
#include "engine/data/reference_traits.h"

namespace engine {

// Declared only, because component_registry.h includes this header; Extends is defined there,
// where the whole registry is known.
class ComponentRegistry;

namespace detail {

// Holds for kinds whose FieldTraits change the field where it is, as a control event does when it
// adds calls to those already there. Other kinds are assigned from Resolve.
template <class V>
concept AppliedInPlace = requires(const typename FieldTraits<V>::Parsed& parsed, V& field,
                                  const BuildContext& build) {
  FieldTraits<V>::Apply(parsed, field, build);
};

// One field's value from a file, written into each new component of type T.
template <class T, class V>
class MemberSetter final : public FieldSetter {
 public:
  MemberSetter(V T::*member, typename FieldTraits<V>::Parsed parsed)
      : member_(member), parsed_(std::move(parsed)) {}

  // Leaves parsed_ untouched, so one setter can fill many components.
  void Apply(Component& target, const BuildContext& build) const override {
    V& field = static_cast<T&>(target).*member_;
    if constexpr (AppliedInPlace<V>) {
      FieldTraits<V>::Apply(parsed_, field, build);
    } else {
      field = FieldTraits<V>::Resolve(parsed_, build);
    }
  }

  const std::vector<BoundMethod>* BoundCalls() const override {
    if constexpr (std::is_same_v<typename FieldTraits<V>::Parsed, std::vector<BoundMethod>>) {
      return &parsed_;
    } else {
      return nullptr;
    }
  }

  void NamedTemplates(std::vector<const Template*>& out) const override {
    if constexpr (std::is_same_v<V, const Template*>) {
      if (parsed_) out.push_back(parsed_);
    } else if constexpr (std::is_same_v<V, std::vector<const Template*>>) {
      for (const Template* named : parsed_)
        if (named) out.push_back(named);
    }
  }

 private:
  V T::*member_;
  typename FieldTraits<V>::Parsed parsed_;
};

}  // namespace detail

// Declares the fields and methods of one component type; returned by
// ComponentRegistry::Register<T>.
//
//   registry.Register<Inbox>("Inbox")
//       .Field("messageTemplate", &Inbox::messageTemplate)
//       .Method("MarkAllRead", &Inbox::MarkAllRead);
template <class T>
class ComponentTypeBuilder {
 public:
  ComponentTypeBuilder(ComponentRegistry& registry, ComponentType& type)
      : registry_(registry), type_(type) {}

  // A member of T or of one of its bases, of any kind that has FieldTraits.
  template <class V, class Owner>
  requires std::is_base_of_v<Owner, T> ComponentTypeBuilder& Field(std::string name,
                                                                   V Owner::*member) {
    // Converts a base's member pointer into one of T, so the callbacks need to know only T.
    V T::*own = member;
    FieldInfo info;
    info.name = std::move(name);
    info.parse = [own](const YamlNode& yaml,
                       ParseContext& context) -> std::unique_ptr<const FieldSetter> {
      std::optional<typename FieldTraits<V>::Parsed> parsed = FieldTraits<V>::Parse(yaml, context);
      if (!parsed) return nullptr;
      return std::make_unique<detail::MemberSetter<T, V>>(own, std::move(*parsed));
    };
    using Rule = FieldHandOver<V>;
    if constexpr (Rule::kAdopts) {
      info.adopt = [own](Component& instance, const Component& newcomer) {
        V& mine = static_cast<T&>(instance).*own;
        const V& theirs = static_cast<const T&>(newcomer).*own;
        // True means the field changed: null here and set there is taken over; set here, or null
        // on both sides, leaves it alone.
        if (!Rule::ReadsNull(mine) || Rule::ReadsNull(theirs)) return false;
        mine = theirs;
        return true;
      };
    }
    if constexpr (Rule::kRedirects) {
      info.redirect = [own](Component& owner, const Component& from, Component& to) {
        Rule::Redirect(static_cast<T&>(owner).*own, from, to);
      };
    }
    type_.AddField(std::move(info));
    return *this;
  }

  // A method taking nothing, or one value that an event gives it.
  template <class Owner, class... A>
  requires std::is_base_of_v<Owner, T> ComponentTypeBuilder& Method(std::string name,
                                                                    void (Owner::*method)(A...)) {
    static_assert(sizeof...(A) <= 1, "a bound method takes nothing or one value");
    void (T::*own)(A...) = method;
    MethodInfo info;
    info.name = std::move(name);
    if constexpr (sizeof...(A) == 0) {
      info.call = [own](Component& target) { (static_cast<T&>(target).*own)(); };
    } else {
      using Parameter = std::tuple_element_t<0, std::tuple<A...>>;
      using Value = std::decay_t<Parameter>;
      // For a `const std::string&` parameter Value is std::string, which passes. A `std::string&`
      // is refused, since the event's value arrives as const.
      static_assert(std::is_convertible_v<const Value&, Parameter>,
                    "a bound method takes its value by value or by const reference");
      info.argument = std::type_index(typeid(Value));
      info.argumentName = ValueKindName<Value>();
      // The pointer's type cannot be checked here: callers must first compare `argument` with the
      // type of the value they hold, as ComponentRegistry::Invoke does.
      info.callWith = [own](Component& target, const void* value) {
        (static_cast<T&>(target).*own)(*static_cast<const Value*>(value));
      };
    }
    type_.AddMethod(std::move(info));
    return *this;
  }

  // The method declared just before raises the control event `field` of its own component
  // (`.Method("Press", &Button::Press).Raises("onClick")`), so the checker can follow a call
  // that sets off another event and find the loops that calls make.
  ComponentTypeBuilder& Raises(std::string field) {
    if (MethodInfo* method = type_.LastMethod()) method->raises.push_back(std::move(field));
    return *this;
  }

  // Takes over the fields and methods already registered for Base, a registered base of T.
  template <class Base>
  requires std::is_base_of_v<Base, T> ComponentTypeBuilder& Extends();

  const ComponentType& Type() const { return type_; }

 private:
  ComponentRegistry& registry_;
  ComponentType& type_;
};

}  // namespace engine
