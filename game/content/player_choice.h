#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct MessageSO;

// The chat's answer buttons show an answer up to this many UTF-16 units; a longer one is cut
// and "..." added (engine::utf8::ShortenedToUtf16), and its whole text becomes the player's
// bubble.
inline constexpr std::size_t kAnswerLabelLength = 35;

// The two answers of a Choice line, held by value inside its line.
struct PlayerChoice {
  std::string answerA;
  std::vector<const MessageSO*> nextMessagesA;  // authoring only: nothing in the game reads it
  std::string answerB;
  std::vector<const MessageSO*> nextMessagesB;  // as nextMessagesA
  std::int32_t nextIndexA = 0;
  std::int32_t nextIndexB = 0;
};

}  // namespace game
