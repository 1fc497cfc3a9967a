#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/control_event.h"
#include "engine/data/component_type.h"
#include "engine/data/field_traits.h"

namespace engine {

namespace detail {

// The call that a bound method makes when the event is raised: the event's value is passed on
// to a method that takes it and dropped for one that takes nothing.
template <class... Args>
std::function<void(Component&, Args...)> MakeBoundInvoker(const MethodInfo& method) {
  if (!method.argument) {
    return [call = method.call](Component& target, Args...) { call(target); };
  }
  if constexpr (sizeof...(Args) == 1) {
    return [callWith = method.callWith](Component& target, Args... args) {
      callWith(target, std::addressof(args)...);
    };
  } else {
    return {};  // not reached: ReadBoundMethod refuses such a binding
  }
}

template <class... Args>
struct EventArgument {
  static std::optional<std::type_index> Type() { return std::nullopt; }
  static std::string Name() { return "nothing"; }
};

template <class A>
struct EventArgument<A> {
  static std::optional<std::type_index> Type() { return std::type_index(typeid(std::decay_t<A>)); }
  static std::string Name() { return ValueKindName<std::decay_t<A>>(); }
};

}  // namespace detail

// [{node: Managers, component: SwitchState, method: TransitionBack}, ...]: the scene-bound
// calls of a control event. They are added to the event, after any that its component's
// constructor added; run-time listeners are left alone.
template <class... Args>
struct FieldTraits<ControlEvent<Args...>> {
  static_assert(sizeof...(Args) <= 1, "a control event gives at most one value");
  using Parsed = std::vector<BoundMethod>;

  static std::optional<Parsed> Parse(const YamlNode& yaml, ParseContext& context) {
    if (yaml.IsNull()) return Parsed();
    if (!yaml.IsSequence()) {
      context.Error(yaml.line,
                    "expected a list of calls [{node: ..., component: ..., method: ...}], got " +
                        yaml.Describe());
      return std::nullopt;
    }
    Parsed parsed;
    bool ok = true;
    const std::string event = context.Label();
    for (std::size_t i = 0; i < yaml.items.size(); ++i) {
      ParseContext::LabelScope scope(context, ParseContext::IndexSuffix(i));
      std::optional<BoundMethod> call =
          ReadBoundMethod(yaml.items[i], context, detail::EventArgument<Args...>::Type(),
                          detail::EventArgument<Args...>::Name());
      if (call) {
        call->event = event;
        parsed.push_back(std::move(*call));
      } else {
        ok = false;
      }
    }
    if (!ok) return std::nullopt;
    return parsed;
  }

  static void Apply(const Parsed& parsed, ControlEvent<Args...>& event, const BuildContext& build) {
    for (const BoundMethod& call : parsed) {
      // A call into the scene that cannot be made is left out, so the rest of the event works.
      Component* target = call.inScene ? FindSceneCallTarget(*call.inScene, build)
                                       : &build.ComponentAt(call.target.node, call.target.slot);
      if (!target) continue;
      event.AddBound(
          {Ref<Component>(*target), detail::MakeBoundInvoker<Args...>(*call.method), call.label});
    }
  }
};

}  // namespace engine
