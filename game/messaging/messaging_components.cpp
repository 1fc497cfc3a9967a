/*
 * Ties the names used in scene and template files to members of the messaging components. Each
 * chain covers one type: its fields are what data can fill, its methods what data can call by
 * name. The strings are the contract with those files, so renaming a C++ member only means
 * changing the pointer here, while changing a string cuts off data that still uses the old one.
 */
#include "game/messaging/messaging_components.h"

#include "engine/data/component_registry.h"
#include "game/messaging/chat.h"
#include "game/messaging/finished_conversations.h"
#include "game/messaging/finished_entry.h"
#include "game/messaging/inbox.h"
#include "game/messaging/message_handler.h"
#include "game/messaging/phone_call.h"

namespace game {

void RegisterMessagingComponents(engine::ComponentRegistry& registry) {
  // The queued call and the completions have no entry, since the code sets them while running. The
  // four methods bound here take no arguments; MarkMessageAsCompleted and RememberAnswer, which
  // need names from their caller, are reached from code only.
  registry.Register<Inbox>("Inbox")
      .Field("endOfContentObject", &Inbox::endOfContentObject)
      .Field("completedAllMessagesObject", &Inbox::completedAllMessagesObject)
      .Field("messageTemplate", &Inbox::messageTemplate)
      .Field("inboxParent", &Inbox::inboxParent)
      .Field("messages", &Inbox::messages)
      .Method("PopulateInbox", &Inbox::PopulateInbox)
      .Method("UpdateMessageAvailability", &Inbox::UpdateMessageAvailability)
      .Method("TriggerPhoneCall", &Inbox::TriggerPhoneCall)
      .Method("ResetAndPopulateInbox", &Inbox::ResetAndPopulateInbox);

  registry.Register<FinishedConversations>("FinishedConversations")
      .Field("section", &FinishedConversations::section)
      .Field("rows", &FinishedConversations::rows)
      .Field("rowTemplate", &FinishedConversations::rowTemplate)
      .Field("endCard", &FinishedConversations::endCard)
      .Field("endCardButton", &FinishedConversations::endCardButton)
      .Method("ShowRows", &FinishedConversations::ShowRows)
      .Method("PutEndCardAway", &FinishedConversations::PutEndCardAway);

  // Fields only: data can fill an entry's widgets but can call nothing on it by name.
  registry.Register<FinishedEntry>("FinishedEntry")
      .Field("characterImage", &FinishedEntry::characterImage)
      .Field("characterNameText", &FinishedEntry::characterNameText)
      .Field("openButton", &FinishedEntry::openButton)
      .Field("previewText", &FinishedEntry::previewText)
      .Field("dayText", &FinishedEntry::dayText);

  // messageData is not open to data, because the inbox supplies the record through
  // InitializeMessage after making the entry. OpenChat needs no name either: OnStart attaches it
  // to chatButton in code.
  registry.Register<MessageHandler>("MessageHandler")
      .Field("characterImage", &MessageHandler::characterImage)
      .Field("characterNameText", &MessageHandler::characterNameText)
      .Field("chatButton", &MessageHandler::chatButton)
      .Field("previewText", &MessageHandler::previewText)
      .Field("arrivalText", &MessageHandler::arrivalText);

  // currentMessageSO and currentDialogue have no entry; MessageHandler::OpenChat assigns them
  // before it calls ResetDialogue. A string may recur across types, as messageTemplate does here
  // and for Inbox, because each chain belongs to its own type.
  registry.Register<Chat>("Chat")
      .Field("nameText", &Chat::nameText)
      .Field("profilePicture", &Chat::profilePicture)
      .Field("profileManager", &Chat::profileManager)
      .Field("continueObject", &Chat::continueObject)
      .Field("typingTemplate", &Chat::typingTemplate)
      .Field("messageTemplate", &Chat::messageTemplate)
      .Field("playerMessageTemplate", &Chat::playerMessageTemplate)
      .Field("choiceTemplate", &Chat::choiceTemplate)
      .Field("imageMessageTemplate", &Chat::imageMessageTemplate)
      .Field("audioMessageTemplate", &Chat::audioMessageTemplate)
      .Field("messageParent", &Chat::messageParent)
      .Field("messageParentRect", &Chat::messageParentRect)
      .Field("choiceButtonTemplate", &Chat::choiceButtonTemplate)
      .Field("choiceContainer", &Chat::choiceContainer)
      .Field("idleHint", &Chat::idleHint)
      .Field("skipButton", &Chat::skipButton)
      .Field("timeMarkerTemplate", &Chat::timeMarkerTemplate)
      .Field("readAgainObject", &Chat::readAgainObject)
      .Method("ResetDialogue", &Chat::ResetDialogue)
      .Method("RequestSkip", &Chat::RequestSkip);

  // TriggerCall is the one method data can bind; the answer and end buttons are handed over as
  // fields.
  registry.Register<PhoneCall>("PhoneCall")
      .Field("phoneRingClip", &PhoneCall::phoneRingClip)
      .Field("phoneCallClip", &PhoneCall::phoneCallClip)
      .Field("endCallClip", &PhoneCall::endCallClip)
      .Field("phoneRingSource", &PhoneCall::phoneRingSource)
      .Field("phoneCallSource", &PhoneCall::phoneCallSource)
      .Field("endCallSource", &PhoneCall::endCallSource)
      .Field("answerCallButton", &PhoneCall::answerCallButton)
      .Field("endCallButton", &PhoneCall::endCallButton)
      .Field("waveformImage", &PhoneCall::waveformImage)
      .Field("phoneCallScreen", &PhoneCall::phoneCallScreen)
      .Field("callerIDText", &PhoneCall::callerIDText)
      .Field("callerIDImage", &PhoneCall::callerIDImage)
      .Field("captionText", &PhoneCall::captionText)
      .Method("TriggerCall", &PhoneCall::TriggerCall);
}

}  // namespace game
