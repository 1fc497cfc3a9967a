#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/frame_damage.h"
#include "engine/render/layer_cache.h"
#include "engine/render/sdl_drawer.h"
#include "engine/render/underlay_cache.h"
#include "engine/ui/canvas_viewport.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class UiSystem;

// Draws the interface trees, in the engine's drawing phase: builds the draw list every frame
// and draws it with SDL's renderer, the canvas scaled to fit the output and centred, when it
// would give another picture than the frame last drawn. A still screen costs the list, not a
// frame: the window presents only frames that were drawn.
//
// Two ways to make one: offscreen (headless runs, tests, benchmarks, screenshots without a
// display) draws with SDL's software renderer into a surface of its own; windowed draws with
// the window's renderer, and the window tells it the output size and presents.
//
// Constructing it adds it to the engine's systems; destroying it removes it. The UI system
// must outlive it.
class RenderSystem : public EngineSystem {
 public:
  static std::unique_ptr<RenderSystem> CreateOffscreen(Engine& engine, UiSystem& ui, int width,
                                                       int height);
  RenderSystem(Engine& engine, UiSystem& ui, SDL_Renderer* renderer, int outputWidth,
               int outputHeight);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  Color clearColor = Color::Black();

  void SetOutputSize(int width, int height);
  const CanvasViewport& Viewport() const { return viewport_; }

  enum class Redraw { IfChanged, Always };
  // Builds the draw list now and draws it, unless (IfChanged) it would draw the same frame as
  // the one drawn last with the same output and clear colour. The frame's drawing phase does
  // this by itself. Returns whether it drew.
  bool DrawFrame(Redraw redraw = Redraw::IfChanged);
  void OnDraw(Engine&) override { DrawFrame(); }
  // Whether the last DrawFrame drew (a frame to present), and how many frames it drew so far.
  bool LastFrameDrawn() const { return lastFrameDrawn_; }
  // Frames drawn without a clear, over a cached layer that covers the output.
  std::uint64_t FramesOverWholeLayer() const { return framesOverWholeLayer_; }
  std::uint64_t FramesDrawn() const { return framesDrawn_; }
  // Whether a long scroll view's content is kept drawn in a texture (LayerCache), so that a
  // scroll frame costs about one copy of the view. On for windows; off by default offscreen,
  // where frames are drawn only for screenshots.
  void SetLayerCaching(bool on) { cacheLayers_ = on; }
  const LayerCache& Layers() const { return layers_; }
  // With damage tracking, a frame drawn whole whose first commands have not changed for two
  // changed frames running keeps them drawn in a texture (UnderlayCache) and copies it.
  const UnderlayCache& Underlay() const { return underlay_; }
  // Whether a changed frame redraws only the part of the output that changed, over the last
  // frame's pixels (FrameDamage). On with SDL's software renderer, whose output keeps its
  // pixels from frame to frame; a GL back buffer holds nothing certain after a present, so
  // there every frame is drawn whole. A frame is drawn whole anyway when it is the first,
  // after Invalidate, when the output, its mapping or the clear colour changed, when asked to
  // (Redraw::Always), and when the change covers half the output or reaches a cached layer.
  void SetDamageTracking(bool on) { trackDamage_ = on; }
  // The parts of the output the last frame drew (to present only those), or null when it was
  // drawn whole. Valid until the next frame.
  const std::vector<PixelRect>* LastFrameParts() const {
    return lastFrameWhole_ ? nullptr : &damage_.Parts();
  }
  std::uint64_t FramesDrawnInPart() const { return framesDrawnInPart_; }

  // The next frame is drawn whatever it shows: what is on the output is no longer what was
  // drawn (the window was exposed, or the renderer lost its targets).
  void Invalidate() {
    drawnValid_ = false;
    layers_.Reset();
    underlay_.Reset();
  }

  // What the last frame drew.
  const DrawList& LastDrawList() const { return list_; }
  // Writes the frame as a PNG file: offscreen, the frame last drawn; windowed, a frame drawn
  // now from the current tree, read back before anything is presented.
  bool Screenshot(const std::filesystem::path& file);

  // The offscreen frame (null when windowed).
  SDL_Surface* FrameSurface() const { return surface_; }
  SdlDrawer& Drawer() { return *drawer_; }

 private:
  RenderSystem(Engine& engine, UiSystem& ui, SDL_Surface* surface, SDL_Renderer* renderer);
  void DrawWithLayers();
  // Damage tracking: where each command of the new list draws, what changed since the frame
  // drawn last (false when that is not to be drawn in part), and the changed parts drawn.
  void MeasureFootprints();
  bool FindDamage();
  // Draws `parts` of the output (clear, then each of commands [from, to) that reaches them),
  // leaving out what a later command of them paints over opaquely. From the first command
  // the parts are cleared first; past it they hold what is under the commands already.
  void DrawParts(const std::vector<PixelRect>& parts, std::size_t from = 0,
                 std::size_t to = static_cast<std::size_t>(-1));
  // A whole frame: over the underlay texture when it holds the frame's bottom.
  void DrawWhole();
  std::size_t StillCommands() const;
  void FindCovers();
  PixelRect OutputRect() const;
  void DrawVisible(std::size_t index, const PixelRect& area);
  // A frame whose first layer's view covers the whole output: its band copy paints every
  // pixel opaquely, so the clear and whatever lies under the view are not drawn at all. False,
  // having drawn nothing, when that is not the case or the layer cannot be cached.
  bool DrawOverWholeLayer();

  Engine& engine_;
  UiSystem& ui_;
  SDL_Surface* surface_ = nullptr;  // owned when offscreen
  SDL_Renderer* renderer_ = nullptr;
  bool ownsRenderer_ = false;
  std::unique_ptr<SdlDrawer> drawer_;
  DrawListBuilder builder_;
  DrawList list_;
  CanvasViewport viewport_;
  // What the output shows: the list last drawn, and how.
  DrawList drawn_;
  CanvasViewport drawnViewport_;
  Color drawnClear_;
  bool drawnValid_ = false;
  bool cacheLayers_ = false;
  LayerCache layers_;
  bool lastFrameDrawn_ = false;
  std::uint64_t framesDrawn_ = 0;
  std::uint64_t framesOverWholeLayer_ = 0;
  bool trackDamage_ = false;
  std::vector<SdlDrawer::Footprint> footprints_;       // of list_
  std::vector<SdlDrawer::Footprint> drawnFootprints_;  // of drawn_, when tracking
  CommandChanges changes_;
  FrameDamage damage_;
  // Commands that paint a large rectangle of output pixels opaquely, in drawing order.
  struct Cover {
    std::size_t index;
    PixelRect rect;
  };
  std::vector<Cover> covers_;
  std::vector<PixelRect> wholeOutput_;
  std::size_t drawEnd_ = 0;  // DrawParts' `to`
  UnderlayCache underlay_;
  std::size_t lastStill_ = 0;  // StillCommands() of the last frame drawn whole
  bool lastFrameWhole_ = true;
  std::uint64_t framesDrawnInPart_ = 0;
};

}  // namespace engine
