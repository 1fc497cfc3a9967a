#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

enum class ChoiceAnswer { A, B };

// What playthroughs reached of the story, counted: the conversations opened and completed, the
// lines shown and the answers taken in each, the pictures collected and the calls that rang.
//
// A game started with --coverage provides one as an engine service; the chat, the inbox, the
// gallery and the phone call report to it when there is one and do nothing otherwise. The
// content tool reads the records of several runs, merges them and reports what none reached.
// Everything is named as the records name it (conversation names, picture and clip keys), so a
// record outlives the run that made it and can be read against the story files alone.
class StoryCoverage {
 public:
  struct Conversation {
    std::int64_t opened = 0;
    std::int64_t completed = 0;
    std::map<std::int32_t, std::int64_t> lines;  // line index -> times shown
    // Choice line index -> times the first and the second answer were taken.
    std::map<std::int32_t, std::array<std::int64_t, 2>> answers;

    bool operator==(const Conversation&) const = default;
  };
  using Counts = std::map<std::string, std::int64_t, std::less<>>;

  void ConversationOpened(std::string_view conversation);
  void LineShown(std::string_view conversation, std::int32_t line);
  void AnswerTaken(std::string_view conversation, std::int32_t line, ChoiceAnswer answer);
  void ConversationCompleted(std::string_view conversation);
  void PictureCollected(std::string_view pictureKey);
  void CallRang(std::string_view clipKey);
  // A voice message's or a call's transcript was on screen (the clip's key names it).
  void TranscriptShown(std::string_view clipKey);

  // Adds every count of `other` to this record's (saturating, never wrapping).
  void Merge(const StoryCoverage& other);

  const std::map<std::string, Conversation, std::less<>>& Conversations() const {
    return conversations_;
  }
  const Conversation* Find(std::string_view conversation) const;
  const Counts& Pictures() const { return pictures_; }
  const Counts& Calls() const { return calls_; }
  const Counts& Transcripts() const { return transcripts_; }
  bool Empty() const {
    return conversations_.empty() && pictures_.empty() && calls_.empty() && transcripts_.empty();
  }

  bool operator==(const StoryCoverage&) const = default;

  // For the file reader: the record of that conversation, made when it is new.
  Conversation& Entry(std::string_view conversation);
  Counts& MutablePictures() { return pictures_; }
  Counts& MutableCalls() { return calls_; }
  Counts& MutableTranscripts() { return transcripts_; }

 private:
  std::map<std::string, Conversation, std::less<>> conversations_;
  Counts pictures_;
  Counts calls_;
  Counts transcripts_;
};

// a + b, held at the largest count instead of wrapping.
std::int64_t AddCounts(std::int64_t a, std::int64_t b);

}  // namespace game
