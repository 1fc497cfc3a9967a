#include "engine/render/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"

namespace engine {

PictureCache::~PictureCache() {
  for (auto& [picture, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

const PictureCache::Entry& PictureCache::Load(const PictureAsset& picture) {
  const auto it = entries_.find(&picture);
  if (it != entries_.end()) return it->second;
  Entry entry;
  SDL_Surface* surface = IMG_Load(picture.file.c_str());
  if (!surface) {
    Log::Error("Picture " + picture.key + " cannot be decoded: " + IMG_GetError());
  } else {
    entry.size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!entry.texture) {
      Log::Error("Picture " + picture.key + " cannot be made a texture: " + SDL_GetError());
    } else {
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
  }
  return entries_.emplace(&picture, entry).first->second;
}

SDL_Texture* PictureCache::Texture(const PictureAsset& picture) { return Load(picture).texture; }

std::optional<Vec2> PictureCache::SizeOf(const PictureAsset& picture) {
  const Entry& entry = Load(picture);
  if (!entry.texture) return std::nullopt;
  return entry.size;
}

}  // namespace engine
