/*
 * Looks a clip up by its key and opens it on a miss, storing even a null result so that failures
 * are not retried.
 */
#include "engine/audio/clip_cache.h"

#include "engine/core/log.h"
#include "engine/io/asset_catalogue.h"

namespace engine {

std::shared_ptr<const AudioClip> ClipCache::Get(const ClipAsset& asset) {
  if (auto found = clips_.find(asset.key); found != clips_.end()) return found->second;
  ClipLoadResult loaded = AudioClip::Open(asset);
  if (!loaded) Log::Error(loaded.error);
  return clips_.emplace(asset.key, std::move(loaded.clip)).first->second;
}

}  // namespace engine
