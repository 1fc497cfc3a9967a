/*
 * Fills one list entry from a conversation record and, when its button is pressed, passes that
 * record to the chat and destroys the entry's own object. InitializeMessage has to store the
 * record first: a press without one leaves the chat alone but still removes the entry.
 */
#include "game/messaging/message_handler.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/date_time.h"
#include "game/messaging/chat.h"
#include "game/messaging/conversation_preview.h"
#include "game/services/status/clock_display.h"

namespace game {

void MessageHandler::OnStart() {
  if (chatButton) chatButton->onClick.AddListener(this, &MessageHandler::OpenChat);
}

void MessageHandler::InitializeMessage(std::shared_ptr<const MessageSO> messageSO) {
  messageData = std::move(messageSO);
  // The record is stored before this check, so an entry whose conversation has no character can
  // still be opened; its labels and picture just keep what the template gave them.
  if (!messageData || messageData->characterSO == nullptr) {
    engine::Log::Error("MessageSO or CharacterSO is null.");
    return;
  }
  if (characterNameText) characterNameText->text = messageData->characterSO->characterName;
  if (characterImage) characterImage->picture = messageData->characterSO->profilePicture;
  if (previewText) previewText->text = ConversationPreview(*messageData);
  if (arrivalText && HasEngine())
    if (const std::optional<engine::DateTime> now = ClockDisplay::PhoneNow(GetEngine()))
      arrivalText->text = engine::FormatDateTime(*now, ClockDisplay::kTimePattern);
}

void MessageHandler::OpenChat() {
  if (Chat* chat = Chat::Instance(GetEngine()); chat != nullptr && messageData) {
    // A conversation without a character still opens: its lines show no name or picture.
    const CharacterSO* character = messageData->characterSO;
    chat->currentMessageSO = messageData;
    chat->SetProfileInformation(character ? character->profilePicture : nullptr,
                                character ? character->characterName : std::string());
    // Shares the conversation's ownership: the dialogue lives inside the content it came with.
    chat->currentDialogue = messageData->dialogueSO ? std::shared_ptr<const DialogueSO>(
                                                          messageData, messageData->dialogueSO)
                                                    : nullptr;
    // Comes after the record, profile and dialogue are set, so the restart finds the new
    // conversation and not the previous one.
    chat->ResetDialogue();
  }
  // Runs even when there is no chat to hand the conversation to.
  GetEngine().Destroy(Node());
}

}  // namespace game
