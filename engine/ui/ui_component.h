#pragma once

#include <cstdint>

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

// The toolkit component of a given kind, or null: `Kind()` is fixed by each class's
// constructor, so the cast that follows the check is safe.
inline UiComponent* AsUi(Component* component) { return dynamic_cast<UiComponent*>(component); }

}  // namespace engine
