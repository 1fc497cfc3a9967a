#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas_viewport.h"

struct SDL_Texture;

namespace engine {

class DrawListBuilder;
class PictureSizes;
class SdlDrawer;

// A scroll view's content kept drawn in a texture: a band of it twice as tall as the view,
// over the viewport's background. While the content only moves by whole output pixels and
// what shows in view would be drawn the same, a frame copies the part in view (one opaque copy)
// instead of drawing every bubble again; when the view nears the band's edge, or anything in view
// changed, the band is drawn afresh around the view. The copy gives exactly the pixels that
// drawing the layer directly would (with SDL's software renderer, a scaled picture cut by the
// view's edge is sampled slightly differently; GL clips pixel by pixel). One layer is kept (a
// screen shows one long list).
class LayerCache {
 public:
  LayerCache() = default;
  ~LayerCache();
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  // Draws `layer` (its background and content) through the cache. False, having drawn
  // nothing, when the layer cannot be cached (fractional placement, no render targets).
  // `background` is the colour of the layer's background command.
  // `commands` is the frame's list, holding the layer's commands as seen in the view.
  bool Draw(const DrawLayer& layer, const std::vector<DrawCommand>& commands, Color background,
            Vec2 canvasSize, SdlDrawer& drawer, DrawListBuilder& builder, PictureSizes* sizes);
  // How many times the band was drawn afresh.
  std::size_t Renders() const { return renders_; }
  // Drops the texture (the renderer lost its targets).
  void Reset();

 private:
  bool Holds(const DrawLayer& layer, const CanvasViewport& viewport, float contentTop,
             Color background);
  bool ViewDrawsLikeBand(const std::vector<DrawCommand>& commands, const DrawLayer& layer,
                         float contentTop) const;
  bool Render(const DrawLayer& layer, Color background, Vec2 canvasSize, SdlDrawer& drawer,
              DrawListBuilder& builder, PictureSizes* sizes, float contentTop);

  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool valid_ = false;
  // What the texture holds: the band [bandTop, bandTop + bandHeight) of the content (relative
  // to the content's top) drawn with `viewport_`, and where the content's top was then.
  const SceneNode* viewportNode_ = nullptr;
  Rect view_;
  CanvasViewport viewport_;
  Color background_;
  float bandTop_ = 0.0f;
  float bandHeight_ = 0.0f;
  float renderedTop_ = 0.0f;
  std::vector<DrawCommand> held_;  // the band's commands, relative to the content's top
  std::vector<DrawCommand> band_;  // scratch
  std::size_t renders_ = 0;
};

}  // namespace engine
