#pragma once

#include <string>

#include "engine/io/asset_catalogue.h"

namespace game {

// A character who writes to the player or calls.
struct CharacterSO {
  std::string name;  // the record's name: its file's name
  std::string characterName;
  const engine::PictureAsset* profilePicture = nullptr;
};

}  // namespace game
