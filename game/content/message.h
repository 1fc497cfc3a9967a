#pragma once

#include <cstdint>
#include <string>

#include "engine/io/asset_catalogue.h"
#include "game/content/message_type.h"
#include "game/content/player_choice.h"

namespace game {

// One line of a dialogue, held by value inside its DialogueSO. Which fields a line uses
// depends on its type; jumpToIndex and nextIndex apply after every type but Choice, where the
// picked answer's index applies instead.
struct Message {
  MessageType messageType = MessageType::Text;
  std::string messageText;
  const engine::PictureAsset* messageImage = nullptr;
  const engine::ClipAsset* messageAudioClip = nullptr;
  bool saveToGallery = false;
  PlayerChoice choice;
  bool jumpToIndex = false;
  std::int32_t nextIndex = 0;
};

}  // namespace game
