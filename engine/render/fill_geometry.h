#pragma once

#include <array>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/ui/image.h"

namespace engine {

// Pure geometry of the image modes, shared by the drawing code and its tests. Texture
// coordinates are fractions of the picture (0..1, y down).

// The largest rectangle of the picture's aspect inside `rect`, centred.
Rect FitAspect(const Rect& rect, Vec2 pictureSize);

// The part of `rect` (and of the picture) a horizontal or vertical fill shows.
struct FillPart {
  Rect rect;
  Rect uv;
};
FillPart LinearFill(const Rect& rect, FillMethod method, int origin, float amount);

// A radial fill as triangles (three vertices each): a sweep around the centre of `rect`,
// starting at the `origin` edge's middle, `amount` of a full turn, clockwise on screen or not.
struct FillVertex {
  Vec2 position;
  Vec2 uv;
};
void RadialFill(const Rect& rect, int origin, float amount, bool clockwise,
                std::vector<FillVertex>& triangles);

// The nine pieces of a sliced picture: corners at their own size (shrunk evenly when the
// rectangle is smaller than the borders), edges stretched along, the centre both ways.
// `source` in picture pixels; `borderScale` maps picture pixels onto `rect`'s units.
struct SlicePiece {
  Rect source;
  Rect rect;
};
std::array<SlicePiece, 9> NineSlice(const Rect& rect, Vec2 pictureSize, const Border& border,
                                    float borderScale);

}  // namespace engine
