/*
 * Works out which part of a rectangle shows which part of a picture, for aspect keeping, fills and
 * nine-piece slicing. The functions keep no state: the result depends on the arguments alone.
 * Position and picture coordinates are cut at matching places, so a fill uncovers the picture
 * instead of squeezing it.
 */
#include "engine/render/fill_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// The smaller of the two scales fits both sides. A 50x50 picture in a 200x100 rectangle gets
// min(4, 2) = 2, so it becomes 100x100 and starts 50 from the left. An empty picture or rectangle
// returns `rect` unchanged, which also avoids dividing by zero.
Rect FitAspect(const Rect& rect, Vec2 pictureSize) {
  if (pictureSize.x <= 0.0f || pictureSize.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f)
    return rect;
  const float scale = std::min(rect.width / pictureSize.x, rect.height / pictureSize.y);
  const float width = pictureSize.x * scale;
  const float height = pictureSize.y * scale;
  return {rect.x + (rect.width - width) * 0.5f, rect.y + (rect.height - height) * 0.5f, width,
          height};
}

// Filling a quarter of a 200 wide rectangle at x 0 from the right gives width 50 at x 150, with uv
// from 0.75 to 1. Methods other than Horizontal are taken as vertical.
FillPart LinearFill(const Rect& rect, FillMethod method, int origin, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  FillPart part{rect, {0.0f, 0.0f, 1.0f, 1.0f}};
  if (method == FillMethod::Horizontal) {
    part.rect.width = rect.width * amount;
    part.uv.width = amount;
    if (origin == FillOrigin::kRight) {
      part.rect.x = rect.Right() - part.rect.width;
      part.uv.x = 1.0f - amount;
    }
  } else {
    part.rect.height = rect.height * amount;
    part.uv.height = amount;
    if (origin != FillOrigin::kTop) {  // from the bottom
      part.rect.y = rect.Bottom() - part.rect.height;
      part.uv.y = 1.0f - amount;
    }
  }
  return part;
}

namespace {

// Directions as turns clockwise on screen from "up": 0 up, 0.25 right, 0.5 down, 0.75 left.
float OriginTurn(int origin) {
  switch (origin) {
    case FillOrigin::kRadialRight:
      return 0.25f;
    case FillOrigin::kRadialTop:
      return 0.0f;
    case FillOrigin::kRadialLeft:
      return 0.75f;
    default:
      return 0.5f;  // bottom
  }
}

// The point where the ray at `turn` leaves the square [-1, 1]^2 (y down).
Vec2 OnSquare(float turn) {
  const float angle = turn * 2.0f * std::numbers::pi_v<float>;
  const float dx = std::sin(angle);
  const float dy = -std::cos(angle);
  // Dividing by the larger component pushes the point out to the square's edge: an eighth of a
  // turn, about (0.707, -0.707), becomes the corner (1, -1). Sine and cosine are not zero
  // together, so the divisor is not zero.
  const float reach = std::max(std::abs(dx), std::abs(dy));
  return {dx / reach, dy / reach};
}

}  // namespace

// Collects the turns where the outline starts, bends and ends, then joins each neighbouring pair
// to the centre as a triangle. Without the bends, a straight edge between two sides would cut off
// the corner. An amount of zero leaves `triangles` empty.
void RadialFill(const Rect& rect, int origin, float amount, bool clockwise,
                std::vector<FillVertex>& triangles) {
  triangles.clear();
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  const float start = OriginTurn(origin);
  const float sweep = clockwise ? amount : -amount;
  // The corners of the square lie at odd eighths of a turn; the sweep bends at each.
  std::vector<float> turns{start};
  const float step = 0.125f;
  if (clockwise) {
    // From 0.25 with half a turn, this tries 0.375, 0.5 and 0.625 and keeps the first and last,
    // the third and fifth eighths. With both ends that is four turns, hence three triangles.
    for (float t = std::floor(start / step) * step + step; t < start + sweep; t += step)
      if (std::fmod(std::round(t / step), 2.0f) != 0.0f) turns.push_back(t);
  } else {
    // Going backwards, turns may fall below 0, as in 0, -0.125, -0.25; sine and cosine repeat, so
    // OnSquare needs no wrapping.
    for (float t = std::ceil(start / step) * step - step; t > start + sweep; t -= step)
      if (std::fmod(std::abs(std::round(t / step)), 2.0f) != 0.0f) turns.push_back(t);
  }
  turns.push_back(start + sweep);

  // Maps the square [-1, 1] to 0..1, used both as uv and as the fraction along `rect`: (1, -1)
  // becomes uv (1, 0), the top right corner.
  auto vertex = [&rect](Vec2 unit) {
    const Vec2 uv{(unit.x + 1.0f) * 0.5f, (unit.y + 1.0f) * 0.5f};
    return FillVertex{{rect.x + uv.x * rect.width, rect.y + uv.y * rect.height}, uv};
  };
  const FillVertex centre = vertex({0.0f, 0.0f});
  for (std::size_t i = 0; i + 1 < turns.size(); ++i) {
    triangles.push_back(centre);
    triangles.push_back(vertex(OnSquare(turns[i])));
    triangles.push_back(vertex(OnSquare(turns[i + 1])));
  }
}

std::array<SlicePiece, 9> NineSlice(const Rect& rect, Vec2 size, const Border& border,
                                    float borderScale) {
  float left = border.left * borderScale;
  float right = border.right * borderScale;
  float top = border.top * borderScale;
  float bottom = border.bottom * borderScale;
  // Borders of 30 and 10 in a width of 20 shrink by 0.5 to 15 and 5, leaving a middle of zero
  // width. Just the target sizes shrink; the source cuts below use the unscaled borders.
  if (left + right > rect.width && left + right > 0.0f) {
    const float shrink = rect.width / (left + right);
    left *= shrink;
    right *= shrink;
  }
  if (top + bottom > rect.height && top + bottom > 0.0f) {
    const float shrink = rect.height / (top + bottom);
    top *= shrink;
    bottom *= shrink;
  }
  const float xs[4] = {rect.x, rect.x + left, rect.Right() - right, rect.Right()};
  const float ys[4] = {rect.y, rect.y + top, rect.Bottom() - bottom, rect.Bottom()};
  const float us[4] = {0.0f, border.left, size.x - border.right, size.x};
  const float vs[4] = {0.0f, border.top, size.y - border.bottom, size.y};
  std::array<SlicePiece, 9> pieces;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Pieces run row by row: 0 to 2 on top, 3 to 5 in the middle with the centre at 4, 6 to 8 at
      // the bottom. Covers in occlusion.cpp picks pieces by these numbers.
      SlicePiece& piece = pieces[static_cast<std::size_t>(row * 3 + column)];
      piece.rect = {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      piece.source = {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
    }
  }
  return pieces;
}

}  // namespace engine
