#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/asset_catalogue.h"
#include "game/content/message_type.h"
#include "game/content/player_choice.h"
#include "game/content/transcript.h"

namespace game {

// The longest text a message, or an answer (whose whole text becomes the player's bubble),
// holds, in characters (code points): drawing a bubble takes memory in proportion to its text,
// and this is more than a phone screen shows at once several times over. A longer text is cut
// there when it is read, and the cut is reported with its line.
inline constexpr std::size_t kMaxMessageTextLength = 2000;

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
  // The line's label in its file, empty without one: an answer that leads here is remembered
  // under "<conversation>.<label>" when a conversation's answerRequirements asks for it.
  std::string label;
  // What an Audio line says, shown under its waveform for players with the sound off.
  Transcript transcript;
};

}  // namespace game
