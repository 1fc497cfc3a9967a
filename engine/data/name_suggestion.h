#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The name a designer most likely meant when what they wrote names nothing: of the candidates
// offered, the one fewest typing slips away (a letter left out, added, changed, or two swapped),
// letter case counting as no slip at all, provided that is few enough for the name to still be
// recognisable (one slip in a short name, up to three in a long one). When several are equally
// near (answerC: answerA or answerB?), all of them are named, up to three, in the order offered.
class NameSuggestion {
 public:
  explicit NameSuggestion(std::string_view written);

  // `candidate` is what would be suggested; `comparedAs` is what is set beside the written
  // name, when that is only a part of it (the last part of a picture key, say).
  void Consider(std::string_view candidate, std::string_view comparedAs);
  void Consider(std::string_view candidate) { Consider(candidate, candidate); }

  bool Found() const { return !best_.empty(); }
  // "; did you mean 'Name'?" (or "'A' or 'B'?") to end a message with, or nothing.
  std::string DidYouMean() const;

 private:
  std::string written_;
  std::string folded_;
  std::size_t allowed_;
  std::size_t bestSlips_ = 0;
  std::size_t bestCaseSlips_ = 0;
  std::vector<std::string> best_;  // equally near, in the order offered
};

// Typing slips between two texts: letters left out, added or changed, and neighbours swapped
// (the optimal string alignment distance), over bytes.
std::size_t TypingSlips(std::string_view a, std::string_view b);

}  // namespace engine
