#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/occlusion.h"
#include "engine/render/screenshot.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_system.h"

namespace engine {

std::unique_ptr<RenderSystem> RenderSystem::CreateOffscreen(Engine& engine, UiSystem& ui, int width,
                                                            int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error(std::string("Offscreen frame cannot be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(std::string("Software renderer cannot be made: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<RenderSystem>(new RenderSystem(engine, ui, surface, renderer));
}

RenderSystem::RenderSystem(Engine& engine, UiSystem& ui, SDL_Surface* surface,
                           SDL_Renderer* renderer)
    : engine_(engine),
      ui_(ui),
      surface_(surface),
      renderer_(renderer),
      ownsRenderer_(true),
      drawer_(std::make_unique<SdlDrawer>(renderer)) {
  SetOutputSize(surface->w, surface->h);
  engine_.AddSystem(*this);
}

RenderSystem::RenderSystem(Engine& engine, UiSystem& ui, SDL_Renderer* renderer, int outputWidth,
                           int outputHeight)
    : engine_(engine),
      ui_(ui),
      renderer_(renderer),
      drawer_(std::make_unique<SdlDrawer>(renderer)),
      cacheLayers_(true) {
  SetOutputSize(outputWidth, outputHeight);
  engine_.AddSystem(*this);
}

RenderSystem::~RenderSystem() {
  engine_.RemoveSystem(*this);
  FontLibrary::Shared().SetOutputScale(1.0f);
  layers_.Reset();
  drawer_.reset();  // its textures belong to the renderer
  if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void RenderSystem::SetOutputSize(int width, int height) {
  viewport_ = CanvasViewport::Fit(ui_.CanvasSize(),
                                  {static_cast<float>(width), static_cast<float>(height)});
  // Labels are set for the faces this output draws them with.
  FontLibrary::Shared().SetOutputScale(viewport_.scale);
}

namespace {
bool SameViewport(const CanvasViewport& a, const CanvasViewport& b) {
  return a.canvasSize == b.canvasSize && a.outputSize == b.outputSize && a.scale == b.scale &&
         a.offset == b.offset;
}
}  // namespace

bool RenderSystem::DrawFrame(Redraw redraw) {
  builder_.Build(engine_, ui_.CanvasSize(), list_, &drawer_->Pictures());
  lastFrameDrawn_ = redraw == Redraw::Always || !drawnValid_ || !(drawnClear_ == clearColor) ||
                    !SameViewport(drawnViewport_, viewport_) ||
                    !DrawsSameFrame(list_, drawn_, &drawer_->Pictures());
  if (!lastFrameDrawn_) return false;
  if (cacheLayers_) {
    DrawWithLayers();
  } else {
    drawer_->Draw(list_, viewport_, clearColor);
  }
  // The software renderer queues its work; the surface holds the frame only once flushed.
  SDL_RenderFlush(renderer_);
  drawn_ = list_;
  drawnViewport_ = viewport_;
  drawnClear_ = clearColor;
  drawnValid_ = true;
  ++framesDrawn_;
  return true;
}

bool RenderSystem::DrawOverWholeLayer() {
  if (list_.layers.empty()) return false;
  const DrawLayer& layer = list_.layers.front();
  const Rect out = viewport_.ToOutput(layer.view);
  if (out.x > 0.0f || out.y > 0.0f || out.Right() < viewport_.outputSize.x ||
      out.Bottom() < viewport_.outputSize.y)
    return false;
  drawer_->BeginUncleared(viewport_);
  const Color background = list_.commands[layer.background].color;
  if (!layers_.Draw(layer, background, ui_.CanvasSize(), *drawer_, builder_, &drawer_->Pictures()))
    return false;
  drawer_->DrawRange(list_.commands, layer.end, list_.commands.size());
  drawer_->End();
  ++framesOverWholeLayer_;
  return true;
}

void RenderSystem::DrawWithLayers() {
  // Scrolling a list that fills the window, the clear would be a full-window fill that the
  // band's opaque copy then covers entirely.
  if (DrawOverWholeLayer()) return;
  std::size_t next = drawer_->Begin(list_, viewport_, clearColor);
  bool cached = false;
  for (const DrawLayer& layer : list_.layers) {
    // The first layer that is not inside another goes through the cache.
    // (Its background may have been the clear already.)
    if (cached || layer.first < next) continue;
    drawer_->DrawRange(list_.commands, next, std::max(next, layer.background));
    const Color background = list_.commands[layer.background].color;
    if (layers_.Draw(layer, background, ui_.CanvasSize(), *drawer_, builder_,
                     &drawer_->Pictures())) {
      next = layer.end;
      cached = true;
    } else {
      next = std::max(next, layer.background);
    }
  }
  drawer_->DrawRange(list_.commands, next, list_.commands.size());
  drawer_->End();
}

bool RenderSystem::Screenshot(const std::filesystem::path& file) {
  if (surface_) return SaveSurfacePng(surface_, file);
  // After a present the window's back buffer holds nothing certain.
  DrawFrame(Redraw::Always);
  return SaveRendererPng(renderer_, file);
}

}  // namespace engine
