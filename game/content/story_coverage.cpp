/*
 * Turns story events into counts, held per conversation and in separate tables for pictures, calls
 * and transcripts. Reporting methods raise one count each, creating the entry on first use, and
 * Merge folds another record in by the same addition. Every sum goes through AddCounts, so a count
 * stops at the maximum rather than overflowing.
 */
#include "game/content/story_coverage.h"

#include <limits>

namespace game {

namespace {

void Count(StoryCoverage::Counts& counts, std::string_view key) {
  // The map's transparent comparison lets a string_view be looked up directly; a std::string is
  // built only for a new key.
  auto it = counts.find(key);
  if (it == counts.end()) it = counts.emplace(std::string(key), 0).first;
  it->second = AddCounts(it->second, 1);
}

template <class Map>
void MergeCounts(Map& into, const Map& from) {
  // A key missing from `into` starts at zero through operator[], so it ends up with the other
  // record's count.
  for (const auto& [key, count] : from) into[key] = AddCounts(into[key], count);
}

}  // namespace

std::int64_t AddCounts(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  // Negative inputs count as zero, which also keeps `kMost - b` from overflowing. The limit is
  // tested before adding: with a = kMost - 1 and b = 2, a exceeds kMost - 2, so the result is
  // kMost.
  if (a < 0) a = 0;
  if (b < 0) b = 0;
  return a > kMost - b ? kMost : a + b;
}

// The returned reference survives later insertions, since std::map doesn't move its elements.
StoryCoverage::Conversation& StoryCoverage::Entry(std::string_view conversation) {
  auto it = conversations_.find(conversation);
  if (it == conversations_.end())
    it = conversations_.emplace(std::string(conversation), Conversation{}).first;
  return it->second;
}

// Unlike Entry, a lookup here adds nothing: an unknown name gives null.
const StoryCoverage::Conversation* StoryCoverage::Find(std::string_view conversation) const {
  const auto it = conversations_.find(conversation);
  return it == conversations_.end() ? nullptr : &it->second;
}

void StoryCoverage::ConversationOpened(std::string_view conversation) {
  Conversation& entry = Entry(conversation);
  entry.opened = AddCounts(entry.opened, 1);
}

void StoryCoverage::LineShown(std::string_view conversation, std::int32_t line) {
  if (line < 0) return;  // the chat never shows one; nothing could be reported against it
  std::int64_t& shown = Entry(conversation).lines[line];
  shown = AddCounts(shown, 1);
}

void StoryCoverage::AnswerTaken(std::string_view conversation, std::int32_t line,
                                ChoiceAnswer answer) {
  // Returning before Entry keeps a negative line from creating an empty conversation.
  if (line < 0) return;
  std::int64_t& taken = Entry(conversation).answers[line][answer == ChoiceAnswer::A ? 0 : 1];
  taken = AddCounts(taken, 1);
}

void StoryCoverage::ConversationCompleted(std::string_view conversation) {
  Conversation& entry = Entry(conversation);
  entry.completed = AddCounts(entry.completed, 1);
}

void StoryCoverage::PictureCollected(std::string_view pictureKey) {
  Count(pictures_, pictureKey);
}

void StoryCoverage::CallRang(std::string_view clipKey) {
  Count(calls_, clipKey);
}

void StoryCoverage::TranscriptShown(std::string_view clipKey) {
  Count(transcripts_, clipKey);
}

void StoryCoverage::Merge(const StoryCoverage& other) {
  for (const auto& [name, theirs] : other.conversations_) {
    // A conversation known only to `other` is created here, even if all its counts are zero.
    Conversation& ours = Entry(name);
    ours.opened = AddCounts(ours.opened, theirs.opened);
    ours.completed = AddCounts(ours.completed, theirs.completed);
    MergeCounts(ours.lines, theirs.lines);
    for (const auto& [line, taken] : theirs.answers) {
      std::array<std::int64_t, 2>& counts = ours.answers[line];
      counts[0] = AddCounts(counts[0], taken[0]);
      counts[1] = AddCounts(counts[1], taken[1]);
    }
  }
  MergeCounts(pictures_, other.pictures_);
  MergeCounts(calls_, other.calls_);
  MergeCounts(transcripts_, other.transcripts_);
}

}  // namespace game
