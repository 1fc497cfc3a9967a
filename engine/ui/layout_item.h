#pragma once

#include <span>

namespace engine {

// The sizes of a node along one axis, as a parent layout group reads them.
struct LayoutInput {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

// What a layout group sees of one child, per axis (0 = x, 1 = y), and where it puts it.
// Positions are relative to the group's own top-left corner.
struct LayoutItem {
  LayoutInput input[2];
  float ownSize[2] = {0.0f, 0.0f};  // the child's size when the group does not control it
  float position[2] = {0.0f, 0.0f};
  float size[2] = {0.0f, 0.0f};
};

using LayoutItems = std::span<LayoutItem* const>;

}  // namespace engine
