#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

struct ClipAsset;

// Decodes each catalogue clip the first time something asks for it and keeps it, so that every
// scene and source naming a clip shares one decoded copy, and a clip that fails is read once.
// Long clips are streamed rather than decoded (AudioClip::Open).
class ClipCache {
 public:
  // Null when the clip cannot be decoded; the reason is logged as an error the first time.
  std::shared_ptr<const AudioClip> Get(const ClipAsset& asset);
  std::size_t Size() const { return clips_.size(); }  // clips tried, including failures

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;  // by catalogue key
};

}  // namespace engine
