#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/message_so.h"
#include "game/save/conversation_history.h"

namespace game {

// One row of the messages screen's "Earlier" section: the writer's picture and name, the last
// words of the finished conversation, the day it was opened, and a button that opens it again,
// read-only, in the chat. Which screen a tap leads to is the scene's business (the button's
// bound calls), as for an inbox entry.
class FinishedEntry final : public engine::Component {
 public:
  // Set in the template.
  engine::Ref<engine::Image> characterImage;
  engine::Ref<engine::Text> characterNameText;
  engine::Ref<engine::Button> openButton;
  engine::Ref<engine::Text> previewText;  // optional
  engine::Ref<engine::Text> dayText;      // optional: the conversation's day-and-time marker
  std::string conversationName;           // what a tap opens

  void Show(const MessageSO& conversation, const FinishedConversation& run);

  // The last thing said, on one line: "You: " and the answer when the player spoke last.
  static std::string LastWords(const FinishedConversation& run);

 protected:
  void OnStart() override;

 private:
  void Open();
};

}  // namespace game
