#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/io/asset_catalogue.h"
#include "game/content/message.h"

// A conversation's lines as designers write them, for tests that write a story in code.

namespace game::test {

inline Message Line(std::string text) {
  Message line;
  line.messageText = std::move(text);
  return line;
}
// A text line after which the dialogue goes on at `nextIndex`.
inline Message JumpLine(std::string text, std::int32_t nextIndex) {
  Message line = Line(std::move(text));
  line.jumpToIndex = true;
  line.nextIndex = nextIndex;
  return line;
}
inline Message PictureLine(const engine::PictureAsset* picture, bool saveToGallery) {
  Message line;
  line.messageType = MessageType::Image;
  line.messageImage = picture;
  line.saveToGallery = saveToGallery;
  return line;
}
inline Message VoiceLine(const engine::ClipAsset* clip = nullptr) {
  Message line;
  line.messageType = MessageType::Audio;
  line.messageAudioClip = clip;
  return line;
}
inline Message ChoiceLine(std::string answerA, std::int32_t nextIndexA, std::string answerB = {},
                          std::int32_t nextIndexB = 0) {
  Message line;
  line.messageType = MessageType::Choice;
  line.choice.answerA = std::move(answerA);
  line.choice.nextIndexA = nextIndexA;
  line.choice.answerB = std::move(answerB);
  line.choice.nextIndexB = nextIndexB;
  return line;
}

}  // namespace game::test
