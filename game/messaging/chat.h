#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_node.h"
#include "engine/core/single_instance.h"
#include "engine/core/template.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/character_so.h"
#include "game/content/dialogue_so.h"
#include "game/content/message.h"
#include "game/content/message_so.h"
#include "game/content/player_choice.h"
#include "game/content/story_coverage.h"
#include "game/messaging/bubble_runs.h"
#include "game/save/conversation_history.h"
#include "game/services/profile/profile_manager.h"

namespace game {

// The dialogue screen's runner. It plays one conversation at a time: line by line from line 0,
// each character line after the character's typing indicator and a random pause that shortens
// with the chat speed, each as a bubble in the list (text, picture, voice note; the player's
// answers as the player's own bubbles); a two-answer choice waits for a tap and goes on at the
// line the answer names. Past the last line it tells the inbox the conversation is completed
// and shows the continue control. The bubbles, choices and answers are in chat_bubbles.cpp.
//
// One lives for the whole run, kept across scene loads; a copy arriving with a later scene
// removes its own object. All its routines stop when its object is deactivated or destroyed,
// and ResetDialogue stops them all.
class Chat final : public engine::SingleInstance<Chat> {
 public:
  // Written by whoever starts a conversation (an inbox entry): its character writes the lines,
  // its name is what the inbox marks completed.
  std::shared_ptr<const MessageSO> currentMessageSO;
  // Set in the scene.
  engine::Ref<engine::Text> nameText;          // the chat header's name
  engine::Ref<engine::Image> profilePicture;   // the chat header's picture
  engine::Ref<ProfileManager> profileManager;  // the player's name and picture for answers
  bool skipRequested = false;  // a skip that the running typing pause has not consumed yet
  engine::Ref<engine::SceneNode> continueObject;
  // One child of messageParent, with a label at "Message/TypingText": shown and hidden, never
  // copied or destroyed.
  engine::Ref<engine::SceneNode> typingTemplate;
  const engine::Template* messageTemplate = nullptr;
  const engine::Template* playerMessageTemplate = nullptr;
  const engine::Template* choiceTemplate = nullptr;  // kept for the scene; nothing reads it
  const engine::Template* imageMessageTemplate = nullptr;
  const engine::Template* audioMessageTemplate = nullptr;
  engine::Ref<engine::SceneNode> messageParent;      // the bubble list
  engine::Ref<engine::SceneNode> messageParentRect;  // laid out again every frame
  // Written by the caller, then ResetDialogue (or both at once: SetDialogue).
  std::shared_ptr<const DialogueSO> currentDialogue;
  const engine::Template* choiceButtonTemplate = nullptr;
  engine::Ref<engine::SceneNode> choiceContainer;
  // Optional: what the reply bar shows while no answer is offered (the player never types, so
  // no message field pretends otherwise); hidden while answer buttons are on show.
  engine::Ref<engine::SceneNode> idleHint;
  std::int32_t currentMessageIndex = 0;  // the line to play next
  engine::Event<> OnDialogueComplete;    // raised when a dialogue runs past its last line
  engine::Ref<engine::Button> skipButton;
  // Optional: the day-and-time marker that opens each conversation, its label at "Label",
  // showing the phone's clock as the conversation opens ("Friday 11:40").
  const engine::Template* timeMarkerTemplate = nullptr;
  static constexpr std::string_view kTimeMarkerPattern = "dddd h:mm";
  // Optional: what the reply bar shows while a finished conversation is read again (in place
  // of the idle hint and the answers); hidden otherwise.
  engine::Ref<engine::SceneNode> readAgainObject;

  // The header's name and picture; nothing else.
  void SetProfileInformation(const engine::PictureAsset* picture, const std::string& profileName);
  void SetDialogue(std::shared_ptr<const DialogueSO> newDialogue);
  // Stops whatever plays, clears the bubbles, the answer buttons and the typing indicator, and
  // plays currentDialogue from line 0.
  void ResetDialogue();
  // The skip control: the running typing pause ends within a frame; a request made while no
  // pause runs is forgotten when the next typing starts.
  void RequestSkip();
  // After the reset has deleted the save files: stops what plays and clears the list, the
  // answer buttons and the conversation, leaving the idle chat of a first start, so a dialogue
  // that was running cannot complete afterwards and save its conversation again.
  void ReloadFromSaves();
  // Shows a finished conversation as the run that completed it showed it: its bubbles and the
  // player's answers at once, with no typing, no sound, no answer buttons, and nothing counted,
  // collected or completed again (chat_read_again.cpp). The next conversation opened replaces
  // it.
  void ReadAgain(std::shared_ptr<const MessageSO> conversation, const FinishedConversation& run);
  bool ReadingAgain() const { return readingAgain_; }

  // An answer's tap: the player's bubble, the answer buttons gone, the dialogue on at
  // `nextIndex` (which may be before, after or beyond the choice line).
  void PlayerMadeChoice(std::int32_t nextIndex, const std::string& playerMessage);
  // Notes the label of the line the taken answer leads to; the inbox is told when the
  // conversation is completed, so an answer of a conversation left half-way counts for nothing.
  void NoteAnswer(std::int32_t nextIndex);
  // Goes on at `nextIndex` without a player bubble and without removing the answer buttons,
  // which still answer (until the dialogue opens another choice or is reset).
  void HandleChoice(std::int32_t nextIndex);

  // Answer labels are cut to this many UTF-16 units, and "..." added.
  static constexpr std::size_t kAnswerLabelLength = game::kAnswerLabelLength;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnHandOver(const engine::HandOver& handOver) override;
  void OnUpdate() override;
  // The rebuild follows the bubble list, which changes only in frames that do something.
  double NextUpdateDue() const override { return kNothingDue; }

 private:
  // The runner and its typing (chat.cpp).
  engine::Routine ProcessDialogue();
  engine::Routine SimulateTyping();
  engine::Routine DialoguePause(double delay);
  void CompleteDialogue();
  void StartRunner();
  // Stops every routine and leaves an empty list at line 0: ResetDialogue before it plays.
  void ClearDialogue();

  // Bubbles, choices and answers (chat_bubbles.cpp). Lines are copied into the routines, so a
  // dialogue replaced while one runs cannot pull a line from under it.
  engine::Routine DisplayTextMessage(Message message);
  engine::Routine DisplayImageMessage(Message message);
  engine::Routine DisplayAudioMessage(Message message);
  engine::Routine DisplayPlayerMessage(std::string messageText);
  void DisplayChoices(const PlayerChoice& choice);
  void InstantiateChoiceButton(const std::string& answer, std::int32_t nextIndex,
                               ChoiceAnswer slot);
  void OnAnswerClicked(std::uint64_t choice, std::int32_t nextIndex, const std::string& answer,
                       ChoiceAnswer slot);
  void ClearChoices();
  void ShowIdleHint(bool shown);
  // One bubble each, with nothing else (no sound, no gallery): shared by the live chat and by
  // reading a finished conversation again. The picture's says whether it had a place to show.
  void ShowTextBubble(const std::string& text);
  bool ShowPictureBubble(const engine::PictureAsset* picture);
  void ShowVoiceBubble(const engine::ClipAsset* clip, const Transcript& transcript,
                       std::string_view coverageKey);
  void ShowPlayerBubble(const std::string& text);
  engine::SceneNode* MakeBubble(const engine::Template* bubbleTemplate, const char* what);
  void FillCharacterInfo(engine::SceneNode& bubble) const;
  void PlayMessageSound() const;
  void AddTimeMarker();
  void PlaceTimeMarker(const std::string& text);

  const CharacterSO* Character() const;
  std::string ConversationName() const;
  // Where what the player reaches of the conversation is counted: null without a coverage
  // record or without a conversation (a dialogue handed over on its own).
  StoryCoverage* Coverage() const;
  void ReportLineShown() const;
  // What this playing of the conversation showed, for the history once it completes.
  void RecordLine(const Message& line);
  void RecordStep(HistoryStepKind kind, std::string text, std::string asset = {});
  // Read-again bubbles (chat_read_again.cpp).
  void ShowRecordedStep(const HistoryStep& step);
  void ShowReadAgainBar(bool shown);
  void LeaveReadingAgain();

  // The answer buttons on show belong to choice `openChoice_` (0: none may answer). A tap on a
  // button of an older choice, or a second tap in the frame of the first, is ignored.
  std::uint64_t openChoice_ = 0;
  // The labels the answers of this playing of the conversation led to, in order.
  std::vector<std::string> answeredLabels_;
  std::uint64_t lastChoice_ = 0;
  // The sender's name and picture once per run of bubbles.
  BubbleRuns runs_;
  // Since the last reset: a conversation left half-way and started again from its first line
  // is recorded from that start.
  FinishedConversation recording_;
  bool readingAgain_ = false;
};

}  // namespace game
