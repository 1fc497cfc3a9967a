/*
 * Keeps the listed inbox entries in step with status texts in the preference store, keyed by the
 * normalized template name. Creation first unlocks along the story order and then lists what is
 * available; the start step adds the tutorial entry. A completion writes the statuses, lists
 * follow-ups by reading those statuses back, and only then destroys the completed node. The store
 * is what decides: listing and the panels read it afresh each time, and no status is cached in the
 * manager.
 */
#include "game/earlier/inbox_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "game/content/entry_name.h"
#include "game/services/options/text_size_scaler.h"

namespace game {

namespace {

constexpr std::string_view kNotStarted = "not started";
constexpr std::string_view kAvailable = "available";
constexpr std::string_view kCompleted = "completed";

std::string_view TrueOrFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

std::string InboxManager::NormalizeName(std::string_view objectName) {
  return NormalizeEntryName(objectName);
}

void InboxManager::OnCreate() {
  Instance = this;
  // Clearing comes before the two steps below because both read the stored statuses.
  if (devMode) ClearSavedMessages();
  // Runs before LoadMessages, which lists only what the store already holds as available; a
  // conversation unlocked later than that would get no entry.
  InitializeMessageAvailability();
  if (completedAllMessagesObject) completedAllMessagesObject->SetActive(false);
  LoadMessages();
}

void InboxManager::OnStart() {
  // The panels were set before the tutorial entry existed; without a second look the first
  // run would show "nothing new" right beside the tutorial.
  const std::size_t before = inboxParent ? inboxParent->ChildCount() : 0;
  CheckAndInstantiateTutorialMessage();
  if (inboxParent && inboxParent->ChildCount() != before) UpdateMessageAvailability();
}

void InboxManager::OnDisable() {
  if (devMode) ClearSavedMessages();
}

engine::PreferenceStore* InboxManager::Preferences() const {
  return HasEngine() ? GetEngine().Service<engine::PreferenceStore>() : nullptr;
}

std::string InboxManager::StatusOf(const engine::Template& messageTemplate,
                                   std::string_view defaultStatus) const {
  const engine::PreferenceStore* store = Preferences();
  const std::string key = NormalizeName(messageTemplate.Name());
  // Without a store the caller's default stands in, so with kNotStarted a conversation reads as
  // not started. The matching writes in SetStatus are then dropped silently.
  return store != nullptr ? store->GetString(key, defaultStatus) : std::string(defaultStatus);
}

void InboxManager::SetStatus(std::string_view key, std::string_view status) {
  if (engine::PreferenceStore* store = Preferences()) store->SetString(key, status);
}

void InboxManager::SaveStore() {
  if (engine::PreferenceStore* store = Preferences()) store->Flush();
}

void InboxManager::ClearSavedMessages() {
  if (engine::PreferenceStore* store = Preferences()) {
    for (const engine::Template* messageTemplate : allMessageTemplates)
      if (messageTemplate != nullptr) store->DeleteKey(NormalizeName(messageTemplate->Name()));
    store->DeleteKey(HasPlayedBeforeKey);
    store->DeleteKey(TutorialCompletedKey);
  }
  SaveStore();
}

// Unlocks the conversation that follows a completed one. With statuses completed, not started, not
// started, the second becomes available and the third stays as it is, because the second is not
// completed. With nothing completed, nothing is unlocked here.
void InboxManager::InitializeMessageAvailability() {
  for (const engine::Template* messageTemplate : allMessageTemplates) {
    if (messageTemplate == nullptr || StatusOf(*messageTemplate, kNotStarted) != kCompleted)
      continue;
    // The search returns the first match, so a template listed twice leads to the successor of its
    // first place both times.
    const auto first =
        std::find(allMessageTemplates.begin(), allMessageTemplates.end(), messageTemplate);
    const auto next = first + 1;
    if (next == allMessageTemplates.end() || *next == nullptr) continue;
    // Only a not started successor is raised; one that is already available or completed keeps its
    // status.
    if (StatusOf(**next, kNotStarted) == kNotStarted)
      SetStatus(NormalizeName((*next)->Name()), kAvailable);
  }
}

void InboxManager::LoadMessages() {
  for (const engine::Template* messageTemplate : allMessageTemplates) {
    if (messageTemplate == nullptr) continue;
    const std::string status = StatusOf(*messageTemplate, kNotStarted);
    engine::Log::Info("Loading Message: " + NormalizeName(messageTemplate->Name()) +
                      " with Status: " + status);
    // An empty status is taken as "available".
    if (status == kAvailable || status.empty()) CreateEntry(*messageTemplate);
  }
  UpdateMessageAvailability();
}

void InboxManager::CheckAndInstantiateTutorialMessage() {
  const engine::PreferenceStore* store = Preferences();
  // A missing store counts as tutorial not completed, so the entry is still made.
  const int tutorialCompleted = store != nullptr ? store->GetInt(TutorialCompletedKey, 0) : 0;
  if (tutorialCompleted == 0 && tutorialMessageTemplate != nullptr)
    CreateEntry(*tutorialMessageTemplate);
}

// The two panels depend on the child count of inboxParent, and one of them also on the statuses.
// With no children and one conversation still not started, endOfContentObject shows and
// completedAllMessagesObject stays hidden; once all are completed, both show. Null templates are
// skipped, so a list without templates counts as all completed.
void InboxManager::UpdateMessageAvailability() {
  bool allCompleted = true;
  for (const engine::Template* messageTemplate : allMessageTemplates) {
    if (messageTemplate != nullptr && StatusOf(*messageTemplate, kNotStarted) != kCompleted) {
      allCompleted = false;
      break;
    }
  }
  engine::Log::Info("All messages completed: " + std::string(TrueOrFalse(allCompleted)));
  const bool inboxEmpty = !inboxParent || inboxParent->ChildCount() == 0;
  engine::Log::Info("Inbox is empty: " + std::string(TrueOrFalse(inboxEmpty)));
  if (endOfContentObject) endOfContentObject->SetActive(inboxEmpty);
  if (completedAllMessagesObject) completedAllMessagesObject->SetActive(inboxEmpty && allCompleted);
}

void InboxManager::MessageCompleted(engine::SceneNode& completedMessage,
                                    const std::vector<const engine::Template*>& followUpMessages) {
  if (!devMode) {
    // The entry's root is the copy made from the template, so its name gives the key. A node
    // without a parent falls back to its own name.
    const engine::SceneNode* root = completedMessage.Parent();
    const std::string name =
        NormalizeName(root != nullptr ? root->Name() : completedMessage.Name());
    SaveMessageState(name, followUpMessages);
    if (tutorialMessageTemplate != nullptr &&
        name == NormalizeName(tutorialMessageTemplate->Name())) {
      if (engine::PreferenceStore* store = Preferences()) store->SetInt(TutorialCompletedKey, 1);
    }
  }
  // Must follow SaveMessageState: a follow-up is listed only if the store already says available.
  InstantiateFollowUpMessages(followUpMessages);
  if (HasEngine()) GetEngine().Destroy(completedMessage);
  UpdateMessageAvailability();
}

void InboxManager::SaveMessageState(std::string_view completedMessageName,
                                    const std::vector<const engine::Template*>& followUpMessages) {
  const std::string key = NormalizeName(completedMessageName);
  SetStatus(key, kCompleted);
  engine::Log::Info(key + " set to completed");
  for (const engine::Template* followUp : followUpMessages) {
    // The empty default makes a follow-up without a record count as not completed, so it becomes
    // available. A completed one is left alone and is not offered again.
    if (followUp == nullptr || StatusOf(*followUp, "") == kCompleted) continue;
    const std::string followUpKey = NormalizeName(followUp->Name());
    SetStatus(followUpKey, kAvailable);
    engine::Log::Info(followUpKey + " set to available");
  }
  SaveStore();
}

void InboxManager::InstantiateFollowUpMessages(
    const std::vector<const engine::Template*>& followUpMessages) {
  for (const engine::Template* followUp : followUpMessages) {
    if (followUp == nullptr || StatusOf(*followUp, kNotStarted) != kAvailable) continue;
    // Already listed (made available earlier by the story order): a second entry would be the
    // same conversation twice.
    if (HasEntryFor(*followUp)) continue;
    CreateEntry(*followUp);
    engine::Log::Info("Instantiating follow-up message: " + followUp->Name());
  }
  SaveStore();
  UpdateMessageAvailability();
}

void InboxManager::ResetInbox() {
  ClearSavedMessages();
  if (inboxParent && HasEngine()) {
    // Destroyed entries remain children until the frame ends, so the list keeps its size during
    // this loop and the old entries still count in the updates below.
    for (const auto& child : inboxParent->Children()) GetEngine().Destroy(*child);
  }
  // InitializeMessageAvailability is not run again: with the statuses cleared there is no
  // completed conversation to unlock from.
  LoadMessages();
  CheckAndInstantiateTutorialMessage();
  UpdateMessageAvailability();
}

void InboxManager::CreateEntry(const engine::Template& messageTemplate) {
  if (!inboxParent || !HasEngine()) return;
  TextSizeScaler::FitNewLabels(GetEngine().Instantiate(messageTemplate, *inboxParent));
}

bool InboxManager::HasEntryFor(const engine::Template& messageTemplate) const {
  if (!inboxParent) return false;
  // Both names are normalized, because a copy's name may carry a "(Clone)" that the template's
  // lacks.
  const std::string key = NormalizeName(messageTemplate.Name());
  return std::any_of(inboxParent->Children().begin(), inboxParent->Children().end(),
                     [&key](const auto& child) {
                       // An entry already on its way out does not count, so its conversation can
                       // be listed anew in the same frame.
                       return !child->IsDestroyRequested() && NormalizeName(child->Name()) == key;
                     });
}

}  // namespace game
