#pragma once

#include <cstdint>

namespace engine {

// Where something sits inside a rectangle: text inside its label, children inside a layout
// group. Rows from the top, columns from the left.
enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0, 0.5 or 1: the share of the free space that goes before the item, along x (axis 0) or y.
inline float AnchorFraction(TextAnchor anchor, int axis) {
  const int index = static_cast<int>(anchor);
  return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

}  // namespace engine
