#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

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

  void Describe(GroupArrangement& out) const override {
    out.kind = GroupArrangement::Kind::Grid;
    out.padding = padding;
    out.childAlignment = childAlignment;
    out.cellSize = cellSize;
    out.cellSpacing = spacing;
    out.startCorner = startCorner;
    out.startAxis = startAxis;
    out.constraint = constraint;
    out.constraintCount = constraintCount;
  }
};

}  // namespace engine
