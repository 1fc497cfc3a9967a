#pragma once

#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/core/component.h"

namespace engine {

// What a toolkit component is, so that the layout, input and drawing passes can sort a node's
// components with one cast each instead of one cast per kind they look for.
enum class UiKind : std::uint8_t {
  Canvas,
  CanvasGroup,
  Mask,
  Image,
  Text,
  LayoutElement,
  LayoutGroup,
  ContentSizeFitter,
  ScrollRect,
  Selectable,
  Shadow,
};

// The base of every interface toolkit component.
class UiComponent : public Component {
 public:
  UiKind Kind() const { return kind_; }

 protected:
  explicit UiComponent(UiKind kind) : kind_(kind) {}

 private:
  UiKind kind_;
};

// The component as a toolkit component, or null. The layout, input and drawing passes ask this
// of every component of every node each frame, so the answer is remembered per dynamic type
// instead of being worked out by a dynamic_cast each time. After it, `Kind()` tells the
// concrete class (fixed by each constructor), so a static_cast to it is safe.
namespace detail {
struct UiTypeSlot {
  const std::type_info* type = nullptr;
  bool ui = false;
};
inline constexpr std::size_t kUiTypeSlots = 128;
// A small open-addressed table from dynamic type to "is a toolkit component". A program has a
// few dozen component types; should it have more, the rest take the slow path every time.
inline thread_local std::array<UiTypeSlot, kUiTypeSlots> uiTypes{};
UiComponent* AsUiSlow(Component* component, std::size_t start);
}  // namespace detail

inline UiComponent* AsUi(Component* component) {
  if (!component) return nullptr;
  const std::type_info* type = &typeid(*component);
  const std::size_t start = (reinterpret_cast<std::uintptr_t>(type) >> 4) % detail::kUiTypeSlots;
  const detail::UiTypeSlot& slot = detail::uiTypes[start];
  if (slot.type == type) return slot.ui ? static_cast<UiComponent*>(component) : nullptr;
  return detail::AsUiSlow(component, start);
}
inline const UiComponent* AsUi(const Component* component) {
  return AsUi(const_cast<Component*>(component));
}

}  // namespace engine
