/*
 * Keeps the finished runs and the list of rows that lets the player reopen them. Record adds a run
 * to the history, saves it, and either moves one row or rebuilds the list through ShowRows.
 * RowsAreCurrent chooses between the two by comparing what the rows were built from with the
 * inbox's records and the text size now. ReadAgain joins a stored run with its story record by
 * name and passes both to the chat. The history is loaded on first use, so code here reaches it
 * through History() before touching history_.
 */
#include "game/messaging/finished_conversations.h"

#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/messaging/chat.h"
#include "game/messaging/finished_entry.h"
#include "game/messaging/inbox.h"
#include "game/messaging/list_rows.h"
#include "game/save/save_data_owners.h"
#include "game/save/save_system.h"
#include "game/services/options/display_options.h"
#include "game/services/options/text_size_scaler.h"

namespace game {

void FinishedConversations::OnCreate() {
  // A newcomer that loses the claim returns before joining, so it is not called when the saves are
  // reloaded.
  if (!ClaimInstance(engine::NewcomerRule::DestroyAndStop, engine::Lifetime::AcrossLoads)) return;
  SaveDataOwners::Join(*this, &FinishedConversations::ReloadFromSaves);
}

void FinishedConversations::OnStart() {
  ShowRows();
}

void FinishedConversations::OnHandOver(const engine::HandOver& handOver) {
  // A scene loaded again brings the template's empty section.
  if (handOver.AdoptedAny()) ShowRows();
}

// The reference is to the member itself: a run found in it should not be held across a later
// Record or reload.
const ConversationHistory& FinishedConversations::History() {
  if (!loaded_) {
    history_ = SaveSystem::LoadConversationHistory();
    loaded_ = true;
  }
  return history_;
}

void FinishedConversations::Record(FinishedConversation finished) {
  // Without this load, a finish recorded before the first read would save a history holding just
  // the new run over the existing file.
  History();  // what the file holds stays, beside the new run
  // Copied first, because the move on the next line may empty the original.
  const std::string name = finished.name;
  history_.Record(std::move(finished));
  SaveSystem::SaveConversationHistory(history_);
  // The short path touches one row; it is right only while the other rows still match the story
  // and text size.
  if (const FinishedConversation* run = history_.Find(name); run != nullptr && RowsAreCurrent()) {
    ShowNewestRow(*run);
  } else {
    ShowRows();
  }
}

void FinishedConversations::PutEndCardAway() {
  endCardPutAway_ = true;
  if (endCard) endCard->SetActive(false);
}

void FinishedConversations::OnInboxShown() {
  if (!RowsAreCurrent()) ShowRows();
  // The inbox may just have switched its card on again, so the player's choice is applied after
  // it.
  if (endCardPutAway_ && endCard) endCard->SetActive(false);
}

void FinishedConversations::ReloadFromSaves() {
  // Only marks the history as unread; ShowRows then loads it again through History().
  loaded_ = false;
  endCardPutAway_ = false;
  ShowRows();
}

// Takes the first record of that name, the same choice ShowRows makes for its map.
std::shared_ptr<const MessageSO> FinishedConversations::StoryRecord(const std::string& name) const {
  const Inbox* inbox = Inbox::Instance(GetEngine());
  if (inbox == nullptr) return nullptr;
  for (const std::shared_ptr<const MessageSO>& record : inbox->messages)
    if (record && record->name == name) return record;
  return nullptr;
}

// Null records are kept as null, so the list matches the inbox position by position. The pointers
// serve for comparison and are not followed.
std::vector<const MessageSO*> FinishedConversations::StoryNow() const {
  std::vector<const MessageSO*> story;
  if (const Inbox* inbox = Inbox::Instance(GetEngine())) {
    story.reserve(inbox->messages.size());
    for (const std::shared_ptr<const MessageSO>& record : inbox->messages)
      story.push_back(record.get());
  }
  return story;
}

bool FinishedConversations::RowsAreCurrent() const {
  return rowsMade_ && rows &&
         rowsTextSize_ == static_cast<int>(DisplayOptions::StoredTextSize(GetEngine())) &&
         rowsStory_ == StoryNow();
}

void FinishedConversations::ShowRows() {
  const ConversationHistory& history = History();
  RemoveRows();
  // Stays false when the rows' parent or the template is absent, so the next OnInboxShown tries
  // again.
  rowsMade_ = false;
  bool any = false;
  if (rows && rowTemplate != nullptr) {
    std::unordered_map<std::string_view, const MessageSO*> story;
    if (const Inbox* inbox = Inbox::Instance(GetEngine()))
      for (const std::shared_ptr<const MessageSO>& record : inbox->messages)
        if (record) story.emplace(record->name, record.get());  // the first of a name, as before
    // Runs are stored oldest first and rows are appended, so walking backwards turns runs A, B, C
    // into rows C, B, A.
    for (auto run = history.conversations.rbegin(); run != history.conversations.rend(); ++run) {
      // A conversation the story no longer tells stays in the file but has no row.
      const auto record = story.find(run->name);
      if (record == story.end()) continue;
      MakeRow(*record->second, *run);
      any = true;
    }
    rowsMade_ = true;
    rowsStory_ = StoryNow();
    rowsTextSize_ = static_cast<int>(DisplayOptions::StoredTextSize(GetEngine()));
  }
  if (engine::SceneNode* shown = section.Get()) shown->SetActive(any);
  if (engine::SceneNode* button = endCardButton.Get()) button->SetActive(any);
}

engine::SceneNode& FinishedConversations::MakeRow(const MessageSO& record,
                                                  const FinishedConversation& run) {
  engine::SceneNode& row = GetEngine().Instantiate(*rowTemplate, *rows);
  // ShowNewestRow finds a conversation's older row by this name.
  row.SetName(run.name);
  TextSizeScaler::FitNewLabels(row);
  if (auto* entry = row.GetComponent<FinishedEntry>()) entry->Show(record, run);
  return row;
}

void FinishedConversations::ShowNewestRow(const FinishedConversation& run) {
  // The older row of the same conversation goes: a conversation has one row, its latest run.
  for (std::size_t i = 0; i < rows->ChildCount(); ++i) {
    engine::SceneNode& older = rows->Child(i);
    if (older.Name() != run.name) continue;
    older.SetActive(false);
    // Detached before it is destroyed, so the list no longer counts it, whenever the destruction
    // takes effect.
    older.SetParent(nullptr);
    GetEngine().Destroy(older);
    break;
  }
  const std::shared_ptr<const MessageSO> record = StoryRecord(run.name);
  if (!record || rowTemplate == nullptr) return;
  // MakeRow appends at the bottom; moving the row to the top gives the order a full rebuild would.
  MakeRow(*record, run).SetAsFirstSibling();
  if (engine::SceneNode* shown = section.Get()) shown->SetActive(true);
  if (engine::SceneNode* button = endCardButton.Get()) button->SetActive(true);
}

void FinishedConversations::RemoveRows() {
  RemoveListRows(GetEngine(), rows.Get());
}

void FinishedConversations::ReadAgain(const std::string& name) {
  const FinishedConversation* run = History().Find(name);
  std::shared_ptr<const MessageSO> record = StoryRecord(name);
  Chat* chat = Chat::Instance(GetEngine());
  // All three are needed: the run holds what was said, the record says who wrote it, and the chat
  // shows it.
  if (run == nullptr || !record || chat == nullptr) {
    engine::Log::Warning("There is no finished conversation " + name + " to read again.");
    return;
  }
  chat->ReadAgain(std::move(record), *run);
}

}  // namespace game
