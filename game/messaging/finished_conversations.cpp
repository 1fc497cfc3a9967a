#include "game/messaging/finished_conversations.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/messaging/chat.h"
#include "game/messaging/finished_entry.h"
#include "game/messaging/inbox.h"
#include "game/messaging/list_rows.h"
#include "game/save/save_data_owners.h"
#include "game/save/save_system.h"
#include "game/services/options/text_size_scaler.h"

namespace game {

void FinishedConversations::OnCreate() {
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

const ConversationHistory& FinishedConversations::History() {
  if (!loaded_) {
    history_ = SaveSystem::LoadConversationHistory();
    loaded_ = true;
  }
  return history_;
}

void FinishedConversations::Record(FinishedConversation finished) {
  History();  // what the file holds stays, beside the new run
  history_.Record(std::move(finished));
  SaveSystem::SaveConversationHistory(history_);
  ShowRows();
}

void FinishedConversations::PutEndCardAway() {
  endCardPutAway_ = true;
  if (endCard) endCard->SetActive(false);
}

void FinishedConversations::OnInboxShown() {
  ShowRows();
  if (endCardPutAway_ && endCard) endCard->SetActive(false);
}

void FinishedConversations::ReloadFromSaves() {
  loaded_ = false;
  endCardPutAway_ = false;
  ShowRows();
}

std::shared_ptr<const MessageSO> FinishedConversations::StoryRecord(const std::string& name) const {
  const Inbox* inbox = Inbox::Instance(GetEngine());
  if (inbox == nullptr) return nullptr;
  for (const std::shared_ptr<const MessageSO>& record : inbox->messages)
    if (record && record->name == name) return record;
  return nullptr;
}

void FinishedConversations::ShowRows() {
  const ConversationHistory& history = History();
  RemoveRows();
  bool any = false;
  if (rows && rowTemplate != nullptr) {
    for (auto run = history.conversations.rbegin(); run != history.conversations.rend(); ++run) {
      // A conversation the story no longer tells stays in the file but has no row.
      const std::shared_ptr<const MessageSO> record = StoryRecord(run->name);
      if (!record) continue;
      engine::SceneNode& row = GetEngine().Instantiate(*rowTemplate, *rows);
      row.SetName(run->name);
      TextSizeScaler::FitNewLabels(row);
      if (auto* entry = row.GetComponent<FinishedEntry>()) entry->Show(*record, *run);
      any = true;
    }
  }
  if (engine::SceneNode* shown = section.Get()) shown->SetActive(any);
  if (engine::SceneNode* button = endCardButton.Get()) button->SetActive(any);
}

void FinishedConversations::RemoveRows() {
  RemoveListRows(GetEngine(), rows.Get());
}

void FinishedConversations::ReadAgain(const std::string& name) {
  const FinishedConversation* run = History().Find(name);
  std::shared_ptr<const MessageSO> record = StoryRecord(name);
  Chat* chat = Chat::Instance(GetEngine());
  if (run == nullptr || !record || chat == nullptr) {
    engine::Log::Warning("There is no finished conversation " + name + " to read again.");
    return;
  }
  chat->ReadAgain(std::move(record), *run);
}

}  // namespace game
