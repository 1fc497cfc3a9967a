/*
 * Decides which conversations may open and remembers each decision until a completed name can
 * alter it. Follow takes the list and builds dependents_, which leads from a name to the indices
 * it affects; Check then judges a record on first request and keeps the verdict. Complete adds a
 * name and empties just the verdicts listed under it. Follow has to come before Check, whose index
 * counts into the followed list.
 */
#include "game/messaging/requirement_checks.h"

#include <algorithm>

namespace game {

// The followed list and dependents_ stay, since they depend on the records and not on what is
// completed.
void RequirementChecks::Reset(const std::vector<std::string>& completed) {
  completed_.clear();
  completed_.insert(completed.begin(), completed.end());
  verdicts_.assign(verdicts_.size(), std::nullopt);
}

void RequirementChecks::Complete(const std::string& name) {
  if (!completed_.insert(name).second) return;
  Forget(name);
}

bool RequirementChecks::IsCompleted(std::string_view name) const {
  return completed_.find(name) != completed_.end();
}

// With "Mia" completed but not "Mia.Yes", a message asking for "Mia.Yes" is shut out for good. The
// last dot splits the name, so a conversation's own name may contain dots; an answer without a dot
// shuts nothing out.
bool RequirementChecks::CanNoLongerOpen(const MessageSO& message) const {
  return std::any_of(message.answerRequirements.begin(), message.answerRequirements.end(),
                     [this](const std::string& answer) {
                       const std::size_t dot = answer.rfind('.');
                       return dot != std::string::npos && !IsCompleted(answer) &&
                              IsCompleted(std::string_view(answer).substr(0, dot));
                     });
}

void RequirementChecks::Forget(std::string_view name) {
  const auto it = dependents_.find(name);
  if (it == dependents_.end()) return;
  for (const std::size_t index : it->second) verdicts_[index].reset();
}

// The reference points into verdicts_ and lasts until that verdict is dropped or the list is
// replaced.
const RequirementChecks::Verdict& RequirementChecks::Check(std::size_t index) {
  std::optional<Verdict>& verdict = verdicts_[index];
  if (!verdict) verdict = Judge(*records_[index]);
  return *verdict;
}

void RequirementChecks::Follow(const Records& records) {
  if (records == records_) return;  // compares the records' addresses, one by one
  records_ = records;
  verdicts_.assign(records.size(), std::nullopt);
  dependents_.clear();
  for (std::size_t i = 0; i < records.size(); ++i) {
    // An empty slot is skipped but keeps its index, so verdicts_ and records_ stay aligned.
    if (!records[i]) continue;
    dependents_[records[i]->name].push_back(i);
    for (const MessageSO* required : records[i]->messageRequirements) {
      if (required == nullptr) continue;
      dependents_[required->name].push_back(i);
      // Whether the required one can still open changes with its answers' conversations.
      for (const std::string& answer : required->answerRequirements) {
        dependents_[answer].push_back(i);
        const std::size_t dot = answer.rfind('.');
        if (dot != std::string::npos) dependents_[answer.substr(0, dot)].push_back(i);
      }
    }
    for (const std::string& answer : records[i]->answerRequirements)
      dependents_[answer].push_back(i);
  }
}

// Every completed name consulted here, also through CanNoLongerOpen, must be entered in
// dependents_ by Follow, or a stale verdict would be kept. The first requirement missing ends the
// search, so the line names only that one.
RequirementChecks::Verdict RequirementChecks::Judge(const MessageSO& message) const {
  if (IsCompleted(message.name))
    return {Outcome::AlreadyCompleted, "Message already completed: " + message.name};
  for (const MessageSO* required : message.messageRequirements) {
    if (required == nullptr || IsCompleted(required->name) || CanNoLongerOpen(*required))
      continue;
    return {Outcome::RequirementMissing,
            "Requirement not met for: " + message.name + ", missing: " + required->name};
  }
  // A taken answer is kept among the completed names, as "<conversation>.<label>".
  for (const std::string& answer : message.answerRequirements) {
    if (IsCompleted(answer)) continue;
    return {Outcome::RequirementMissing,
            "Requirement not met for: " + message.name + ", missing the answer: " + answer};
  }
  return {Outcome::AllMet, "All requirements met for: " + message.name};
}

}  // namespace game
