#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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
      drawer_(std::make_unique<SdlDrawer>(renderer)),
      trackDamage_(drawer_->Software()) {
  SetOutputSize(surface->w, surface->h);
  engine_.AddSystem(*this);
}

RenderSystem::RenderSystem(Engine& engine, UiSystem& ui, SDL_Renderer* renderer, int outputWidth,
                           int outputHeight)
    : engine_(engine),
      ui_(ui),
      renderer_(renderer),
      drawer_(std::make_unique<SdlDrawer>(renderer)),
      cacheLayers_(true),
      trackDamage_(drawer_->Software()) {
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
  const bool sameOutput =
      drawnValid_ && drawnClear_ == clearColor && SameViewport(drawnViewport_, viewport_);
  lastFrameDrawn_ = redraw == Redraw::Always || !sameOutput ||
                    !DrawsSameFrame(list_, drawn_, &drawer_->Pictures());
  if (!lastFrameDrawn_) return false;
  if (trackDamage_) MeasureFootprints();
  lastFrameWhole_ = !(trackDamage_ && redraw == Redraw::IfChanged && sameOutput && FindDamage());
  if (!lastFrameWhole_) {
    DrawParts(damage_.Parts());
    ++framesDrawnInPart_;
  } else if (trackDamage_ && (!cacheLayers_ || list_.layers.empty())) {
    DrawWhole();
  } else if (cacheLayers_) {
    DrawWithLayers();
  } else {
    drawer_->Draw(list_, viewport_, clearColor);
  }
  // The software renderer queues its work; the surface holds the frame only once flushed.
  SDL_RenderFlush(renderer_);
  drawn_ = list_;
  drawnFootprints_.swap(footprints_);
  if (!trackDamage_) drawnFootprints_.clear();
  drawnViewport_ = viewport_;
  drawnClear_ = clearColor;
  drawnValid_ = true;
  ++framesDrawn_;
  return true;
}

void RenderSystem::MeasureFootprints() {
  drawer_->SetViewport(viewport_);
  footprints_.clear();
  footprints_.reserve(list_.commands.size());
  for (const DrawCommand& command : list_.commands)
    footprints_.push_back(drawer_->Measure(command));
}

bool RenderSystem::FindDamage() {
  if (drawnFootprints_.size() != drawn_.commands.size()) return false;
  FindChangedCommands(list_, drawn_, changes_);
  damage_.Clear();
  for (const std::size_t i : changes_.now) damage_.Add(footprints_[i].bounds);
  for (const std::size_t i : changes_.then) damage_.Add(drawnFootprints_[i].bounds);
  // What is cut by the damage's edge must be drawn whole where the cut would sample it
  // differently: the damage grows to hold it, which may reach others.
  for (int pass = 0;; ++pass) {
    bool grown = false;
    for (const SdlDrawer::Footprint& footprint : footprints_) {
      if (footprint.cutExactly || !damage_.Intersects(footprint.bounds) ||
          damage_.Holds(footprint.bounds))
        continue;
      damage_.Add(footprint.bounds);
      grown = true;
    }
    if (!grown) break;
    if (pass >= 8) return false;
  }
  // A cached layer's part in the damage is drawn directly, which gives the pixels of its band's
  // copy, but for a scaled picture cut by the view's edge (the band holds it whole): with one
  // of those in the damage the frame is drawn whole, through the cache.
  if (cacheLayers_)
    for (const DrawLayer& layer : list_.layers)
      for (std::size_t i = layer.first; i < layer.end && i < list_.commands.size(); ++i)
        if (!footprints_[i].cutExactly && !layer.view.Contains(list_.commands[i].rect) &&
            damage_.Intersects(footprints_[i].bounds))
          return false;
  // Half the output or more: a whole frame costs little more, and clears for less.
  const long long output = static_cast<long long>(viewport_.outputSize.x) *
                           static_cast<long long>(viewport_.outputSize.y);
  return damage_.Area() * 2 < output;
}

PixelRect RenderSystem::OutputRect() const {
  return {0, 0, static_cast<int>(viewport_.outputSize.x), static_cast<int>(viewport_.outputSize.y)};
}

void RenderSystem::FindCovers() {
  // Smaller covers hide too little to pay for the look.
  constexpr long long kLeastCover = 64 * 64;
  covers_.clear();
  for (std::size_t i = 0; i < list_.commands.size(); ++i) {
    Rect areas[2];
    const std::size_t count = OpaqueAreas(list_.commands[i], &drawer_->Pictures(), areas);
    PixelRect largest;
    for (std::size_t a = 0; a < count; ++a) {
      const Rect out = viewport_.ToOutput(areas[a]);
      // A plain fill over all of the output paints every pixel, however its edges round.
      const DrawCommand& command = list_.commands[i];
      const bool plain = command.kind == DrawKind::Solid ||
                         (!command.picture && command.imageType != ImageType::Filled);
      const PixelRect painted = plain && out.x <= 0.0f && out.y <= 0.0f &&
                                        out.Right() >= viewport_.outputSize.x &&
                                        out.Bottom() >= viewport_.outputSize.y
                                    ? OutputRect()
                                    : SurelyPainted(out);
      if (painted.Area() > largest.Area()) largest = painted;
    }
    if (largest.Area() >= kLeastCover) covers_.push_back({i, largest});
  }
}

void RenderSystem::DrawVisible(std::size_t index, const PixelRect& area) {
  for (const Cover& cover : covers_) {
    if (cover.index >= drawEnd_) break;
    if (cover.index <= index || !cover.rect.Intersects(area)) continue;
    if (cover.rect.Contains(area)) return;  // painted over
    // Drawn around the cover, where cutting it changes nothing.
    if (!footprints_[index].cutExactly) break;
    PixelRect bands[4];
    const std::size_t count = Around(area, cover.rect, bands);
    for (std::size_t b = 0; b < count; ++b) DrawVisible(index, bands[b]);
    return;
  }
  drawer_->LimitTo(area);
  drawer_->DrawOne(list_.commands[index]);
}

void RenderSystem::DrawParts(const std::vector<PixelRect>& parts, std::size_t from,
                             std::size_t to) {
  FindCovers();
  drawEnd_ = std::min(to, list_.commands.size());
  drawer_->BeginUncleared(viewport_);
  for (const PixelRect& part : parts) {
    // An opaque background over the whole part is its clear.
    const bool background =
        !covers_.empty() && covers_.front().index == 0 && covers_.front().rect.Contains(part);
    if (from == 0 && !background) drawer_->FillOutput(part, clearColor);
    for (std::size_t i = from; i < drawEnd_; ++i) {
      const PixelRect area = footprints_[i].bounds.Intersect(part);
      if (!area.Empty()) DrawVisible(i, area);
    }
  }
  drawer_->LimitTo(std::nullopt);
  drawer_->End();
}

std::size_t RenderSystem::StillCommands() const {
  if (!drawnValid_ || drawnClear_ != clearColor || !SameViewport(drawnViewport_, viewport_))
    return 0;
  const std::size_t common = std::min(list_.commands.size(), drawn_.commands.size());
  std::size_t still = 0;
  while (still < common &&
         UnderlayCache::ShowsLike(list_, still, drawn_.commands[still], &drawer_->Pictures()))
    ++still;
  return still;
}

void RenderSystem::DrawWhole() {
  // The whole output as one part: what opaque commands hide is not drawn.
  wholeOutput_.assign(1, OutputRect());
  std::size_t held = underlay_.Holds(list_, viewport_, clearColor, &drawer_->Pictures());
  const std::size_t still = StillCommands();
  // One command is a fill at most, which costs what the copy does. The bottom is kept once
  // it stayed the same under two changed frames running: an animation over a still screen.
  constexpr std::size_t kLeastUnderlay = 2;
  if (held == 0) {
    underlay_.Reset();
    if (still >= kLeastUnderlay && still == lastStill_ && still < list_.commands.size()) {
      const PixelRect output = OutputRect();
      if (underlay_.Begin(renderer_, output.width, output.height)) {
        DrawParts(wholeOutput_, 0, still);
        underlay_.Finish(renderer_, list_, still, viewport_, clearColor);
        held = still;
      }
    }
  }
  lastStill_ = still;
  if (held == 0) {
    DrawParts(wholeOutput_);
    return;
  }
  underlay_.Copy(renderer_);
  DrawParts(wholeOutput_, held);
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
  if (!layers_.Draw(layer, list_.commands, background, ui_.CanvasSize(), *drawer_, builder_,
                    &drawer_->Pictures()))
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
    if (layers_.Draw(layer, list_.commands, background, ui_.CanvasSize(), *drawer_, builder_,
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
