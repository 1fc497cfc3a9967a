#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/content/message_so.h"

namespace game {

// The inbox's view of the completed conversations: the names in a set, and each
// conversation's requirement verdict kept until a completion can change it. A completion
// changes only the verdicts of the conversation itself and of those that require it, so a
// story of many conversations fills its inbox in time linear in the conversations, however
// many are completed.
class RequirementChecks {
 public:
  enum class Outcome { AlreadyCompleted, RequirementMissing, AllMet };
  struct Verdict {
    Outcome outcome = Outcome::AllMet;
    std::string line;  // the information line the check logs
  };
  using Records = std::vector<std::shared_ptr<const MessageSO>>;

  // Starts over from a completion list, such as the one read from the save file.
  void Reset(const std::vector<std::string>& completed);
  void Complete(const std::string& name);
  bool IsCompleted(std::string_view name) const;
  // Whether `message` can never open: it asks for an answer of a completed conversation that
  // the player did not take. A requirement on such a conversation counts as met, so a later
  // conversation can wait for "whichever side was taken" by requiring every side's
  // conversation: it opens once the side taken is read.
  bool CanNoLongerOpen(const MessageSO& message) const;

  // Judges the records of `records` from now on; the verdicts kept are dropped when it is not
  // the list (the same records, in the same order) judged before. Once before each fill.
  void Follow(const Records& records);
  // The verdict on the followed list's `index`th record (which must be set), worked out again
  // only when a completion since the last time may have changed it.
  const Verdict& Check(std::size_t index);

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

  Verdict Judge(const MessageSO& message) const;
  void Forget(std::string_view name);

  NameSet completed_;
  // The list the verdicts belong to; held, so that no record of it is freed and another one
  // takes its address while a verdict on it is kept.
  Records records_;
  std::vector<std::optional<Verdict>> verdicts_;
  // For each name, the records whose verdict its completion can change.
  std::unordered_map<std::string, std::vector<std::size_t>, NameHash, std::equal_to<>> dependents_;
};

}  // namespace game
