#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/message_so.h"

namespace game {

// One entry of the inbox list: the writing character's name and picture, a preview of the
// conversation's first line, the time it arrived by the phone's clock, and a button that
// hands the conversation to the chat (which starts it from its first line) and removes the
// entry. The inbox names the entry's object after the conversation and binds it right after
// making it. Which screen a tap leads to is the scene's business: the button's bound calls.
class MessageHandler final : public engine::Component {
 public:
  // Set in the template.
  engine::Ref<engine::Image> characterImage;
  engine::Ref<engine::Text> characterNameText;
  engine::Ref<engine::Button> chatButton;  // optional: an entry without one never opens
  engine::Ref<engine::Text> previewText;   // optional: the first line (ConversationPreview)
  engine::Ref<engine::Text> arrivalText;   // optional: "11:42", when the inbox listed it
  // The conversation this entry stands for; the inbox reads it to know what is shown.
  std::shared_ptr<const MessageSO> messageData;

  // Binds the entry to a conversation and shows its character, its first line and the time.
  void InitializeMessage(std::shared_ptr<const MessageSO> messageSO);

 protected:
  void OnStart() override;

 private:
  void OpenChat();
};

}  // namespace game
