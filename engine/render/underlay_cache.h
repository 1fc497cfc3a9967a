#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas_viewport.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The unchanging bottom of a frame kept drawn in a texture of the output's size: while only
// the commands above it change frame after frame (a shade and a card fading in over a still
// screen), each frame copies the texture (one opaque copy) instead of drawing those commands
// again. The copy gives exactly the pixels drawing them gives: the texture has the output's
// pixel format and mapping and is cleared as the output is.
class PictureCache;

class UnderlayCache {
 public:
  UnderlayCache() = default;
  ~UnderlayCache();
  UnderlayCache(const UnderlayCache&) = delete;
  UnderlayCache& operator=(const UnderlayCache&) = delete;

  // How many of `list`'s first commands the texture holds, drawn with `viewport` over `clear`
  // (0 when it holds none of them, or the list has nothing above them). A command drawn
  // otherwise that a later one of `list` hides, then and now, shows the same.
  std::size_t Holds(const DrawList& list, const CanvasViewport& viewport, Color clear,
                    PictureCache* pictures) const;
  // Whether `now` at `index` of `list` gives the pixels `then` gave there.
  static bool ShowsLike(const DrawList& list, std::size_t index, const DrawCommand& then,
                        PictureCache* pictures);
  // Makes the texture the renderer's target, to draw the first `count` commands of `list`
  // into it; false when the renderer cannot. Finish records what was drawn and restores the
  // output as the target.
  bool Begin(SDL_Renderer* renderer, int width, int height);
  void Finish(SDL_Renderer* renderer, const DrawList& list, std::size_t count,
              const CanvasViewport& viewport, Color clear);
  // Copies the whole texture onto the output, replacing what was there.
  void Copy(SDL_Renderer* renderer);
  // Drops the texture (the renderer lost its targets, or the screen moved on).
  void Reset();
  bool Empty() const { return held_.empty(); }
  std::size_t Renders() const { return renders_; }

 private:
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* previous_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<DrawCommand> held_;
  CanvasViewport viewport_;
  Color clear_;
  std::size_t renders_ = 0;
};

}  // namespace engine
