/*
 * Keeps the first commands of a draw list as one texture, so that later frames can copy it while
 * those commands still look the same. Holds says how many commands the texture stands for; on 0 it
 * is made anew by Begin, drawing, then Finish, and Copy paints it. held_, viewport_ and clear_
 * describe what the texture shows.
 */
#include "engine/render/underlay_cache.h"

#include <SDL.h>

#include "engine/render/occlusion.h"

namespace engine {

UnderlayCache::~UnderlayCache() {
  Reset();
}

// Clearing held_ with the texture makes Holds answer 0 until the next Finish.
void UnderlayCache::Reset() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  held_.clear();
}

// A changed command still counts as alike when both its old and new forms are hidden by what
// follows in the new list.
bool UnderlayCache::ShowsLike(const DrawList& list, std::size_t index, const DrawCommand& then,
                              PictureCache* pictures) {
  const DrawCommand& now = list.commands[index];
  return now.DrawsLike(then) ||
         (HiddenAfter(list, index, now, pictures) && HiddenAfter(list, index, then, pictures));
}

std::size_t UnderlayCache::Holds(const DrawList& list, const CanvasViewport& viewport, Color clear,
                                 PictureCache* pictures) const {
  // The list must be longer than what is held: with 12 held, a list of 12 gives 0 and one of 13
  // can give 12.
  if (held_.empty() || list.commands.size() <= held_.size() || !(clear_ == clear) ||
      !(viewport_.scale == viewport.scale) || !(viewport_.offset == viewport.offset) ||
      !(viewport_.outputSize == viewport.outputSize) ||
      !(viewport_.canvasSize == viewport.canvasSize))
    return 0;
  for (std::size_t i = 0; i < held_.size(); ++i)
    if (!ShowsLike(list, i, held_[i], pictures)) return 0;
  return held_.size();
}

bool UnderlayCache::Begin(SDL_Renderer* renderer, int width, int height) {
  if (!SDL_RenderTargetSupported(renderer)) return false;
  if (!texture_ || width_ != width || height_ != height) {
    Reset();
    // The output's own format (a window's surface; an offscreen frame is ARGB), so blends
    // into the texture round as they do on the output.
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 format =
        window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    if (format != SDL_PIXELFORMAT_UNKNOWN)
      texture_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    // Also the fallback when the window's own format cannot be made into a target.
    if (!texture_)
      texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width, height);
    if (!texture_) return false;
    width_ = width;
    height_ = height;
  }
  // Finish puts this target back, so a successful Begin must be followed by it.
  previous_ = SDL_GetRenderTarget(renderer);
  return SDL_SetRenderTarget(renderer, texture_) == 0;
}

void UnderlayCache::Finish(SDL_Renderer* renderer, const DrawList& list, std::size_t count,
                           const CanvasViewport& viewport, Color clear) {
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderTarget(renderer, previous_);
  held_.assign(list.commands.begin(), list.commands.begin() + static_cast<std::ptrdiff_t>(count));
  viewport_ = viewport;
  clear_ = clear;
  ++renders_;
}

void UnderlayCache::Copy(SDL_Renderer* renderer) {
  SDL_RenderSetClipRect(renderer, nullptr);
  // Replaces the output's pixels, alpha included, rather than blending with the last frame.
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_SetTextureColorMod(texture_, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture_, 255);
  SDL_RenderCopy(renderer, texture_, nullptr, nullptr);
}

}  // namespace engine
