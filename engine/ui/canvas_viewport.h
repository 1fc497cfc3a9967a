#pragma once

#include <algorithm>

#include "engine/core/geometry.h"

namespace engine {

// How the logical canvas maps onto an output of real pixels: scaled uniformly to fit and
// centred, so that the bars (letterbox or pillarbox) split evenly. The window uses it to turn
// pointer positions into canvas coordinates; the renderer to place what it draws.
struct CanvasViewport {
  Vec2 canvasSize{540.0f, 960.0f};
  Vec2 outputSize{540.0f, 960.0f};
  float scale = 1.0f;
  Vec2 offset;  // output pixels before the canvas's left and top edges

  static CanvasViewport Fit(Vec2 canvas, Vec2 output) {
    CanvasViewport viewport;
    viewport.canvasSize = canvas;
    viewport.outputSize = output;
    if (canvas.x > 0.0f && canvas.y > 0.0f)
      viewport.scale = std::max(0.0f, std::min(output.x / canvas.x, output.y / canvas.y));
    viewport.offset = {(output.x - canvas.x * viewport.scale) * 0.5f,
                       (output.y - canvas.y * viewport.scale) * 0.5f};
    return viewport;
  }

  Vec2 ToCanvas(Vec2 output) const {
    if (scale <= 0.0f) return {};
    return {(output.x - offset.x) / scale, (output.y - offset.y) / scale};
  }
  Vec2 ToOutput(Vec2 canvas) const {
    return {canvas.x * scale + offset.x, canvas.y * scale + offset.y};
  }
  Rect ToOutput(const Rect& r) const {
    return {r.x * scale + offset.x, r.y * scale + offset.y, r.width * scale, r.height * scale};
  }
};

}  // namespace engine
