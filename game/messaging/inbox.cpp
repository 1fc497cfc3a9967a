/*
 * Decides which conversations the inbox lists, and holds at most one phone call waiting to ring.
 * Completed conversations and remembered answers share one saved list of names; Complete adds to
 * it, and Checks() keeps the requirement checker in step with it. PopulateInbox turns records
 * whose requirements are met into entries, and UpdateMessageAvailability then sets the end panels
 * from the result, so it has to run second. Completing a conversation may queue a call, which
 * waits until TriggerPhoneCall hands it to the phone.
 */
#include "game/messaging/inbox.h"

#include <algorithm>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/content/story_coverage.h"
#include "game/messaging/list_rows.h"
#include "game/messaging/message_handler.h"
#include "game/messaging/phone_call.h"
#include "game/save/save_data_owners.h"
#include "game/save/save_system.h"
#include "game/services/options/text_size_scaler.h"

namespace game {

namespace {

const char* TrueOrFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void Inbox::OnCreate() {
  if (!ClaimInstance(engine::NewcomerRule::DestroyAndStop, engine::Lifetime::AcrossLoads)) return;
  SaveDataOwners::Join(*this, &Inbox::ReloadFromSaves);
}

void Inbox::OnStart() {
  completionData = SaveSystem::Load();
  // Forces the checker to be rebuilt from the loaded list; Checks() compares sizes and would miss
  // different names in equal number.
  checkedCompletions_ = kNotRead;
  PopulateInbox();
  UpdateMessageAvailability();
}

void Inbox::OnHandOver(const engine::HandOver& handOver) {
  // The list and panels of a scene loaded again are the template's, empty: fill them as the
  // first start did, from what this inbox holds.
  if (!handOver.AdoptedAny()) return;
  PopulateInbox();
  UpdateMessageAvailability();
}

// Use this instead of checks_ directly: it rebuilds the checker when the list's length has
// changed, for example after it was cleared.
RequirementChecks& Inbox::Checks() {
  const std::vector<std::string>& completed = completionData.completedMessages;
  if (checkedCompletions_ != completed.size()) {
    checks_.Reset(completed);
    checkedCompletions_ = completed.size();
  }
  return checks_;
}

bool Inbox::IsCompleted(const std::string& name) {
  return Checks().IsCompleted(name);
}

// Only adds entries: those already listed stay, even if their requirements would now fail. Callers
// that need a list made from nothing call RemoveAllEntries first.
void Inbox::PopulateInbox() {
  if (!inboxParent || messageTemplate == nullptr) return;  // its list died with an old scene
  std::set<std::string, std::less<>> shown;
  for (const auto& child : inboxParent->Children()) {
    const auto* handler = child->GetComponent<MessageHandler>();
    if (handler != nullptr && handler->messageData) shown.insert(handler->messageData->name);
  }
  // Check(index) below goes by position in messages, so the checker is given the current list
  // first.
  Checks().Follow(messages);
  for (std::size_t index = 0; index < messages.size(); ++index) {
    const std::shared_ptr<const MessageSO>& record = messages[index];
    if (!record) continue;
    // The requirement check comes first, so its log line is there for every record.
    if (!AllRequirementsMet(index)) continue;
    if (shown.contains(record->name)) continue;
    engine::SceneNode& entry = GetEngine().Instantiate(*messageTemplate, *inboxParent);
    entry.SetName(record->name);
    TextSizeScaler::FitNewLabels(entry);
    if (auto* handler = entry.GetComponent<MessageHandler>()) {
      handler->InitializeMessage(record);
    } else {
      engine::Log::Error("MessageHandler script not found on the instantiated message blueprint.");
    }
  }
}

bool Inbox::AllRequirementsMet(std::size_t index) {
  const RequirementChecks::Verdict& verdict = Checks().Check(index);
  engine::Log::Info(verdict.line);
  return verdict.outcome == RequirementChecks::Outcome::AllMet;
}

void Inbox::UpdateMessageAvailability() {
  // A null record counts as settled, so a gap in the list cannot hold back the completed panel.
  const bool allCompleted =
      std::all_of(messages.begin(), messages.end(),
                  [this](const auto& record) { return !record || IsSettled(*record); });
  engine::Log::Info(std::string("All messages completed: ") + TrueOrFalse(allCompleted));
  const bool empty = !inboxParent || inboxParent->ChildCount() == 0;
  engine::Log::Info(std::string("Inbox is empty: ") + TrueOrFalse(empty));
  // An empty inbox shows this panel even while some conversation is unsettled; the next one also
  // needs everything settled.
  if (endOfContentObject) endOfContentObject->SetActive(empty);
  if (completedAllMessagesObject) completedAllMessagesObject->SetActive(empty && allCompleted);
}

// A record that can no longer open counts as done; otherwise it would keep the completed panel
// hidden for good.
bool Inbox::IsSettled(const MessageSO& record) {
  return IsCompleted(record.name) || Checks().CanNoLongerOpen(record);
}

void Inbox::RememberAnswer(const std::string& conversation, const std::string& label) {
  if (label.empty()) return;
  // Conversation "Intro" with label "Yes" is stored as "Intro.Yes", the form that
  // answerRequirements is compared with.
  const std::string answer = conversation + "." + label;
  const bool asked = std::any_of(messages.begin(), messages.end(), [&](const auto& record) {
    return record && std::find(record->answerRequirements.begin(), record->answerRequirements.end(),
                               answer) != record->answerRequirements.end();
  });
  // An answer no record asks for is dropped, which keeps the saved list to names that matter.
  if (!asked || !Complete(answer)) return;
  engine::Log::Info("Remembered answer: " + answer);
}

// Returns true only for a name that is new, so callers can tie one-time effects to it.
bool Inbox::Complete(const std::string& name) {
  RequirementChecks& checks = Checks();
  if (checks.IsCompleted(name)) return false;
  completionData.completedMessages.push_back(name);
  checks.Complete(name);
  // The checker has just learnt the name itself. Moving the count along, say from 4 to 5, spares a
  // full rebuild at the next Checks().
  checkedCompletions_ = completionData.completedMessages.size();
  SaveSystem::Save(completionData);
  return true;
}

void Inbox::MarkMessageAsCompleted(const std::string& messageName) {
  // Counted every time, also for a conversation completed on an earlier run.
  if (auto* coverage = GetEngine().Service<StoryCoverage>())
    coverage->ConversationCompleted(messageName);
  // A repeated completion stops here, so it cannot queue its phone call a second time.
  if (!Complete(messageName)) return;
  engine::Log::Info("Marked message as completed: " + messageName);

  const auto asksForCall = std::find_if(messages.begin(), messages.end(), [&](const auto& r) {
    return r && r->name == messageName && r->triggersPhoneCall;
  });
  if (asksForCall == messages.end()) return;
  const MessageSO& record = **asksForCall;
  const CharacterSO* caller = record.callerCharacterSO;
  // A missing caller is logged but does not stop the call, which is queued with an empty name and
  // no picture.
  if (caller == nullptr)
    engine::Log::Warning(messageName + " asks for a phone call but names no caller.");
  QueuePhoneCall(record.phoneCallClip, caller ? caller->characterName : std::string(),
                 caller ? caller->profilePicture : nullptr, record.transcript);
}

void Inbox::QueuePhoneCall(const engine::ClipAsset* phoneCallClip, const std::string& characterName,
                           const engine::PictureAsset* profilePicture,
                           const Transcript& transcript) {
  if (phoneCallClip == nullptr) {
    engine::Log::Warning("Attempted to queue a phone call with a null clip.");
    return;
  }
  // There is one slot: a second request is dropped, not kept for later.
  if (phoneCallQueued) {
    engine::Log::Info("A phone call is already queued. Ignoring additional request.");
    return;
  }
  queuedPhoneCallClip = phoneCallClip;
  phoneCallQueued = true;
  queuedCallerName_ = characterName;
  queuedCallerPicture_ = profilePicture;
  queuedTranscript_ = transcript;
  ShowCallerOn(
      PhoneCall::Instance(GetEngine()));  // may be none yet: it is written again on ringing
  engine::Log::Info("Phone call queued: " + phoneCallClip->name + " from " + characterName);
}

void Inbox::ShowCallerOn(PhoneCall* phone) const {
  if (phone == nullptr) return;
  if (phone->callerIDText) phone->callerIDText->text = queuedCallerName_;
  if (phone->callerIDImage) phone->callerIDImage->picture = queuedCallerPicture_;
}

void Inbox::TriggerPhoneCall() {
  if (!phoneCallQueued || queuedPhoneCallClip == nullptr) {
    engine::Log::Info("No phone call queued to trigger.");
    return;
  }
  engine::Log::Info("Phone call triggered.");
  PhoneCall* phone = GetEngine().FindFirst<PhoneCall>();
  // Returning here leaves the call queued, so a later visit can still ring it.
  if (phone == nullptr) {
    engine::Log::Warning("PhoneCall script not found in the scene.");
    return;
  }
  // The phone found now may not be the one present when the call was queued, so caller, clip and
  // transcript are all written before it rings.
  ShowCallerOn(phone);
  phone->phoneCallClip = queuedPhoneCallClip;
  phone->phoneCallTranscript = queuedTranscript_;
  phone->Node().SetActive(true);
  phone->TriggerCall();
  // The caller's name, picture and transcript are left in place, because RingAgainLater is given
  // just the clip and relies on them.
  queuedPhoneCallClip = nullptr;
  phoneCallQueued = false;
}

void Inbox::RingAgainLater(const engine::ClipAsset* phoneCallClip) {
  // A call queued in the meantime wins, since its caller details have replaced those of the call
  // that rang.
  if (phoneCallQueued || phoneCallClip == nullptr) return;
  queuedPhoneCallClip = phoneCallClip;
  phoneCallQueued = true;
  engine::Log::Info("Phone call queued again: " + phoneCallClip->name + " from " +
                    queuedCallerName_);
}

void Inbox::ResetAndPopulateInbox() {
  // Remembered answers go too, as they are in the same list.
  completionData.completedMessages.clear();
  SaveSystem::Save(completionData);
  RemoveAllEntries();
  PopulateInbox();
  UpdateMessageAvailability();
}

void Inbox::ReloadFromSaves() {
  completionData = SaveSystem::Load();
  checkedCompletions_ = kNotRead;
  // A call queued by a conversation the reset took away must not ring on the next visit home.
  phoneCallQueued = false;
  queuedPhoneCallClip = nullptr;
  queuedCallerName_.clear();
  queuedCallerPicture_ = nullptr;
  queuedTranscript_ = {};
  // Entries go before the refill, which would otherwise keep those the reloaded progress no longer
  // opens.
  RemoveAllEntries();
  PopulateInbox();
  UpdateMessageAvailability();
}

void Inbox::RemoveAllEntries() {
  RemoveListRows(GetEngine(), inboxParent.Get());
}

}  // namespace game
