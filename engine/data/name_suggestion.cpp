/*
 * Picks, out of the candidates offered one by one, the names closest to a written one. A candidate
 * is screened by length, then measured with letter case folded; the exact-case distance only
 * settles ties. The list of best names restarts when a nearer candidate comes and grows when one
 * is exactly as near, so the order of calls decides the order of names in the message.
 */
#include "engine/data/name_suggestion.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// A short name with two slips could be any other short name; a long one stays recognisable.
std::size_t AllowedSlips(std::size_t length) {
  // Whole division: 5 letters allow 1 slip, 6 allow 2, and 9 or more allow 3; even an empty name
  // allows 1.
  return std::clamp<std::size_t>(length / 3, 1, 3);
}

}  // namespace

std::size_t TypingSlips(std::string_view a, std::string_view b) {
  // Three rows of the table suffice: a swap looks two rows back.
  const std::size_t width = b.size() + 1;
  std::vector<std::size_t> before(width), previous(width), current(width);
  for (std::size_t j = 0; j < width; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j < width; ++j) {
      const std::size_t changed = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + changed});
      // "ab" against "ba" costs 2 as changes but 1 here: the row two back holds the cost before
      // both letters.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    // After both swaps previous is the row just filled and before the one above it; current holds
    // an old row that the next pass overwrites.
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

NameSuggestion::NameSuggestion(std::string_view written)
    : written_(written), folded_(Folded(written)), allowed_(AllowedSlips(written.size())) {}

void NameSuggestion::Consider(std::string_view candidate, std::string_view comparedAs) {
  if (comparedAs.empty() || candidate == written_) return;
  // Lengths far apart cannot be within the allowed slips; most candidates end here.
  const std::size_t longer = std::max(comparedAs.size(), written_.size());
  const std::size_t shorter = std::min(comparedAs.size(), written_.size());
  if (longer - shorter > allowed_) return;
  const std::size_t slips = TypingSlips(folded_, Folded(comparedAs));
  if (slips > allowed_) return;
  const std::size_t caseSlips = TypingSlips(written_, comparedAs);
  if (!best_.empty()) {
    // For "Inbx", both "inbox" and "Inbox" are 1 slip away when folded, but 2 and 1 in exact case,
    // so "Inbox" wins alone.
    if (slips > bestSlips_ || (slips == bestSlips_ && caseSlips > bestCaseSlips_)) return;
    if (slips == bestSlips_ && caseSlips == bestCaseSlips_) {
      if (std::find(best_.begin(), best_.end(), candidate) == best_.end())
        best_.emplace_back(candidate);
      return;
    }
  }
  best_.assign(1, std::string(candidate));
  bestSlips_ = slips;
  bestCaseSlips_ = caseSlips;
}

std::string NameSuggestion::DidYouMean() const {
  constexpr std::size_t kNamed = 3;
  if (best_.empty()) return {};
  std::string text = "; did you mean ";
  const std::size_t named = std::min(best_.size(), kNamed);
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) text += i + 1 == named ? " or " : ", ";
    text += "'" + best_[i] + "'";
  }
  return text + "?";
}

}  // namespace engine
