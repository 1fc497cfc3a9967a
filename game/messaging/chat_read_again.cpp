// A finished conversation read again: the recorded run's bubbles, made at once.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/scroll_rect.h"
#include "game/messaging/chat.h"

namespace game {

namespace {

// The transcript as the live bubble showed it: one text, the lines joined.
Transcript RecordedTranscript(const std::string& text) {
  Transcript transcript;
  if (!text.empty()) transcript.lines.push_back(TranscriptLine{0.0, text, 0});
  return transcript;
}

}  // namespace

void Chat::ReadAgain(std::shared_ptr<const MessageSO> conversation,
                     const FinishedConversation& run) {
  ClearDialogue();
  currentMessageSO = std::move(conversation);
  // No dialogue: nothing can run on from here, complete, or answer.
  currentDialogue.reset();
  skipRequested = false;
  readingAgain_ = true;
  const CharacterSO* character = Character();
  SetProfileInformation(character ? character->profilePicture : nullptr,
                        character ? character->characterName : std::string());
  for (std::size_t index = 0; index < run.steps.size(); ++index) {
    const std::size_t before = messageParent ? messageParent->ChildCount() : 0;
    ShowRecordedStep(run.steps[index]);
    // Each recorded step's bubble is named by its place ("Recorded1" is the first), so the
    // conversation read again can be checked and walked in its order.
    if (messageParent && messageParent->ChildCount() > before)
      messageParent->Child(messageParent->ChildCount() - 1)
          .SetName("Recorded" + std::to_string(index + 1));
  }
  ShowIdleHint(false);
  ShowReadAgainBar(true);
  if (skipButton) skipButton->Node().SetActive(false);  // nothing is typed here
  if (continueObject) continueObject->SetActive(false);
  // Opened at its end, as a thread opened again is; the player scrolls back to read.
  if (engine::ScrollRect* list = engine::ScrollRectFor(messageParent.Get())) list->ScrollToBottom();
  engine::Log::Info("Reading again: " + run.name);
}

void Chat::ShowRecordedStep(const HistoryStep& step) {
  const engine::AssetCatalogue* catalogue = GetEngine().Service<engine::AssetCatalogue>();
  switch (step.kind) {
    case HistoryStepKind::TimeMarker:
      PlaceTimeMarker(step.text);
      break;
    case HistoryStepKind::Text:
      ShowTextBubble(step.text);
      break;
    case HistoryStepKind::Picture:
      // A picture the story no longer has shows as an empty bubble, in its place.
      ShowPictureBubble(catalogue ? catalogue->FindPicture(step.asset) : nullptr);
      break;
    case HistoryStepKind::Voice:
      // No coverage key: reading again counts nothing.
      ShowVoiceBubble(catalogue ? catalogue->FindClip(step.asset) : nullptr,
                      RecordedTranscript(step.text), {});
      break;
    case HistoryStepKind::Answer:
      ShowPlayerBubble(step.text);
      break;
  }
}

void Chat::ShowReadAgainBar(bool shown) {
  if (engine::SceneNode* bar = readAgainObject.Get()) bar->SetActive(shown);
}

void Chat::LeaveReadingAgain() {
  if (!readingAgain_) return;
  readingAgain_ = false;
  ShowReadAgainBar(false);
  if (skipButton) skipButton->Node().SetActive(true);
}

}  // namespace game
