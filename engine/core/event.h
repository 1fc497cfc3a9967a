#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

using ListenerId = std::uint64_t;

// An ordered list of subscriptions. A subscription is either a method of a scene object
// (equal when object and method are the same, so it can be removed by naming them again, like
// a delegate) or a free function identified by the id that Add returned.
//
// Add and Remove work one subscription at a time; Remove takes the most recently added equal
// one. Raise calls the subscriptions present when it starts, in order: handlers added or
// removed while it runs take effect at the next raise. A method whose object has been
// destroyed is skipped, never called.
template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    static_assert(std::is_base_of_v<Object, T>, "event targets are scene objects");
    Subscription s;
    s.target = target->Anchor();
    s.method = MethodKey(method);
    // Called on whichever object the subscription names when raised, so Redirect can move it.
    s.callOn = [method](Object& object, Args... args) {
      (static_cast<T&>(object).*method)(args...);
    };
    subscriptions_.push_back(std::move(s));
  }

  // The method subscriptions of `from` call the same methods on `to` from now on (a single
  // instance taking over from a newcomer). Nothing changes unless both are of the same type.
  void Redirect(const Object& from, Object& to) {
    if (&from == &to || typeid(from) != typeid(to)) return;
    for (Subscription& s : subscriptions_)
      if (s.id == 0 && s.target.lock() == from.Anchor()) s.target = to.Anchor();
  }

  template <class T>
  bool Remove(T* target, void (T::*method)(Args...)) {
    const auto key = MethodKey(method);
    for (auto it = subscriptions_.rbegin(); it != subscriptions_.rend(); ++it) {
      if (it->id == 0 && it->method == key && it->target.lock() == target->Anchor()) {
        subscriptions_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }

  ListenerId Add(Function function) {
    const ListenerId id = nextId_++;
    Subscription s;
    s.id = id;
    s.call = std::move(function);
    subscriptions_.push_back(std::move(s));
    return id;
  }

  bool Remove(ListenerId id) {
    for (auto it = subscriptions_.rbegin(); it != subscriptions_.rend(); ++it) {
      if (it->id == id) {
        subscriptions_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }

  void Raise(Args... args) const {
    const std::vector<Subscription> snapshot = subscriptions_;
    for (const Subscription& s : snapshot) {
      if (s.id != 0) {
        s.call(args...);
        continue;
      }
      const auto anchor = s.target.lock();
      if (anchor && anchor->object) s.callOn(*anchor->object, args...);
    }
  }

  std::size_t Count() const { return subscriptions_.size(); }
  bool Empty() const { return subscriptions_.empty(); }
  void Clear() { subscriptions_.clear(); }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;

  template <class M>
  static Key MethodKey(M method) {
    static_assert(sizeof(M) <= sizeof(Key), "member pointer larger than expected");
    Key key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  struct Subscription {
    ListenerId id = 0;  // 0 for object methods
    std::weak_ptr<ObjectAnchor> target;
    Key method{};
    std::function<void(Object&, Args...)> callOn;  // object methods
    Function call;                                 // free functions
  };

  std::vector<Subscription> subscriptions_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
