#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/core/single_instance.h"
#include "engine/core/template.h"
#include "engine/io/asset_catalogue.h"
#include "game/content/message_so.h"
#include "game/messaging/requirement_checks.h"
#include "game/save/message_completion_data.h"

namespace game {

class PhoneCall;

// The messages screen: every conversation of the game, the player's completed ones (kept in
// "messageData.json", saved on every change), and the inbox list with one entry for each
// conversation that is not completed and whose required conversations all are. A completed
// conversation that asks for a phone call queues it; the call rings the next time the home
// screen is entered. The list's two end panels: end of content when it is empty, all
// completed when, besides, every conversation is.
//
// One lives for the whole run, kept across scene loads; a copy arriving with a later scene
// removes its own object. It loads the completions when it first becomes active, and again
// only after the game reset has deleted the file.
class Inbox final : public engine::SingleInstance<Inbox> {
 public:
  // Set in the scene.
  engine::Ref<engine::SceneNode> endOfContentObject;
  engine::Ref<engine::SceneNode> completedAllMessagesObject;
  const engine::Template* messageTemplate = nullptr;       // its root carries a MessageHandler
  engine::Ref<engine::SceneNode> inboxParent;              // the entries, in display order
  std::vector<std::shared_ptr<const MessageSO>> messages;  // in the order they are considered

  // Kept by the code. The phone call clears the queue when a call ends.
  bool phoneCallQueued = false;
  const engine::ClipAsset* queuedPhoneCallClip = nullptr;
  MessageCompletionData completionData;

  // Adds an entry at the end of the list for every available conversation not shown yet.
  void PopulateInbox();
  // Logs what is completed and what the list holds, and shows the end panels to match.
  void UpdateMessageAvailability();
  // Records the completion once (saved at once) and queues the conversation's call, if any.
  void MarkMessageAsCompleted(const std::string& messageName);
  // The player took an answer of `conversation` that leads to the line labelled `label`: when
  // a conversation's answerRequirements names it, it is kept (saved at once) among the
  // completed names as "<conversation>.<label>". Answers nothing asks for are not kept.
  void RememberAnswer(const std::string& conversation, const std::string& label);
  // Rings the queued call on the scene's phone-call screen and empties the queue.
  void TriggerPhoneCall();
  // A call that rang and went away unanswered (its screen unloaded with its scene): queued
  // again with the caller it rang with, unless another call is waiting already.
  void RingAgainLater(const engine::ClipAsset* phoneCallClip);
  // Forgets every completion (saved) and fills the list again from scratch.
  void ResetAndPopulateInbox();
  // After the reset has deleted the save files: drops the completions, the list's entries and
  // the queued call, reads the (missing) file again and fills the list as a first start does,
  // so the next completion does not write the old ones back.
  void ReloadFromSaves();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnHandOver(const engine::HandOver& handOver) override;

 private:
  bool AllRequirementsMet(std::size_t index);
  void QueuePhoneCall(const engine::ClipAsset* phoneCallClip, const std::string& characterName,
                      const engine::PictureAsset* profilePicture, const Transcript& transcript);
  bool IsCompleted(const std::string& name);
  // Completed, or never to open: it asks for an answer of a completed conversation that the
  // player did not take.
  bool IsSettled(const MessageSO& record);
  // The checks, following `completionData` when it was changed from outside.
  RequirementChecks& Checks();
  // Adds `name` (a conversation or an answer) to the completions and saves them, unless it is
  // there already; whether it was new.
  bool Complete(const std::string& name);
  void ShowCallerOn(PhoneCall* phone) const;
  // Takes every entry out of the list at once, so a populate that follows sees none of them.
  void RemoveAllEntries();

  // The waiting call's caller, also written on the phone-call screen when it rings: the screen
  // may not have existed when the call was queued.
  std::string queuedCallerName_;
  const engine::PictureAsset* queuedCallerPicture_ = nullptr;
  // A copy: the call's captions outlive a reload of the story records while it waits.
  Transcript queuedTranscript_;

  RequirementChecks checks_;
  // How many completions of `completionData` `checks_` holds. The list only grows, except when
  // it is emptied or read again, which the size, or kNotRead, tells.
  static constexpr std::size_t kNotRead = static_cast<std::size_t>(-1);
  std::size_t checkedCompletions_ = kNotRead;
};

}  // namespace game
