/*
 * Holds the counts recorded during play against the loaded story and works out what was reached.
 * ReportCoverage sends each conversation through one ConversationReader, which tallies into that
 * conversation's result and into the shared report's totals. Parts count towards the totals
 * whether reached or not, and messages, answers, pictures and calls without a count are listed
 * with their place in the files. A second look goes the other way, from the records to the story,
 * and leaves notes on entries that match nothing. The report then turns the sums into text and
 * verdicts.
 */
#include "game/content/tool/coverage_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "game/content/tool/story_text.h"

namespace game {

namespace {

// An index without an entry counts as 0, so a message that was never shown needs no entry in the
// records.
std::int64_t CountOf(const std::map<std::int32_t, std::int64_t>& counts, std::size_t index) {
  const auto it = counts.find(static_cast<std::int32_t>(index));
  return it == counts.end() ? 0 : it->second;
}

// Slot 0 is answer A and slot 1 answer B, the order in which ReadAnswers lists them. A null
// record, for a conversation the records do not know, counts as never taken.
std::int64_t Taken(const StoryCoverage::Conversation* record, std::size_t index, int slot) {
  if (record == nullptr) return 0;
  const auto it = record->answers.find(static_cast<std::int32_t>(index));
  return it == record->answers.end() ? 0 : it->second[static_cast<std::size_t>(slot)];
}

std::int64_t CountOf(const StoryCoverage::Counts& counts, const std::string& key) {
  const auto it = counts.find(key);
  return it == counts.end() ? 0 : it->second;
}

// The one place where tallies grow, which keeps reached from passing total.
void Tally(CoverageTally& tally, bool reached) {
  ++tally.total;
  if (reached) ++tally.reached;
}

// Reads one conversation against the records, and adds what it counts to the story's totals.
class ConversationReader {
 public:
  // One reader serves the whole story. The report and the set of pictures are held by reference
  // and gather results from one Read to the next, so both must outlive it.
  ConversationReader(const ContentLibrary& library, const StoryCoverage& coverage,
                     CoverageReport& report, std::set<std::string>& picturesCounted)
      : library_(library),
        coverage_(coverage),
        report_(report),
        picturesCounted_(picturesCounted) {}

  ConversationCoverage Read(const MessageSO& conversation) {
    ConversationCoverage result;
    result.name = conversation.name;
    const RecordSource* source = library_.SourceOf(&conversation);
    result.file = source ? source->file : std::string();
    result.line = source ? std::max(source->line, 1) : 0;
    const StoryCoverage::Conversation* record = coverage_.Find(conversation.name);
    if (record) {
      result.opened = record->opened;
      result.completed = record->completed;
    }
    // Runs without a record too: the messages of a conversation nobody opened must still raise the
    // totals.
    if (const DialogueSO* dialogue = conversation.dialogueSO) ReadLines(*dialogue, record, result);
    ReadCall(conversation, source, result);
    // Has to follow the reading above, since it replaces the list of unreached parts. The tallies
    // made on the way stay, so an unopened conversation with 12 messages still reports 0 of 12.
    if (result.opened == 0) {
      // Everything in it went unreached; one line says so better than a line for each part.
      result.unreached.assign(
          1, {result.file, result.line, "never opened, so none of it was reached"});
    } else if (result.completed == 0) {
      // Put at the front, so that it comes before the single parts that explain it.
      result.unreached.insert(result.unreached.begin(),
                              {result.file, result.line, "opened but never completed"});
    }
    return result;
  }

 private:
  void ReadLines(const DialogueSO& dialogue, const StoryCoverage::Conversation* record,
                 ConversationCoverage& result) {
    const RecordSource* source = library_.SourceOf(&dialogue);
    // A dialogue can have a source of its own; the conversation's file stands in when it has none.
    const std::string file = source ? source->file : result.file;
    const std::vector<Message>& lines = dialogue.messages;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Message& line = lines[i];
      const int at = LineInFile(source, i);
      const bool shown = record && CountOf(record->lines, i) > 0;
      // Each tally is made twice, for this conversation and for the story. Leaving out one would
      // make the conversation's figures and the total disagree.
      Tally(result.totals.lines, shown);
      Tally(report_.totals.lines, shown);
      if (!shown)
        result.unreached.push_back(
            {file, at, MessageName(i, source) + " was never shown: " + MessageContent(line)});
      if (line.messageType == MessageType::Choice)
        ReadAnswers(line, i, source, file, record, result);
      if (line.messageType == MessageType::Image && line.saveToGallery && line.messageImage)
        ReadPicture(*line.messageImage, i, source, file, result);
      // A transcript is counted under the key of its clip, so it takes both a clip and some text.
      if (line.messageType == MessageType::Audio && line.messageAudioClip &&
          !line.transcript.Empty())
        ReadTranscript(line.messageAudioClip->key, result);
    }
    if (record == nullptr) return;
    // The reverse check: with 4 messages the valid indexes are 0 to 3, so a count for message 4
    // becomes a note and does not touch the tallies.
    for (const auto& [index, count] : record->lines) {
      if (index >= 0 && static_cast<std::size_t>(index) < lines.size()) continue;
      report_.notes.push_back("the records count message " + std::to_string(index) + " of " +
                              result.name + ", which has " + std::to_string(lines.size()) +
                              " messages: they were made with another version of it");
    }
  }

  void ReadAnswers(const Message& line, std::size_t index, const RecordSource* source,
                   const std::string& file, const StoryCoverage::Conversation* record,
                   ConversationCoverage& result) {
    // Null when the source has no entry for this message; the finding then points at the message's
    // own line instead of the answer's.
    const LineSource* lineSource =
        source && index < source->lines.size() ? &source->lines[index] : nullptr;
    const std::pair<const std::string*, const char*> answers[] = {{&line.choice.answerA, "A"},
                                                                  {&line.choice.answerB, "B"}};
    for (int slot = 0; slot < 2; ++slot) {
      const auto& [answer, letter] = answers[slot];
      if (answer->empty()) continue;  // no button is made for it
      const bool taken = Taken(record, index, slot) > 0;
      Tally(result.totals.answers, taken);
      Tally(report_.totals.answers, taken);
      if (taken) continue;
      const std::string field = std::string("choice.answer") + letter;
      const int at = lineSource ? lineSource->fields.LineOf(field, LineInFile(source, index))
                                : LineInFile(source, index);
      result.unreached.push_back({file, at,
                                  "answer " + std::string(letter) + " of " +
                                      MessageName(index, source) + " was never taken: \"" +
                                      Excerpt(*answer, 60) + "\""});
    }
  }

  // Called for each message that saves a picture, so one picture can come by several times.
  void ReadPicture(const engine::PictureAsset& picture, std::size_t index,
                   const RecordSource* source, const std::string& file,
                   ConversationCoverage& result) {
    const bool collected = CountOf(coverage_.Pictures(), picture.key) > 0;
    Tally(result.totals.media, collected);
    // insert reports true only the first time a key is seen. A picture saved in two conversations
    // counts once in each of them but once in the story, so the media of the conversations can add
    // up to more than the total.
    if (picturesCounted_.insert(picture.key).second) Tally(report_.totals.media, collected);
    if (collected) return;
    const LineSource* lineSource =
        source && index < source->lines.size() ? &source->lines[index] : nullptr;
    const int at = lineSource ? lineSource->fields.LineOf("messageImage", LineInFile(source, index))
                              : LineInFile(source, index);
    result.unreached.push_back({file, at,
                                "the picture " + picture.key + " of " + MessageName(index, source) +
                                    " was never collected"});
  }

  // Adds to the tallies only: a transcript that was not shown is not listed among the unreached
  // parts.
  void ReadTranscript(const std::string& clip, ConversationCoverage& result) {
    const bool shown = CountOf(coverage_.Transcripts(), clip) > 0;
    Tally(result.totals.transcripts, shown);
    Tally(report_.totals.transcripts, shown);
  }

  void ReadCall(const MessageSO& conversation, const RecordSource* source,
                ConversationCoverage& result) {
    // Without a clip there is no key to look a call up by, so nothing is counted.
    if (!conversation.triggersPhoneCall || conversation.phoneCallClip == nullptr) return;
    const std::string& clip = conversation.phoneCallClip->key;
    // Calls are counted by clip, so conversations that ring with the same clip share one count.
    const bool rang = CountOf(coverage_.Calls(), clip) > 0;
    if (!conversation.transcript.Empty()) ReadTranscript(clip, result);
    // Calls and collected pictures go into the same media tally.
    Tally(result.totals.media, rang);
    Tally(report_.totals.media, rang);
    if (rang) return;
    const std::string caller = conversation.callerCharacterSO
                                   ? conversation.callerCharacterSO->characterName + "'s call"
                                   : std::string("the call");
    const int at = source ? source->fields.LineOf("triggersPhoneCall", result.line) : result.line;
    result.unreached.push_back({result.file, at, caller + " (" + clip + ") never rang"});
  }

  const ContentLibrary& library_;
  const StoryCoverage& coverage_;
  CoverageReport& report_;
  std::set<std::string>& picturesCounted_;
};

void NoteUnknownRecords(const ContentLibrary& library, const StoryCoverage& coverage,
                        CoverageReport& report) {
  // Catches whole conversations the reader never meets, because it starts from the story and not
  // from the records.
  for (const auto& [name, record] : coverage.Conversations()) {
    if (!library.Find<MessageSO>(name))
      report.notes.push_back("the records count a conversation " + name +
                             " that the story does not have (renamed or removed?)");
  }
}

}  // namespace

// Multiplies instead of dividing, and is strict: for 80 percent, 4 of 5 gives 400 < 400, not
// below, while 3 of 4 gives 300 < 320, below. With nothing to reach, no percentage is missed.
bool CoverageTally::Below(double percent) const {
  if (total == 0) return false;
  return static_cast<double>(reached) * 100.0 < percent * static_cast<double>(total);
}

std::string CoverageTally::Describe(const char* what, bool withShare) const {
  std::string text = std::to_string(reached) + " of " + std::to_string(total) + " " + what;
  if (!withShare) return text;
  if (total == 0) return text + " (none to reach)";
  // Cut to one decimal, not rounded, so that 100.0% appears only when everything was reached: 1999
  // of 2000 gives 999.5, cut to 999, and prints 99.9.
  const double share = std::floor(static_cast<double>(reached) * 1000.0 / total) / 10.0;
  char figure[16];
  std::snprintf(figure, sizeof figure, "%.1f", share);
  return text + " (" + figure + "%)";
}

std::string UnreachedPart::ToString() const {
  return file + ":" + std::to_string(line) + ": " + what;
}

// Transcripts are left out here and in Below; they show up only in the text.
bool CoverageReport::Complete() const {
  return completed.Complete() && totals.lines.Complete() && totals.answers.Complete() &&
         totals.media.Complete();
}

// One tally under the mark is enough, so a high share of messages cannot make up for a low share
// of answers.
bool CoverageReport::Below(double percent) const {
  return completed.Below(percent) || totals.lines.Below(percent) || totals.answers.Below(percent) ||
         totals.media.Below(percent);
}

std::string CoverageReport::ToText() const {
  std::string text;
  for (const ConversationCoverage& conversation : conversations) {
    const CoverageTotals& t = conversation.totals;
    text += conversation.name + " (" + conversation.file +
            "): " + t.lines.Describe("messages", false) + ", " +
            t.answers.Describe("answers", false) + ", " + t.media.Describe("media", false) + "\n";
    for (const UnreachedPart& part : conversation.unreached) text += "  " + part.ToString() + "\n";
  }
  for (const std::string& note : notes) text += "note: " + note + "\n";
  text += "Total: " + completed.Describe("conversations completed", true) + ", " +
          totals.lines.Describe("messages", true) + ", " +
          totals.answers.Describe("answers", true) + ", " + totals.media.Describe("media", true);
  // A story without transcripts gets no figure for them, unlike the other tallies, which then say
  // that there is none to reach.
  if (totals.transcripts.total > 0)
    text += ", " + totals.transcripts.Describe("transcripts shown", true);
  text += "\n";
  return text;
}

CoverageReport ReportCoverage(const ContentLibrary& library, const StoryCoverage& coverage) {
  CoverageReport report;
  // Lives as long as the reader, across all conversations; a new set for each would count shared
  // pictures again.
  std::set<std::string> picturesCounted;
  ConversationReader reader(library, coverage, report, picturesCounted);
  for (const auto& conversation : library.Conversations()) {
    report.conversations.push_back(reader.Read(*conversation));
    Tally(report.completed, report.conversations.back().completed > 0);
  }
  // Comes last, so these notes follow those about single messages.
  NoteUnknownRecords(library, coverage, report);
  return report;
}

}  // namespace game
