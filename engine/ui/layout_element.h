#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

// Overrides the sizes a layout group reads from a child. A negative value means "not set":
// the child's own content (text, nested group) decides.
class LayoutElement : public UiComponent {
 public:
  LayoutElement() : UiComponent(UiKind::LayoutElement) {}

  bool ignoreLayout = false;  // the parent group leaves this child where its anchors put it
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
};

}  // namespace engine
