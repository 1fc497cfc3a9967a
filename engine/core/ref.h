#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

// A weak handle to a scene object. It reads as null once the object has been destroyed, never
// dangles, and compares by identity: two handles are equal when they were taken from the same
// object, also after that object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null handle reads naturally as `= nullptr`
  Ref(T* object) : anchor_(object ? object->Anchor() : nullptr) {}  // NOLINT
  Ref(T& object) : anchor_(object.Anchor()) {}                      // NOLINT

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : anchor_(other.anchor_) {}  // NOLINT

  T* Get() const {
    if (!anchor_ || !anchor_->object) return nullptr;
    return static_cast<T*>(anchor_->object);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Whether the handle ever pointed at something (alive or not).
  bool IsSet() const { return anchor_ != nullptr; }
  void Reset() { anchor_.reset(); }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return anchor_ == other.anchor_;
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  const ObjectAnchor* Identity() const { return anchor_.get(); }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
    return std::hash<const engine::ObjectAnchor*>()(ref.Identity());
  }
};
