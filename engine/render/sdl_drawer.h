#pragma once

#include <optional>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/pixel_rect.h"
#include "engine/render/draw_list.h"
#include "engine/render/fill_geometry.h"
#include "engine/render/picture_cache.h"
#include "engine/render/text_texture_cache.h"
#include "engine/ui/canvas_viewport.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Vertex;

namespace engine {

// Draws a draw list with one SDL renderer (a window's, or the software renderer of an
// offscreen surface). Text is rendered at the output's own pixel size, so it stays sharp on a
// scaled or high-DPI output; everything is clipped to the canvas, so letterbox bars stay bare.
class SdlDrawer {
 public:
  explicit SdlDrawer(SDL_Renderer* renderer);
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  void Draw(const DrawList& list, const CanvasViewport& viewport, Color clear);
  // The same in parts, for a renderer that draws some of the list another way: Begin clears
  // and returns the first command left to draw; DrawRange draws commands [from, to) with the
  // current viewport; End finishes the frame.
  std::size_t Begin(const DrawList& list, const CanvasViewport& viewport, Color clear);
  // Begin without clearing, for a frame whose every pixel an opaque copy paints.
  void BeginUncleared(const CanvasViewport& viewport);
  void DrawRange(const std::vector<DrawCommand>& commands, std::size_t from, std::size_t to);
  void DrawOne(const DrawCommand& command);
  void End();
  // Where canvas coordinates land: the output's mapping, or another for drawing into a texture.
  const CanvasViewport& CurrentViewport() const { return viewport_; }
  void SetViewport(const CanvasViewport& viewport) { viewport_ = viewport; }
  SDL_Renderer* Renderer() const { return renderer_; }
  // SDL's software renderer, whose output keeps its pixels from one frame to the next.
  bool Software() const { return software_; }

  // Where a command may change pixels of the output (whole pixels, inside its clip), with the
  // current viewport, and whether drawing it cut to a smaller area gives there the pixels that
  // drawing it whole does: not so for scaled copies and triangles, which the software renderer
  // samples from where the cut starts. Nothing is drawn.
  struct Footprint {
    PixelRect bounds;
    bool cutExactly = true;
  };
  Footprint Measure(const DrawCommand& command);
  // Nothing outside `area` is drawn until LimitTo(std::nullopt).
  void LimitTo(std::optional<PixelRect> area) { limit_ = area; }
  // Paints `area` of the output with `color`, replacing what was there.
  void FillOutput(const PixelRect& area, Color color);

  PictureCache& Pictures() { return pictures_; }
  TextTextureCache& Texts() { return texts_; }

 private:
  // Clears what the list's first, opaque rectangle does not cover, or everything; returns how
  // many commands that drew (1 when that rectangle covers the whole output and is the clear).
  std::size_t ClearAround(const DrawList& list, Color clear);
  void SetClip(const DrawCommand& command);
  void DrawImage(const DrawCommand& command);
  void DrawText(const DrawCommand& command);
  void DrawSolid(const Rect& rect, Color color);
  // The renderer's drawing calls; while measuring they only note where they would draw.
  void Fill(const SDL_FRect& area);
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target);
  void CopyF(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target);
  void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);
  void Note(const PixelRect& bounds, bool cutExactly);
  // A texture of one opaque colour (0xRRGGBB) at least `width` x `height`, or null.
  SDL_Texture* SolidTexture(std::uint32_t rgb, int width, int height);

  SDL_Renderer* renderer_;
  PictureCache pictures_;
  TextTextureCache texts_;
  CanvasViewport viewport_;
  std::vector<FillVertex> triangles_;
  bool software_ = false;  // SDL's software renderer: scaling a picture costs on every draw
  PixelRect clip_;                  // the current command's clip, whole output pixels
  std::optional<PixelRect> limit_;  // see LimitTo
  Footprint* measuring_ = nullptr;  // set while Measure runs a command
  struct Solid {
    std::uint32_t rgb;
    SDL_Texture* texture;
    int width;
    int height;
  };
  std::vector<Solid> solids_;
};

}  // namespace engine
