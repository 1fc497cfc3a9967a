#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_node.h"
#include "engine/core/template.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/dialogue_so.h"

namespace game {

// The earlier generation's chat runner. It plays one dialogue line by line: a typing pause
// before each text and picture line (5 to 7 s at chat speed 0, 1 to 2 s from speed 1 up),
// the bubble with the message sound, a pause of up to 0.75 s between lines, and two answer
// buttons at a choice; the picked answer becomes the player's bubble and the dialogue goes on
// at its line. Voice lines are passed over. Past the last line it raises OnDialogueComplete and
// shows the continue control; it records nothing (the moderation game completes a
// conversation).
//
// It lives with its scene and has no single instance: the inbox entries find the first active
// one. Its routines stop with its object, so it belongs on a node that stays active while the
// chat screen is hidden.
class ChatManager final : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Text> nameText;         // header
  engine::Ref<engine::Image> profilePicture;  // header
  engine::Ref<engine::SceneNode> continueObject;
  // One of messageParent's children, shown and hidden, never copied or destroyed.
  engine::Ref<engine::SceneNode> typingTemplate;
  const engine::Template* messageTemplate = nullptr;        // a character's text bubble
  const engine::Template* playerMessageTemplate = nullptr;  // the player's text bubble
  const engine::Template* choiceTemplate = nullptr;         // not read
  const engine::Template* imageMessageTemplate = nullptr;   // a picture at "Message/Image"
  engine::Ref<engine::SceneNode> messageParent;             // bubbles are its last children
  engine::Ref<engine::SceneNode> messageParentRect;         // laid out again every frame
  const engine::Template* choiceButtonTemplate = nullptr;   // a button with a label inside
  engine::Ref<engine::SceneNode> choiceContainer;

  // Written by the caller, then ResetDialogue.
  std::shared_ptr<const DialogueSO> currentDialogue;
  std::int32_t currentMessageIndex = 0;  // the next line

  // DialogueCompletionHandler: raised, with no arguments, when the dialogue runs past its end.
  engine::Event<> OnDialogueComplete;

  // Clears the bubbles and any open answers and plays currentDialogue from its first line.
  void ResetDialogue();
  void SetDialogue(std::shared_ptr<const DialogueSO> newDialogue);
  void SetProfileInformation(const engine::PictureAsset* picture, const std::string& profileName);
  // Goes on at `nextIndex` with a new runner.
  void HandleChoice(std::int32_t nextIndex);

 protected:
  void OnUpdate() override;
  // The rebuild follows the bubble list, which changes only in frames that do something.
  double NextUpdateDue() const override { return kNothingDue; }

 private:
  engine::Routine ProcessDialogue();
  engine::Routine SimulateTyping();
  engine::Routine DisplayTextMessage(std::string messageText);
  engine::Routine DisplayImageMessage(const engine::PictureAsset* picture, bool saveToGallery);
  engine::Routine DisplayPlayerMessage(std::string messageText);
  void DisplayChoices(const PlayerChoice& choice);
  void InstantiateChoiceButton(const std::string& answer, std::int32_t nextIndex);
  void PlayerMadeChoice(std::int32_t nextIndex, const std::string& playerMessage);
  void ClearChoices();
  void Complete();
  engine::SceneNode* MakeBubble(const engine::Template* bubbleTemplate);
  bool IndexInsideDialogue() const;

  // Answers count only while they are open: a second click in the frame of the first, or a
  // button left from a dialogue that was reset, is not taken.
  bool choicesOpen_ = false;
};

}  // namespace game
