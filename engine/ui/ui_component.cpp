/*
 * Finds or records a component's dynamic type in the per-thread table, probing from the given slot
 * and wrapping round; no entry is removed here, so a free slot means the type is new.
 */
#include "engine/ui/ui_component.h"

namespace engine::detail {

UiComponent* AsUiSlow(Component* component, std::size_t start) {
  const std::type_info* type = &typeid(*component);
  for (std::size_t probe = 0; probe < kUiTypeSlots; ++probe) {
    UiTypeSlot& slot = uiTypes[(start + probe) % kUiTypeSlots];
    if (slot.type == type) return slot.ui ? static_cast<UiComponent*>(component) : nullptr;
    if (!slot.type) {
      UiComponent* ui = dynamic_cast<UiComponent*>(component);
      slot.type = type;
      slot.ui = ui != nullptr;
      return ui;
    }
  }
  return dynamic_cast<UiComponent*>(component);
}

}  // namespace engine::detail
