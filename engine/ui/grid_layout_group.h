#pragma once

#include <cstdint>

#include "engine/ui/layout_group.h"

namespace engine {

enum class GridCorner : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis : std::uint8_t { Horizontal, Vertical };
enum class GridConstraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

// Children in cells of `cellSize`, filled from `startCorner` along `startAxis`; as many cells
// per row as the width allows, unless the column or row count is fixed.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{0.0f, 0.0f};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  LayoutInput CalculateInput(int axis, LayoutItems children, Vec2 ownSize) override;
  void SetChildren(int axis, LayoutItems children, Vec2 ownSize) override;

 private:
  int CellsThatFit(int axis, float available) const;
};

}  // namespace engine
