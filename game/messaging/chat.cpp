/*
 * Drives one conversation as a chain of routines on the component. ResetDialogue empties the list
 * and starts ProcessDialogue, which awaits typing and then a bubble for each line it knows,
 * advancing currentMessageIndex. A choice ends that routine, and the tapped answer sets the index
 * and starts a fresh one. Running past the last line leads to CompleteDialogue, which hands the
 * noted answers to the inbox and the recorded steps to the history. currentMessageSO should be set
 * before the reset, because the bubbles' names, the coverage and the record are taken from it.
 */
#include "game/messaging/chat.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/layout_rebuilder.h"
#include "game/messaging/finished_conversations.h"
#include "game/messaging/inbox.h"
#include "game/messaging/typing_pause.h"
#include "game/save/save_data_owners.h"
#include "game/services/options/game_manager.h"

namespace game {

void Chat::OnCreate() {
  // Without the claim nothing is joined to the save owners, so only the instance that stays is
  // reloaded.
  if (!ClaimInstance(engine::NewcomerRule::DestroyAndStop, engine::Lifetime::AcrossLoads)) return;
  SaveDataOwners::Join(*this, &Chat::ReloadFromSaves);
}

void Chat::OnStart() {
  if (skipButton) skipButton->onClick.AddListener(this, &Chat::RequestSkip);
}

void Chat::OnHandOver(const engine::HandOver& handOver) {
  // The new scene's skip control was made for the copy that stood down.
  if (handOver.Adopted("skipButton") && skipButton)
    skipButton->onClick.AddListener(this, &Chat::RequestSkip);
}

void Chat::OnUpdate() {
  if (engine::SceneNode* list = messageParentRect.Get())
    engine::LayoutRebuilder::ForceRebuild(*list);
}

void Chat::SetProfileInformation(const engine::PictureAsset* picture,
                                 const std::string& profileName) {
  if (nameText) nameText->text = profileName;
  if (profilePicture) profilePicture->picture = picture;
}

void Chat::SetDialogue(std::shared_ptr<const DialogueSO> newDialogue) {
  // currentMessageSO is left alone: the conversation it names is the one credited when this
  // dialogue completes.
  currentDialogue = std::move(newDialogue);
  ResetDialogue();
}

void Chat::ResetDialogue() {
  // Clearing comes first because it also empties recording_; the time marker below is then the
  // first step of the new record.
  ClearDialogue();
  if (StoryCoverage* coverage = Coverage(); coverage && currentDialogue)
    coverage->ConversationOpened(currentMessageSO->name);
  if (currentDialogue) AddTimeMarker();
  StartRunner();
}

void Chat::ReloadFromSaves() {
  // The routines stop before the conversation is released, so none resumes to find it gone.
  ClearDialogue();
  currentMessageSO.reset();
  currentDialogue.reset();
  skipRequested = false;
  if (continueObject) continueObject->SetActive(false);
}

void Chat::ClearDialogue() {
  // A runner left alive could add a bubble or move the index after the list has been emptied.
  StopAllRoutines();
  answeredLabels_.clear();
  recording_ = FinishedConversation{};
  LeaveReadingAgain();
  if (engine::SceneNode* list = messageParent.Get()) {
    // Destruction waits for the end of the frame, so the list does not change under the loop.
    for (const auto& child : list->Children())
      if (child.get() != typingTemplate.Get()) GetEngine().Destroy(*child);
  }
  // Answer buttons and an indicator left by the conversation that was playing must not carry
  // over into this one: an old answer would otherwise start a second runner here.
  ClearChoices();
  if (typingTemplate) typingTemplate->SetActive(false);
  runs_.Clear();
  currentMessageIndex = 0;
}

void Chat::RequestSkip() {
  skipRequested = true;
}

void Chat::StartRunner() {
  if (!currentDialogue) {
    engine::Log::Error("There is no dialogue to play for " + ConversationName() + ".");
    return;
  }
  // Adds a runner and stops none, so the previous one must have ended, at a choice or through
  // ClearDialogue; two would share currentMessageIndex.
  StartRoutine(ProcessDialogue());
}

engine::Routine Chat::ProcessDialogue() {
  for (;;) {
    // The dialogue and the list are checked again on each turn, since other code can change both
    // while a line is awaited.
    if (!currentDialogue) co_return;  // taken away by a caller that did not reset
    // The bubble list left with its scene: the conversation stops unread rather than running
    // on unseen to its completion, and is offered again like any conversation left early.
    if (!messageParent) {
      engine::Log::Warning("The chat's bubble list is gone; " + ConversationName() +
                           " stops where it is.");
      co_return;
    }
    const std::vector<Message>& lines = currentDialogue->messages;
    // The signed 64-bit comparison keeps a negative index from passing as a huge one, so it
    // reaches its own check below. With 5 lines, index 5 and a jump to 9 both complete the
    // conversation.
    if (currentMessageIndex >= static_cast<std::int64_t>(lines.size())) {
      CompleteDialogue();
      co_return;
    }
    if (currentMessageIndex < 0) {
      // Content the checker refuses; here the conversation stops rather than reading outside
      // its lines, and is not counted as completed.
      engine::Log::Error("The dialogue of " + ConversationName() + " has no line " +
                         std::to_string(currentMessageIndex) + "; it stops there.");
      co_return;
    }
    // A copy, because currentDialogue may be replaced while this routine is suspended, and the
    // jump below still reads the line.
    const Message line = lines[static_cast<std::size_t>(currentMessageIndex)];
    bool shown = true;
    switch (line.messageType) {
      case MessageType::Text:
        co_await SimulateTyping();
        co_await DisplayTextMessage(line);
        break;
      case MessageType::Image:
        co_await SimulateTyping();
        co_await DisplayImageMessage(line);
        break;
      case MessageType::Audio:
        co_await SimulateTyping();
        co_await DisplayAudioMessage(line);
        break;
      case MessageType::Choice:
        DisplayChoices(line.choice);
        // Reported here because the co_return skips the shared report after the switch.
        ReportLineShown();
        co_return;  // the answer starts the next runner
      default:
        shown = false;  // a type this game does not know: passed over
        break;
    }
    if (shown) {
      // The report reads currentMessageIndex, so it must come before the index moves on.
      ReportLineShown();
      RecordLine(line);
    }
    currentMessageIndex = line.jumpToIndex ? line.nextIndex : currentMessageIndex + 1;
  }
}

engine::Routine Chat::SimulateTyping() {
  if (typingTemplate) {
    typingTemplate->SetActive(true);
    if (engine::SceneNode* label = typingTemplate->Find("Message/TypingText"))
      if (auto* text = label->GetComponent<engine::Text>()) {
        const CharacterSO* character = Character();
        text->text = (character ? character->characterName : std::string()) + " is typing...";
      }
  }
  skipRequested = false;
  const GameManager* options = GameManager::Instance(GetEngine());
  // devMode leaves the pause out altogether, while a missing GameManager keeps it, at chat speed
  // 0.
  if (options == nullptr || !options->devMode) {
    const TypingPauseRange range = TypingPauseFor(options ? options->chatSpeed : 0.0f);
    co_await DialoguePause(static_cast<double>(GetEngine().Rng().Range(range.lower, range.upper)));
  }
  if (typingTemplate) typingTemplate->SetActive(false);
}

engine::Routine Chat::DialoguePause(double delay) {
  const engine::GameClock& clock = GetEngine().Clock();
  const double start = clock.Time();
  for (;;) {
    // Checked once a frame: started at 10.0 with a delay of 1.5, the pause ends in the first frame
    // whose clock has reached 11.5. A delay of zero returns without waiting a frame.
    if (engine::GameClock::Reached(clock.Time(), start + delay)) co_return;
    if (skipRequested) {
      // Consumed here, so one request ends one pause.
      skipRequested = false;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void Chat::NoteAnswer(std::int32_t nextIndex) {
  // Without a conversation there is nothing to credit an answer to, so a dialogue handed over on
  // its own notes no labels.
  if (!currentMessageSO || currentMessageSO->dialogueSO == nullptr || nextIndex < 0) return;
  const auto& lines = currentMessageSO->dialogueSO->messages;
  if (static_cast<std::size_t>(nextIndex) >= lines.size()) return;  // the end has no label
  const std::string& label = lines[static_cast<std::size_t>(nextIndex)].label;
  // Labels keep the order in which the answers were taken, and one reached twice is noted twice.
  if (!label.empty()) answeredLabels_.push_back(label);
}

void Chat::CompleteDialogue() {
  // Listeners run before the inbox and the history are told of this completion.
  if (!OnDialogueComplete.Empty()) OnDialogueComplete.Raise();
  engine::Log::Info("Dialogue completed.");
  if (Inbox* inbox = Inbox::Instance(GetEngine()); inbox != nullptr && currentMessageSO) {
    // The answers are handed over first, so the inbox has them by the time the conversation is
    // marked completed.
    for (const std::string& label : answeredLabels_)
      inbox->RememberAnswer(currentMessageSO->name, label);
    inbox->MarkMessageAsCompleted(currentMessageSO->name);
  }
  if (FinishedConversations* history = FinishedConversations::Instance(GetEngine());
      history != nullptr && currentMessageSO) {
    recording_.name = currentMessageSO->name;
    history->Record(std::move(recording_));
  }
  // The record was moved from, or had no history or conversation to go to; either way the next one
  // starts empty.
  recording_ = FinishedConversation{};
  answeredLabels_.clear();
  if (continueObject) continueObject->SetActive(true);
}

const CharacterSO* Chat::Character() const {
  return currentMessageSO ? currentMessageSO->characterSO : nullptr;
}

std::string Chat::ConversationName() const {
  return currentMessageSO ? currentMessageSO->name : std::string("the chat");
}

StoryCoverage* Chat::Coverage() const {
  // Null without a conversation, which is why callers that get a coverage record read
  // currentMessageSO->name without a check of their own.
  return currentMessageSO ? GetEngine().Service<StoryCoverage>() : nullptr;
}

void Chat::ReportLineShown() const {
  if (StoryCoverage* coverage = Coverage())
    coverage->LineShown(currentMessageSO->name, currentMessageIndex);
}

void Chat::RecordLine(const Message& line) {
  switch (line.messageType) {
    case MessageType::Text:
      RecordStep(HistoryStepKind::Text, line.messageText);
      break;
    case MessageType::Image:
      // Steps keep the asset's key, not a pointer to it. A line without a picture leaves no step,
      // although its bubble was made.
      if (line.messageImage) RecordStep(HistoryStepKind::Picture, {}, line.messageImage->key);
      break;
    case MessageType::Audio:
      if (line.messageAudioClip)
        RecordStep(HistoryStepKind::Voice, line.transcript.FullText(), line.messageAudioClip->key);
      break;
    case MessageType::Choice:  // the answer taken is recorded, as the player's bubble
      break;
  }
}

void Chat::RecordStep(HistoryStepKind kind, std::string text, std::string asset) {
  recording_.steps.push_back(HistoryStep{kind, std::move(text), std::move(asset)});
}

}  // namespace game
