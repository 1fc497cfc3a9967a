#pragma once

#include <string>
#include <vector>

#include "game/content/message.h"

namespace game {

// The ordered lines of one conversation. Positions count from 0 and are the targets of jumps
// and answers; labels in the files have already become these positions.
struct DialogueSO {
  std::string name;  // its file's name; a dialogue written inside a conversation has the
                     // conversation's name
  std::vector<Message> messages;
};

}  // namespace game
