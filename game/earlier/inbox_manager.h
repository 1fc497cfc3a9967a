#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/core/template.h"
#include "game/save/preference_keys.h"

namespace engine {
class PreferenceStore;
}  // namespace engine

namespace game {

// The earlier generation's inbox. Each conversation is an entry template of the scene; its
// progress is one status text in the preference store under the template's name ("not
// started", "available", "completed"), so nothing here touches the message save file.
// Conversations unlock along the story order of allMessageTemplates and through the
// follow-ups of a completed one; a tutorial entry opens the game until it is completed.
//
// One per scene, living with it. Instance is whichever manager was created last.
class InboxManager final : public engine::Component {
 public:
  static inline engine::Ref<InboxManager> Instance;

  // Set in the scene. An entry template's root is what is made under inboxParent; its
  // InboxMessage sits on a direct child of that root.
  std::vector<const engine::Template*> allMessageTemplates;  // in story order
  const engine::Template* tutorialMessageTemplate = nullptr;
  engine::Ref<engine::SceneNode> inboxParent;
  // Statuses are cleared at start and when disabled, and completions are not saved.
  bool devMode = false;
  engine::Ref<engine::SceneNode> completedAllMessagesObject;  // empty inbox, all completed
  engine::Ref<engine::SceneNode> endOfContentObject;          // empty inbox

  static constexpr std::string_view TutorialCompletedKey =
      PreferenceKeyName(PreferenceKey::TutorialCompleted);
  static constexpr std::string_view HasPlayedBeforeKey =
      PreferenceKeyName(PreferenceKey::HasPlayedBefore);

  // The start-over control: every status cleared, then only the tutorial is listed.
  void ResetInbox();
  // Logs whether all conversations are completed and whether the inbox is empty, and shows
  // the two panels accordingly. Entries on their way out still count until the frame ends.
  void UpdateMessageAvailability();
  // `completedMessage` carries the entry's InboxMessage (its parent is the entry's root).
  // Records the completion, lists the follow-ups and removes `completedMessage`.
  void MessageCompleted(engine::SceneNode& completedMessage,
                        const std::vector<const engine::Template*>& followUpMessages);

  // The conversation's key: `objectName` without any "(Clone)".
  static std::string NormalizeName(std::string_view objectName);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void ClearSavedMessages();
  void InitializeMessageAvailability();
  void LoadMessages();
  void CheckAndInstantiateTutorialMessage();
  void InstantiateFollowUpMessages(const std::vector<const engine::Template*>& followUpMessages);
  void SaveMessageState(std::string_view completedMessageName,
                        const std::vector<const engine::Template*>& followUpMessages);

  std::string StatusOf(const engine::Template& messageTemplate,
                       std::string_view defaultStatus) const;
  void SetStatus(std::string_view key, std::string_view status);
  void SaveStore();
  void CreateEntry(const engine::Template& messageTemplate);
  bool HasEntryFor(const engine::Template& messageTemplate) const;
  engine::PreferenceStore* Preferences() const;
};

}  // namespace game
