#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sdl_drawer.h"
#include "engine/ui/canvas_viewport.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class UiSystem;

// Draws the interface trees every frame, in the engine's drawing phase: builds the draw list
// and draws it with SDL's renderer, the canvas scaled to fit the output and centred.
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

  // Builds and draws a frame now (the frame's drawing phase does this by itself).
  void DrawFrame();
  void OnDraw(Engine&) override { DrawFrame(); }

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

  Engine& engine_;
  UiSystem& ui_;
  SDL_Surface* surface_ = nullptr;  // owned when offscreen
  SDL_Renderer* renderer_ = nullptr;
  bool ownsRenderer_ = false;
  std::unique_ptr<SdlDrawer> drawer_;
  DrawListBuilder builder_;
  DrawList list_;
  CanvasViewport viewport_;
};

}  // namespace engine
