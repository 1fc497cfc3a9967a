#pragma once

#include <memory>

#include "engine/render/picture_cache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// A picture cache on a renderer of its own that draws nothing (a software renderer on a single
// pixel): what a check of a frame needs of pictures (their sizes, which parts are opaque)
// without making the engine draw every frame, as a render system would.
class OffscreenPictures {
 public:
  OffscreenPictures();
  ~OffscreenPictures();
  OffscreenPictures(const OffscreenPictures&) = delete;
  OffscreenPictures& operator=(const OffscreenPictures&) = delete;

  // Null when SDL could not make the renderer (the error is logged).
  PictureCache* Pictures() { return pictures_.get(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<PictureCache> pictures_;
};

}  // namespace engine
