#pragma once

#include <string>
#include <vector>

namespace game {

// Which conversations the player has completed; kept by the inbox, written to
// "messageData.json".
struct MessageCompletionData {
  // Names of completed conversation records, in the order of completion, each at most once.
  std::vector<std::string> completedMessages;
  // Nothing adds to or reads this list; it is kept so that it is written back as it was read.
  std::vector<std::string> pendingMessages;

  bool operator==(const MessageCompletionData&) const = default;
};

}  // namespace game
