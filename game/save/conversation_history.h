#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/save/save_record_json.h"

namespace game {

// One thing the player saw in a conversation, or the answer they took, in the order it came.
enum class HistoryStepKind { TimeMarker, Text, Picture, Voice, Answer };

struct HistoryStep {
  HistoryStepKind kind = HistoryStepKind::Text;
  // The words as shown: a text line, the player's answer, the day-and-time marker, or a voice
  // note's transcript (empty without one).
  std::string text;
  // The picture's or the voice clip's catalogue key; empty for the other kinds.
  std::string asset;

  bool operator==(const HistoryStep&) const = default;
};

// A conversation as the run that completed it showed it.
struct FinishedConversation {
  std::string name;  // the conversation record's name
  std::vector<HistoryStep> steps;

  bool operator==(const FinishedConversation&) const = default;
};

// The finished conversations the player can read again, kept in a file of their own
// ("conversationHistory.json") beside the progress files, which it never changes.
struct ConversationHistory {
  // Oldest finish first; each name at most once.
  std::vector<FinishedConversation> conversations;

  // Keeps `finished` as the newest: a conversation finished again (after a reset of the inbox)
  // replaces its older run.
  void Record(FinishedConversation finished);
  const FinishedConversation* Find(std::string_view name) const;

  bool operator==(const ConversationHistory&) const = default;
};

// {"conversations":[{"name":"Welcome","steps":[{"kind":"text","text":"Hi"}, ...]}]}: a step
// names its kind ("time", "text", "picture", "voice", "answer") and carries "text" and/or
// "asset" when it has them.
std::string ToJsonText(const ConversationHistory& history);
// As the other save files' readers: never throws, an empty text is an empty history, unknown
// members are ignored, anything else out of shape is an error.
SaveRecordParse<ConversationHistory> ParseConversationHistory(std::string_view text);

}  // namespace game
