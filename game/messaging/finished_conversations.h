#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/core/single_instance.h"
#include "engine/core/template.h"
#include "game/content/message_so.h"
#include "game/save/conversation_history.h"

namespace game {

// The conversations the player has finished, to read again: each run that completed one, as
// the chat recorded it, kept in "conversationHistory.json" (saved at every finish, deleted by
// the game reset), and the messages screen's "Earlier" section below the inbox list, one row
// per finished conversation, newest first. It stands beside the inbox and changes nothing of
// what the inbox keeps, lists or logs.
//
// One lives for the whole run, kept across scene loads, like the inbox; it reads the file the
// first time it is needed.
class FinishedConversations final : public engine::SingleInstance<FinishedConversations> {
 public:
  // Set in the scene.
  engine::Ref<engine::SceneNode> section;  // the title and the rows; hidden while there are none
  engine::Ref<engine::SceneNode> rows;     // one child per row
  const engine::Template* rowTemplate = nullptr;  // its root carries a FinishedEntry
  // Optional: the inbox's all-read card, which covers the list and this section.
  engine::Ref<engine::SceneNode> endCard;
  // Optional: the card's button that puts it away; shown only when there are rows to read.
  engine::Ref<engine::SceneNode> endCardButton;

  // The run that completed `finished.name`, kept as the newest (saved at once); its row goes
  // to the top of the section.
  void Record(FinishedConversation finished);
  // Makes the rows again: the newest first, each conversation the story still has.
  void ShowRows();
  // Opens a finished conversation in the chat, read-only.
  void ReadAgain(const std::string& name);
  const ConversationHistory& History();
  // The end card's button: the card goes, for the rest of the run, so that the player can read
  // the section below it and come back to it from each conversation read again.
  void PutEndCardAway();
  // The messages screen was entered (after the inbox showed its panels): the rows are made
  // again when the story's records or the text size changed since they were made, and a card
  // put away stays so.
  void OnInboxShown();
  // After the reset has deleted the files: reads the (missing) file again, and empties the rows.
  void ReloadFromSaves();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnHandOver(const engine::HandOver& handOver) override;

 private:
  std::shared_ptr<const MessageSO> StoryRecord(const std::string& name) const;
  void RemoveRows();
  // What the rows were made from: the story's records, in order, and the text size.
  std::vector<const MessageSO*> StoryNow() const;
  bool RowsAreCurrent() const;
  void ShowNewestRow(const FinishedConversation& run);
  // One row, appended to the section's rows.
  engine::SceneNode& MakeRow(const MessageSO& record, const FinishedConversation& run);

  ConversationHistory history_;
  bool loaded_ = false;
  bool endCardPutAway_ = false;
  // A long story finishes conversations by the thousand: the rows follow one finish at a time
  // and are made again only when what they were made from changed.
  bool rowsMade_ = false;
  std::vector<const MessageSO*> rowsStory_;
  int rowsTextSize_ = -1;
};

}  // namespace game
