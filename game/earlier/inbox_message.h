#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/character_so.h"
#include "game/content/dialogue_so.h"
#include "game/content/image_set_so.h"
#include "game/earlier/chat_manager.h"
#include "game/earlier/content_manager.h"

namespace game {

// One entry of the earlier inbox, on a direct child of the entry's root. Its button plays the
// dialogue in the chat runner; the scene's wiring prepares the moderation game with its image
// set and hint (UpdateContentManager), and a perfect score in that game completes the
// conversation: the inbox records it and lists the follow-ups, and the entry goes.
class InboxMessage final : public engine::Component {
 public:
  // Set in the template.
  std::string hintString = "Good luck!";
  std::vector<const engine::Template*> followUpMessages;
  engine::Ref<engine::Button> messageButton;
  std::shared_ptr<const ImageSetSO> imageSetSO;
  std::shared_ptr<const DialogueSO> dialogueSO;
  std::shared_ptr<const CharacterSO> characterSO;
  engine::Ref<engine::Text> nameText;         // optional: "<name> is typing..."
  engine::Ref<engine::Image> characterImage;  // optional

  // Found when the entry is created: the first active ones of the loaded scenes.
  engine::Ref<ChatManager> chatManager;
  engine::Ref<ContentManager> contentManager;

  // Prepares the moderation game for this conversation. The entry listens for a perfect score
  // once, however often it is prepared, and only while it is the one the game was prepared for.
  void UpdateContentManager();
  void UpdateChatManager();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void StartDialogue();
  void CompleteMessage();
  void DialogueCleanup();
  void UpdateCharacterDisplay();
  bool IsGoing() const;

  bool listeningForCompletion_ = false;
};

}  // namespace game
