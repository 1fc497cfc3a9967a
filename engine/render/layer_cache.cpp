#include "engine/render/layer_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list_builder.h"
#include "engine/render/sdl_drawer.h"

namespace engine {

namespace {

// The tolerance absorbs float rounding: 12.9996 counts as whole, 12.99 does not.
bool Whole(float value) {
  return std::abs(value - std::round(value)) < 1e-3f;
}
bool Near(float a, float b) {
  return std::abs(a - b) < 1e-3f;
}
bool Near(const Rect& a, const Rect& b) {
  return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.width, b.width) && Near(a.height, b.height);
}
bool SameMapping(const CanvasViewport& a, const CanvasViewport& b) {
  return a.scale == b.scale && a.offset == b.offset && a.outputSize == b.outputSize;
}

// The command moved so that the content's top is at 0.
DrawCommand Relative(DrawCommand command, float contentTop) {
  // A command at -280 under a content top of -300 is stored as 20, and still gives 20 once both
  // have scrolled up by 40. Only y is shifted, so a sideways move shows up as a difference and
  // leads to a repaint.
  command.rect.y -= contentTop;
  command.clip.y -= contentTop;
  command.node = nullptr;
  return command;
}

// Whether any of the command's pixels may fall in `view`.
bool ShowsIn(const DrawCommand& command, const Rect& view) {
  const Rect shown = command.rect.Intersection(command.clip).Intersection(view);
  return shown.width > 0.0f && shown.height > 0.0f;
}

}  // namespace

LayerCache::~LayerCache() {
  Reset();
}

// May be called repeatedly, as the pointer is cleared. It must run before the renderer is
// destroyed, because SDL frees a renderer's textures along with it.
void LayerCache::Reset() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  valid_ = false;
}

// Judges the placement alone; whether the content itself changed is for Draw to find out.
bool LayerCache::Holds(const DrawLayer& layer, const CanvasViewport& viewport, float contentTop,
                       Color background) {
  if (!valid_ || viewportNode_ != layer.viewport || !(view_ == layer.view) ||
      !SameMapping(viewport_, viewport) || !(background_ == background))
    return false;
  // Moved by whole output pixels, with the view still inside the band.
  if (!Whole((contentTop - renderedTop_) * viewport.scale)) return false;
  // A view 100 tall, painted when it stood at 200 within the content, has a band of 150..350. It
  // may scroll to 250, where it ends exactly at 350; beyond that the band is repainted.
  const float viewTop = layer.view.y - contentTop;
  if (viewTop < bandTop_ || viewTop + layer.view.height > bandTop_ + bandHeight_) return false;
  return true;
}

bool LayerCache::ViewDrawsLikeBand(const std::vector<DrawCommand>& commands, const DrawLayer& layer,
                                   float contentTop) const {
  // The view's pixels come only from what shows in it, so the frame's commands there (already
  // built, clipped to the view) must be the band's that show in it, in order, each cut to the
  // view. Looking at the view alone, the band's commands need no building every frame; a change
  // out of view is seen when it comes into view.
  const Rect view{layer.view.x, layer.view.y - contentTop, layer.view.width, layer.view.height};
  std::size_t next = 0;
  auto passOver = [&](std::size_t end) {
    for (; next < end; ++next)
      if (ShowsIn(held_[next], view)) return false;
    return true;
  };
  for (std::size_t i = layer.first; i < layer.end && i < commands.size(); ++i) {
    DrawCommand now = Relative(commands[i], contentTop);
    if (!now.clipped) return false;
    std::size_t match = next;
    while (match < held_.size() && !(Near(now.rect, held_[match].rect) &&
                                     Near(now.clip, held_[match].clip.Intersection(view))))
      ++match;
    if (match == held_.size() || !passOver(match)) return false;
    const DrawCommand& then = held_[match];
    now.rect = then.rect;
    now.clip = then.clip;
    if (!now.DrawsLike(then)) return false;
    next = match + 1;
  }
  return passOver(held_.size());
}

bool LayerCache::Draw(const DrawLayer& layer, const std::vector<DrawCommand>& commands,
                      Color background, Vec2 canvasSize, SdlDrawer& drawer,
                      DrawListBuilder& builder, PictureSizes* sizes) {
  SDL_Renderer* renderer = drawer.Renderer();
  if (!SDL_RenderTargetSupported(renderer) || !layer.content) return false;
  const CanvasViewport viewport = drawer.CurrentViewport();
  const Rect out = viewport.ToOutput(layer.view);
  if (!Whole(out.x) || !Whole(out.y) || !Whole(out.width) || !Whole(out.height)) return false;
  const float contentTop = layer.content->Rect().rect.y;
  const bool holds = Holds(layer, viewport, contentTop, background) &&
                     ViewDrawsLikeBand(commands, layer, contentTop);
  if (!holds && !Render(layer, background, canvasSize, drawer, builder, sizes, contentTop))
    return false;

  // The view's part of the band, copied pixel for pixel.
  const float bandOutputTop = (contentTop + bandTop_) * viewport.scale + viewport.offset.y;
  const SDL_Rect source{0, static_cast<int>(std::lround(out.y - bandOutputTop)),
                        static_cast<int>(std::lround(out.width)),
                        static_cast<int>(std::lround(out.height))};
  const SDL_Rect target{static_cast<int>(std::lround(out.x)), static_cast<int>(std::lround(out.y)),
                        source.w, source.h};
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_SetTextureColorMod(texture_, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture_, 255);
  SDL_RenderCopy(renderer, texture_, &source, &target);
  return true;
}

bool LayerCache::Render(const DrawLayer& layer, Color background, Vec2 canvasSize,
                        SdlDrawer& drawer, DrawListBuilder& builder, PictureSizes* sizes,
                        float contentTop) {
  SDL_Renderer* renderer = drawer.Renderer();
  const CanvasViewport viewport = drawer.CurrentViewport();
  const Rect out = viewport.ToOutput(layer.view);
  // A band twice the view's height with the view in its middle, kept within the content where
  // it can be (at the list's ends, scrolling away from the end lasts a whole view); its top on
  // a whole output pixel. A taller band is drawn less often but measured no faster (the check
  // per frame looks at the view alone), and costs a view's worth of pixels in memory. Smaller
  // where the renderer's textures cannot be that tall (a phone's GL may stop at 4096).
  float bandHeight = layer.view.height * 2.0f;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_height > 0)
    bandHeight = std::min(bandHeight,
                          std::floor(static_cast<float>(info.max_texture_height) / viewport.scale));
  float bandTop = layer.view.y - contentTop - (bandHeight - layer.view.height) * 0.5f;
  bandTop = std::min(bandTop, layer.content->Rect().rect.height - bandHeight);
  bandTop = std::max(bandTop, 0.0f);
  const float outputTop = (contentTop + bandTop) * viewport.scale + viewport.offset.y;
  bandTop += (std::round(outputTop) - outputTop) / viewport.scale;
  const int width = static_cast<int>(std::lround(out.width));
  const int height = static_cast<int>(std::ceil(bandHeight * viewport.scale));
  if (!texture_ || textureWidth_ != width || textureHeight_ != height) {
    Reset();
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 width, height);
    if (!texture_) return false;
    textureWidth_ = width;
    textureHeight_ = height;
  }
  const Rect band{layer.view.x, contentTop + bandTop, layer.view.width, bandHeight};
  builder.BuildLayer(layer, band, canvasSize, band_, sizes);

  // Canvas to texture: the output's mapping, moved by whole pixels so the band starts at 0.
  CanvasViewport inTexture = viewport;
  inTexture.offset = {
      viewport.offset.x - std::round(out.x),
      viewport.offset.y - std::round((contentTop + bandTop) * viewport.scale + viewport.offset.y)};
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, texture_) != 0) return false;
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  auto channel = [](float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
  };
  SDL_SetRenderDrawColor(renderer, channel(background.r), channel(background.g),
                         channel(background.b), 255);
  SDL_RenderClear(renderer);
  drawer.SetViewport(inTexture);
  drawer.DrawRange(band_, 0, band_.size());
  drawer.SetViewport(viewport);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderTarget(renderer, previous);

  held_.clear();
  for (const DrawCommand& command : band_) held_.push_back(Relative(command, contentTop));
  viewportNode_ = layer.viewport;
  background_ = background;
  view_ = layer.view;
  viewport_ = viewport;
  bandTop_ = bandTop;
  bandHeight_ = bandHeight;
  renderedTop_ = contentTop;
  valid_ = true;
  ++renders_;
  return true;
}

}  // namespace engine
