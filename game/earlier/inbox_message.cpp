/*
 * Links one conversation to the chat runner and the moderation game through their events. A click
 * loads the dialogue and then listens for its end; UpdateContentManager marks this entry in
 * preparedBy and subscribes CompleteMessage. When the images are done, CompleteMessage checks that
 * mark and the score before handing over to InboxManager. Both managers are looked up in OnCreate,
 * and OnDestroy takes the subscriptions off again.
 */
#include "game/earlier/inbox_message.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/earlier/inbox_manager.h"

namespace game {

void InboxMessage::OnCreate() {
  chatManager = GetEngine().FindFirst<ChatManager>();
  contentManager = GetEngine().FindFirst<ContentManager>();
}

void InboxMessage::OnStart() {
  if (messageButton) messageButton->onClick.AddListener(this, &InboxMessage::StartDialogue);
  UpdateCharacterDisplay();
}

void InboxMessage::OnDestroy() {
  if (ContentManager* game = contentManager.Get(); game != nullptr && listeningForCompletion_)
    game->OnAllImagesViewedSuccessfully.Remove(this, &InboxMessage::CompleteMessage);
  listeningForCompletion_ = false;
  if (ChatManager* chat = chatManager.Get()) {
    // Each click adds a subscription and each DialogueCleanup call removes one, so two clicks
    // before the dialogue ends can leave several; the loop removes until none is found.
    while (chat->OnDialogueComplete.Remove(this, &InboxMessage::DialogueCleanup)) {
    }
  }
}

void InboxMessage::UpdateCharacterDisplay() {
  if (!characterSO) {
    engine::Log::Error("CharacterSO is not assigned!");
    return;
  }
  if (nameText) nameText->text = characterSO->characterName + " is typing...";
  if (characterImage) characterImage->picture = characterSO->profilePicture;
}

void InboxMessage::StartDialogue() {
  // Loaded before subscribing, so this click's DialogueCleanup is not yet listening while
  // ResetDialogue runs.
  UpdateChatManager();
  if (ChatManager* chat = chatManager.Get())
    chat->OnDialogueComplete.Add(this, &InboxMessage::DialogueCleanup);
}

void InboxMessage::UpdateChatManager() {
  ChatManager* chat = chatManager.Get();
  if (chat == nullptr) {
    engine::Log::Error("ChatManager not found!");
    return;
  }
  chat->currentDialogue = dialogueSO;
  chat->ResetDialogue();
  chat->SetProfileInformation(characterSO ? characterSO->profilePicture : nullptr,
                              characterSO ? characterSO->characterName : std::string());
}

void InboxMessage::DialogueCleanup() {
  // The end of the dialogue does not complete the conversation: the moderation game does.
  if (ChatManager* chat = chatManager.Get())
    chat->OnDialogueComplete.Remove(this, &InboxMessage::DialogueCleanup);
}

void InboxMessage::UpdateContentManager() {
  ContentManager* game = contentManager.Get();
  if (game == nullptr) {
    engine::Log::Error("ContentManager not found!");
    return;
  }
  // The last preparation wins: after entry A and then entry B, both stay subscribed, but only B
  // passes the check in CompleteMessage.
  game->preparedBy = this;
  game->SetImageSet(imageSetSO);
  if (game->hintText) game->hintText->text = hintString;
  // Once: a subscription per preparation would complete the conversation once per
  // preparation, and list its follow-ups as often.
  if (!listeningForCompletion_) {
    game->OnAllImagesViewedSuccessfully.Add(this, &InboxMessage::CompleteMessage);
    listeningForCompletion_ = true;
  }
}

bool InboxMessage::IsGoing() const {
  if (IsDestroyRequested() || Node().IsDestroyRequested()) return true;
  // CompleteMessage destroys the root separately, so its request is checked as well as the node's
  // own.
  const engine::SceneNode* root = Node().Parent();
  return root != nullptr && root->IsDestroyRequested();
}

void InboxMessage::CompleteMessage() {
  // An entry on its way out counts as gone: it has completed its conversation already.
  if (IsGoing()) return;
  ContentManager* game = contentManager.Get();
  if (game == nullptr || game->preparedBy != engine::Ref<InboxMessage>(this)) return;
  if (game->accuracy != 100.0f) return;  // a later perfect replay completes it
  InboxManager* inbox = InboxManager::Instance.Get();
  if (inbox == nullptr) {
    engine::Log::Error("InboxManager not found!");
    return;
  }
  inbox->MessageCompleted(Node(), followUpMessages);
  // MessageCompleted destroys only this node; the root would otherwise stay under inboxParent and
  // keep the inbox from counting as empty.
  if (engine::SceneNode* root = Node().Parent()) GetEngine().Destroy(*root);
}

}  // namespace game
