#pragma once

#include <cstdint>

#include "engine/ui/ui_component.h"

namespace engine {

enum class FitMode : std::uint8_t { Unconstrained, MinSize, PreferredSize };

// Sizes its node to its content (its layout group, its text) along each axis it fits. The
// node's pivot stays where its anchors put it: with the pivot at the top, content grows
// downwards. A parent layout group that controls the node's size takes precedence.
class ContentSizeFitter : public UiComponent {
 public:
  ContentSizeFitter() : UiComponent(UiKind::ContentSizeFitter) {}

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  FitMode Fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
};

}  // namespace engine
