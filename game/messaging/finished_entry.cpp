/*
 * Fills one row from a story record and its recorded run, and reopens that run when tapped. Show
 * stores the conversation's name, and Open later passes that name, not the run, to
 * FinishedConversations, which looks the run up afresh.
 */
#include "game/messaging/finished_entry.h"

#include "engine/core/engine.h"
#include "game/messaging/conversation_preview.h"
#include "game/messaging/finished_conversations.h"

namespace game {

void FinishedEntry::OnStart() {
  if (openButton) openButton->onClick.AddListener(this, &FinishedEntry::Open);
}

void FinishedEntry::Show(const MessageSO& conversation, const FinishedConversation& run) {
  conversationName = conversation.name;
  const CharacterSO* character = conversation.characterSO;
  if (characterNameText) characterNameText->text = character ? character->characterName : "";
  if (characterImage) characterImage->picture = character ? character->profilePicture : nullptr;
  if (previewText) previewText->text = LastWords(run);
  if (dayText) {
    // Cleared first, so a run without a time marker shows no day instead of the template's text.
    dayText->text.clear();
    // The first marker counts. "Friday 11:40" has its space at position 6 and gives "Friday"; a
    // marker without a space is shown whole.
    for (const HistoryStep& step : run.steps)
      if (step.kind == HistoryStepKind::TimeMarker) {
        // "Friday 11:40": the day is what tells finished conversations apart.
        dayText->text = step.text.substr(0, step.text.find(' '));
        break;
      }
  }
}

std::string FinishedEntry::LastWords(const FinishedConversation& run) {
  // Searched from the end. The break for a time marker leaves the switch, not the loop, so a run
  // ending in the answer "Ok" and then a marker gives "You: Ok".
  for (auto step = run.steps.rbegin(); step != run.steps.rend(); ++step) {
    switch (step->kind) {
      case HistoryStepKind::Text:
        return PreviewLine(step->text);
      case HistoryStepKind::Answer:
        return PreviewLine("You: " + step->text);
      case HistoryStepKind::Picture:
        return "Photo";
      case HistoryStepKind::Voice:
        return "Voice message";
      case HistoryStepKind::TimeMarker:
        break;
    }
  }
  return {};
}

void FinishedEntry::Open() {
  if (FinishedConversations* history = FinishedConversations::Instance(GetEngine()))
    history->ReadAgain(conversationName);
}

}  // namespace game
