/*
 * Replaces the shared records held by the live inbox, chat and moderation game with same-named
 * ones from another story or scene. Matching goes by name alone, so a renamed record counts as
 * removed: the inbox then drops it, while the chat and the moderation game keep the one they hold.
 * Where a swap could disturb something in progress, old and new are compared before the old
 * pointer is overwritten, and the result decides whether play continues or restarts.
 */
#include "game/messaging/reloaded_story.h"

#include "engine/core/log.h"
#include "game/content/record_equality.h"
#include "game/messaging/chat.h"
#include "game/messaging/content.h"
#include "game/messaging/inbox.h"
#include "game/messaging/message_handler.h"

namespace game {

namespace {

std::shared_ptr<const DialogueSO> DialogueOf(const std::shared_ptr<const MessageSO>& conversation) {
  // A conversation without dialogue gives null, so callers need only one test.
  if (!conversation || conversation->dialogueSO == nullptr) return nullptr;
  // The aliasing constructor points at the dialogue but shares ownership of the conversation
  // record, so holding the dialogue keeps that record alive.
  return std::shared_ptr<const DialogueSO>(conversation, conversation->dialogueSO);
}

void AdoptInInbox(Inbox& inbox, const ContentLibrary& story) {
  // The list is rebuilt in its old order; null records are dropped without a warning.
  std::vector<std::shared_ptr<const MessageSO>> messages;
  for (const auto& record : inbox.messages) {
    if (!record) continue;
    if (auto newer = story.Find<MessageSO>(record->name)) {
      messages.push_back(std::move(newer));
    } else {
      engine::Log::Warning("Reloaded: " + record->name +
                           " is no longer in the story; the inbox leaves it out.");
    }
  }
  inbox.messages = std::move(messages);
  if (engine::SceneNode* list = inbox.inboxParent.Get()) {
    for (const auto& child : list->Children()) {
      auto* entry = child->GetComponent<MessageHandler>();
      if (entry == nullptr || !entry->messageData || child->IsDestroyRequested()) continue;
      if (auto newer = story.Find<MessageSO>(entry->messageData->name)) {
        entry->InitializeMessage(std::move(newer));  // its character may have changed
      } else {
        // Hidden at once, so the entry is off screen even if its destruction is completed later.
        child->SetActive(false);
        inbox.Node().GetEngine()->Destroy(*child);
      }
    }
  }
  // Runs after the records and entries are replaced, so the inbox is filled from the new versions.
  inbox.PopulateInbox();
  inbox.UpdateMessageAvailability();
}

// Whether `chat` shows its conversation now: its bubble list is on screen.
bool IsOpen(const Chat& chat) {
  const engine::SceneNode* list = chat.messageParent.Get();
  return list != nullptr && list->ActiveInHierarchy();
}

bool AdoptInChat(Chat& chat, const ContentLibrary& story) {
  if (!chat.currentMessageSO) return false;
  auto newer = story.Find<MessageSO>(chat.currentMessageSO->name);
  if (!newer) return false;  // removed from the story: what is on screen plays on
  // Must come before the assignment below, which lets go of the old version.
  const bool changed = !SameChat(*chat.currentMessageSO, *newer);
  chat.currentMessageSO = newer;
  chat.currentDialogue = DialogueOf(newer);
  // A changed conversation that is not on screen still gets its new record and dialogue, but is
  // not reported as restarted.
  if (!changed || !IsOpen(chat)) return false;
  const CharacterSO* character = newer->characterSO;
  chat.SetProfileInformation(character ? character->profilePicture : nullptr,
                             character ? character->characterName : std::string());
  chat.ResetDialogue();
  return true;
}

// A game under way holds positions in the old pictures: a changed set starts a new game.
void TakeImageSet(Content& moderation, std::shared_ptr<const ImageSetSO> newer) {
  if (!newer) return;
  // Equal sets swap only the pointer, so a running game keeps its state.
  if (SameImageSet(moderation.imageSet.get(), newer.get())) {
    moderation.imageSet = std::move(newer);
  } else {
    moderation.SetImageSet(std::move(newer));
  }
}

void AdoptInModeration(Content& moderation, const ContentLibrary& story) {
  if (moderation.currentMessageSO) {
    if (auto newer = story.Find<MessageSO>(moderation.currentMessageSO->name))
      moderation.currentMessageSO = std::move(newer);
  }
  if (moderation.imageSet)
    TakeImageSet(moderation, story.Find<ImageSetSO>(moderation.imageSet->name));
}

}  // namespace

void AdoptSceneRecords(engine::Engine& engine, const engine::Scene& fresh) {
  const engine::SceneNode& root = fresh.Root();
  if (Inbox* inbox = Inbox::Instance(engine)) {
    if (const auto* scenes = root.GetComponentInChildren<Inbox>(engine::IncludeInactive::Yes))
      inbox->messages = scenes->messages;  // listed when the loaded scene hands its list over
  }
  if (Content* moderation = Content::Instance(engine)) {
    if (const auto* scenes = root.GetComponentInChildren<Content>(engine::IncludeInactive::Yes)) {
      // Assigned even when the scene names no conversation, which clears the current one; a null
      // image set, by contrast, leaves the present set in place.
      moderation->currentMessageSO = scenes->currentMessageSO;
      TakeImageSet(*moderation, scenes->imageSet);
    }
  }
}

std::vector<std::string> AdoptReloadedStory(engine::Engine& engine, const ContentLibrary& story) {
  std::vector<std::string> restarted;
  if (Inbox* inbox = Inbox::Instance(engine)) AdoptInInbox(*inbox, story);
  if (Chat* chat = Chat::Instance(engine); chat != nullptr && AdoptInChat(*chat, story))
    restarted.push_back(chat->currentMessageSO->name);
  if (Content* moderation = Content::Instance(engine)) AdoptInModeration(*moderation, story);
  return restarted;
}

}  // namespace game
