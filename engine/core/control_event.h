#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {

// The one error line of a control event raised again while it is being raised: `calls` are the
// labels of its bound calls, which name where the loop goes round.
void ReportRepeatedControlEvent(const std::vector<std::string>& calls);

// The event of a control (a button's click, a slider's or input field's value change). It has
// two kinds of subscription, called in this order when the event is invoked:
//   - bound calls, set in scene data: a method of a component, found by node path, component
//     type and method name when the scene was loaded;
//   - run-time listeners, added by code. RemoveAllListeners removes these only.
// An event raised again by its own calls (a button whose click presses that button, directly
// or round a ring of controls) is refused at the repeat with one error line, instead of
// recursing until the stack runs out; the calls of the first raise run to their end.
template <class... Args>
class ControlEvent {
 public:
  struct BoundCall {
    Ref<Component> target;
    std::function<void(Component&, Args...)> invoke;
    std::string label;  // "Managers/SwitchState.TransitionBack", for logs and tools
  };

  void AddBound(BoundCall call) { bound_.push_back(std::move(call)); }
  const std::vector<BoundCall>& BoundCalls() const { return bound_; }

  ListenerId AddListener(std::function<void(Args...)> listener) {
    return listeners_.Add(std::move(listener));
  }
  template <class T>
  void AddListener(T* target, void (T::*method)(Args...)) {
    listeners_.Add(target, method);
  }
  bool RemoveListener(ListenerId id) { return listeners_.Remove(id); }
  template <class T>
  bool RemoveListener(T* target, void (T::*method)(Args...)) {
    return listeners_.Remove(target, method);
  }
  void RemoveAllListeners() { listeners_.Clear(); }
  std::size_t ListenerCount() const { return listeners_.Count(); }

  // Bound calls and run-time method listeners of `from` go to `to` from now on (a single
  // instance taking over from a newcomer). Nothing changes unless both are of the same type.
  void Redirect(const Component& from, Component& to) {
    if (&from == &to || typeid(from) != typeid(to)) return;
    for (BoundCall& call : bound_)
      if (call.target.Identity() == from.Anchor().get()) call.target = Ref<Component>(to);
    listeners_.Redirect(from, to);
  }

  void Invoke(Args... args) const {
    if (raising_.on) {
      std::vector<std::string> calls;
      for (const BoundCall& call : bound_) calls.push_back(call.label);
      ReportRepeatedControlEvent(calls);
      return;
    }
    const RaisingScope raising(raising_);
    const std::vector<BoundCall> bound = bound_;
    for (const BoundCall& call : bound)
      if (Component* target = call.target.Get()) call.invoke(*target, args...);
    listeners_.Raise(args...);
  }

 private:
  // Whether a raise is under way; a copy of the event starts with none.
  struct RaisingFlag {
    bool on = false;
    RaisingFlag() = default;
    RaisingFlag(const RaisingFlag&) {}
    RaisingFlag& operator=(const RaisingFlag&) { return *this; }
  };
  class RaisingScope {
   public:
    explicit RaisingScope(RaisingFlag& flag) : flag_(flag) { flag_.on = true; }
    ~RaisingScope() { flag_.on = false; }
    RaisingScope(const RaisingScope&) = delete;
    RaisingScope& operator=(const RaisingScope&) = delete;

   private:
    RaisingFlag& flag_;
  };

  std::vector<BoundCall> bound_;
  Event<Args...> listeners_;
  mutable RaisingFlag raising_;
};

using ClickEvent = ControlEvent<>;

}  // namespace engine
