#pragma once

#include <string>
#include <vector>

#include "engine/io/asset_catalogue.h"

namespace game {

// The pictures of one moderation game. criteria[i] true: thumbs up is the right judgement of
// images[i]; false: thumbs down is. Content keeps the two lists the same length.
struct ImageSetSO {
  std::string name;
  std::vector<const engine::PictureAsset*> images;
  std::vector<bool> criteria;
};

}  // namespace game
