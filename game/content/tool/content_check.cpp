#include "game/content/tool/content_check.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/outside_text.h"
#include "engine/ui/utf8.h"
#include "game/content/content_strings.h"
#include "game/content/tool/dialogue_paths.h"
#include "game/content/tool/entry_key_check.h"
#include "game/content/tool/file_name_check.h"
#include "game/content/tool/story_text.h"
#include "game/save/preference_keys.h"

namespace game {

// Builds "file:12:3: warning: field: message", leaving out the parts that are unset. A column
// without a line is dropped, since it would read as a line number. Escaping is applied to the
// whole text, so the file name and the field are covered as well as the message.
std::string ContentFinding::ToString() const {
  std::string text = file;
  if (line > 0) text += ":" + std::to_string(line);
  if (line > 0 && column > 0) text += ":" + std::to_string(column);
  switch (severity) {
    case FindingSeverity::Error:
      text += ": error: ";
      break;
    case FindingSeverity::Warning:
      text += ": warning: ";
      break;
    case FindingSeverity::Note:
      text += ": note: ";
      break;
  }
  if (!field.empty()) text += field + ": ";
  return engine::EscapeForLog(text + message);
}

std::string ContentFinding::ToStringWithoutSeverity() const {
  // The qualified call is needed because this class's own ToString hides the base one.
  return engine::EscapeForLog(engine::DataError::ToString());
}

ContentFinding FindingOf(engine::DataError error) {
  ContentFinding finding;
  // Only the DataError part is assigned; severity and atStartUp keep the defaults that
  // ContentFinding gives them.
  static_cast<engine::DataError&>(finding) = std::move(error);
  return finding;
}

ContentFinding MakeFinding(FindingSeverity severity, AtStartUp atStartUp, std::string file,
                           int line, std::string message) {
  ContentFinding finding;
  finding.file = std::move(file);
  finding.line = line;
  finding.message = std::move(message);
  finding.severity = severity;
  finding.atStartUp = atStartUp;
  return finding;
}

namespace {
int CountOf(const std::vector<ContentFinding>& findings, FindingSeverity severity) {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [&](const auto& f) { return f.severity == severity; }));
}
}  // namespace

int ContentCheckReport::Errors() const {
  return CountOf(findings, FindingSeverity::Error);
}

int ContentCheckReport::Warnings() const {
  return CountOf(findings, FindingSeverity::Warning);
}

int ContentCheckReport::Notes() const {
  return CountOf(findings, FindingSeverity::Note);
}

// Errors and warnings are named even at zero, notes only when there are some: "2 errors, 0
// warnings" or "2 errors, 0 warnings, 3 notes".
std::string ContentCheckReport::Summary() const {
  std::string summary =
      std::to_string(Errors()) + " errors, " + std::to_string(Warnings()) + " warnings";
  if (const int notes = Notes(); notes > 0) summary += ", " + std::to_string(notes) + " notes";
  return summary;
}

void ContentCheckReport::Sort() {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const ContentFinding& a, const ContentFinding& b) {
                     return a.file != b.file ? a.file < b.file : a.line < b.line;
                   });
}

namespace {

// The fields each kind of line uses; any other written field does nothing on that line.
bool LineUses(MessageType type, std::string_view field) {
  if (field == "label" || field == "messageType") return true;
  const bool jumps = field == "jumpToIndex" || field == "nextIndex";
  switch (type) {
    case MessageType::Text:
      return jumps || field == "messageText";
    case MessageType::Image:
      return jumps || field == "messageImage" || field == "saveToGallery";
    case MessageType::Audio:
      return jumps || field == "messageAudioClip" || field == "transcript";
    case MessageType::Choice:
      return field == "choice" || field.starts_with("choice.");
  }
  return jumps;  // a type outside the four: the chat only advances past it
}

// A value without a name is given as its number, so the message still shows what the record holds.
std::string TypeText(MessageType type) {
  const std::string_view name = MessageTypeName(type);
  return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

// A message of a dialogue as a designer finds it: by its label where it has one, else by its
// number counting from 0 (as targets count). "Line" is kept for the lines of the file.
std::string MessageName(const RecordSource* source, std::size_t index) {
  // The source may be null or hold fewer lines than the dialogue has messages, so the index is
  // tested before the label is read.
  if (source && index < source->lines.size() && !source->lines[index].label.empty())
    return "message " + Quoted(source->lines[index].label);
  return "message " + std::to_string(index);
}

class ContentChecker {
 public:
  // Files in `skipped` are not checked: they did not load whole, so what is missing from their
  // records has already been reported as the load error that left it out.
  ContentChecker(const ContentLibrary& library, const engine::AssetCatalogue& catalogue,
                 std::unordered_set<std::string> skipped)
      : library_(library), catalogue_(catalogue), skipped_(std::move(skipped)) {}

  std::vector<ContentFinding> Run() {
    // Filled before the dialogue checks, which read it to decide whether answer lengths matter. A
    // conversation without a dialogue adds a null pointer, which matches no dialogue's address.
    for (const auto& conversation : library_.Conversations())
      playedByTheChat_.insert(conversation->dialogueSO);
    for (const auto& character : library_.All<CharacterSO>()) CheckCharacter(*character);
    for (const auto& conversation : library_.Conversations()) CheckConversation(*conversation);
    for (const auto& dialogue : library_.All<DialogueSO>()) CheckDialogue(*dialogue);
    for (const auto& imageSet : library_.All<ImageSetSO>()) CheckImageSet(*imageSet);
    // Must come last: it relies on completingDialogues_, which is filled both by the loop over the
    // library's dialogues and by the conversations that hold their own.
    CheckRequirements();
    // The findings are moved out, so a checker serves for one run.
    return std::move(findings_);
  }

 private:
  void Report(FindingSeverity severity, AtStartUp atStartUp, const RecordSource* source, int line,
              std::string message) {
    if (source && skipped_.count(source->file)) return;
    findings_.push_back(MakeFinding(severity, atStartUp, source ? source->file : std::string(),
                                    line, std::move(message)));
  }
  // What the records promise the code and the code does not check: the game refuses to start.
  void Broken(const RecordSource* source, int line, std::string message) {
    Report(FindingSeverity::Error, AtStartUp::Refuse, source, line, std::move(message));
  }
  // A fault the game has a behaviour for: an error to the designer, a warning in the game.
  void Error(const RecordSource* source, int line, std::string message) {
    Report(FindingSeverity::Error, AtStartUp::Warn, source, line, std::move(message));
  }
  void Warning(const RecordSource* source, int line, std::string message) {
    Report(FindingSeverity::Warning, AtStartUp::Warn, source, line, std::move(message));
  }
  void Note(const RecordSource* source, int line, std::string message) {
    Report(FindingSeverity::Note, AtStartUp::Warn, source, line, std::move(message));
  }

  // Whether the field names a record that is not there: the load has told of it already (once
  // for a record in a file that could not be read), and "no characterSO" would be false.
  static bool NamesAMissingRecord(const RecordSource* source, std::string_view field) {
    if (source == nullptr) return false;
    return std::any_of(source->broken.begin(), source->broken.end(),
                       [&](const BrokenReference& broken) { return broken.field == field; });
  }

  // A field the file does not write falls back to the line of the record, which is the usual case
  // for findings about something missing. Without a source the line is 0.
  static int FieldLine(const RecordSource* source, std::string_view field) {
    return source ? source->fields.LineOf(field, source->line) : 0;
  }

  void CheckCharacter(const CharacterSO& character) {
    const RecordSource* source = library_.SourceOf(&character);
    if (character.characterName.empty()) {
      Warning(source, FieldLine(source, "characterName"),
              "no characterName: the inbox, the chat and calls show an empty name");
    }
  }

  // "; write characterSO: and one of Dana, Mia, ...": the fix, with the names to pick from.
  std::string CharacterChoice() const {
    // With ten characters the first eight are named, followed by ", ...", which keeps the message
    // readable in a large library.
    constexpr std::size_t kNamed = 8;
    const auto characters = library_.All<CharacterSO>();
    if (characters.empty()) return "; add a character record under characters/ and name it here";
    std::string names;
    for (std::size_t i = 0; i < characters.size() && i < kNamed; ++i)
      names += (i == 0 ? "" : ", ") + Printable(characters[i]->name);
    if (characters.size() > kNamed) names += ", ...";
    return "; write characterSO: and one of " + names;
  }

  void CheckConversation(const MessageSO& conversation) {
    const RecordSource* source = library_.SourceOf(&conversation);
    // A passed moderation game stores the conversation's name as a key: named like a setting,
    // it would overwrite that setting ("PlayerName" would become the number 1).
    if (const FixedPreferenceKey* key = FindFixedPreferenceKey(conversation.name)) {
      Broken(source, 0,
             "the name '" + conversation.name + "' is a preference key of the game's settings (" +
                 std::string(key->meaning) +
                 "): its moderation result would overwrite that setting; rename the file");
    }
    if (conversation.characterSO == nullptr && !NamesAMissingRecord(source, "characterSO")) {
      Broken(source, FieldLine(source, "characterSO"),
             "no characterSO: the inbox entry and the chat need the character who writes" +
                 CharacterChoice());
    }
    if (conversation.dialogueSO == nullptr) {
      if (!NamesAMissingRecord(source, "dialogueSO")) {
        Broken(source, FieldLine(source, "dialogueSO"),
               "no dialogueSO: opening this conversation would have no messages to play; write "
               "them under dialogueSO (messages: ...), or name a dialogue record");
      }
    } else if (library_.Find<DialogueSO>(conversation.dialogueSO->name).get() !=
               conversation.dialogueSO) {
      // Written inside the conversation: no other record leads to it.
      CheckDialogue(*conversation.dialogueSO);
    }
    for (const std::string& answer : conversation.answerRequirements)
      CheckAnswerRequirement(answer, source);
    if (conversation.triggersPhoneCall) {
      const int line = FieldLine(source, "triggersPhoneCall");
      if (conversation.callerCharacterSO == nullptr &&
          !NamesAMissingRecord(source, "callerCharacterSO")) {
        Broken(source, line,
               "triggersPhoneCall is true but there is no callerCharacterSO: completing the "
               "conversation needs the caller's name and picture");
      }
      if (conversation.phoneCallClip == nullptr) {
        Broken(source, line,
               "triggersPhoneCall is true but there is no phoneCallClip: the call would be "
               "refused");
      }
    }
    CheckCallTranscript(conversation, source);
  }

  void CheckCallTranscript(const MessageSO& conversation, const RecordSource* source) {
    const bool rings = conversation.triggersPhoneCall && conversation.phoneCallClip != nullptr;
    if (!rings) {
      if (!conversation.transcript.Empty()) {
        Warning(source, FieldLine(source, "transcript"),
                "transcript is the call's, and this conversation makes no call: it is never shown");
      }
      return;
    }
    if (conversation.transcript.Empty()) {
      Note(source, FieldLine(source, "triggersPhoneCall"),
           "the call has no transcript: players with the sound off will miss this");
      return;
    }
    CheckTranscriptLines(conversation.transcript, source, FieldLine(source, "transcript"));
  }

  // The captions as a player reads them: each says something, and each comes after the one
  // before (a caption that starts no later than the one before it is never on screen).
  void CheckTranscriptLines(const Transcript& transcript, const RecordSource* source,
                            int fieldLine) {
    for (std::size_t i = 0; i < transcript.lines.size(); ++i) {
      const TranscriptLine& caption = transcript.lines[i];
      const int line = caption.line > 0 ? caption.line : fieldLine;
      if (caption.text.find_first_not_of(" \t\r\n") == std::string::npos) {
        Error(source, line, "transcript: a caption without text shows nothing");
      }
      if (i > 0 && caption.at <= transcript.lines[i - 1].at) {
        Error(source, line,
              "transcript: this caption starts at " + SecondsText(caption.at) +
                  " s, not after the one before it (" + SecondsText(transcript.lines[i - 1].at) +
                  " s): captions are shown in the order of their times");
      }
    }
  }

  // "<conversation>.<label>": an answer of that conversation that leads to the labelled line.
  // One that names no such answer can never be taken, so its conversation never opens.
  void CheckAnswerRequirement(const std::string& answer, const RecordSource* source) {
    const int line = FieldLine(source, "answerRequirements");
    const std::size_t dot = answer.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == answer.size()) {
      Error(source, line,
            "answerRequirements: " + Quoted(answer) +
                " names no answer; write <conversation>.<label>, the label of the line the "
                "answer leads to");
      return;
    }
    const std::string name = answer.substr(0, dot);
    const std::string label = answer.substr(dot + 1);
    const auto asked = library_.Find<MessageSO>(name);
    if (!asked) {
      Error(source, line,
            "answerRequirements: no conversation named " + Quoted(name) + ", so " + Quoted(answer) +
                " is never taken and this conversation never opens");
      return;
    }
    if (asked->dialogueSO == nullptr) return;  // its own error says so
    const auto& lines = asked->dialogueSO->messages;
    const auto labelled = std::find_if(lines.begin(), lines.end(),
                                       [&](const Message& m) { return m.label == label; });
    if (labelled == lines.end()) {
      Error(source, line,
            "answerRequirements: " + Quoted(name) + " has no line labelled " + Quoted(label) +
                ", so this conversation never opens");
      return;
    }
    const auto target = static_cast<std::int32_t>(labelled - lines.begin());
    const bool answered = std::any_of(lines.begin(), lines.end(), [&](const Message& m) {
      return m.messageType == MessageType::Choice &&
             ((!m.choice.answerA.empty() && m.choice.nextIndexA == target) ||
              (!m.choice.answerB.empty() && m.choice.nextIndexB == target));
    });
    if (!answered) {
      Error(source, line,
            "answerRequirements: no answer of " + Quoted(name) + " leads to the line labelled " +
                Quoted(label) + ", so " + Quoted(answer) + " is never taken");
    }
  }

  void CheckDialogue(const DialogueSO& dialogue) {
    const RecordSource* source = library_.SourceOf(&dialogue);
    const auto lineOf = [&](std::size_t index) {
      return source && index < source->lines.size() ? source->lines[index].line : 0;
    };
    const auto fieldLine = [&](std::size_t index, std::string_view field) {
      return source && index < source->lines.size()
                 ? source->lines[index].fields.LineOf(field, lineOf(index))
                 : 0;
    };
    for (std::size_t i = 0; i < dialogue.messages.size(); ++i) {
      const Message& line = dialogue.messages[i];
      for (const auto& [field, target] :
           {std::pair<std::string_view, std::int32_t>{"nextIndex", line.nextIndex},
            {"choice.nextIndexA", line.choice.nextIndexA},
            {"choice.nextIndexB", line.choice.nextIndexB}}) {
        if (target < 0) {
          Broken(source, fieldLine(i, field),
                 std::string(field) + " is " + std::to_string(target) +
                     ": messages count from 0, so a target cannot be negative");
        }
      }
      if (source && i < source->lines.size()) {
        for (const CutText& cut : source->lines[i].cut) {
          Error(source, fieldLine(i, cut.field),
                cut.field + " has " + std::to_string(cut.characters) +
                    " characters, and a message holds at most " +
                    std::to_string(kMaxMessageTextLength) + ": the game shows the first " +
                    std::to_string(kMaxMessageTextLength) +
                    "; split the text into several messages");
        }
      }
      if (MessageTypeName(line.messageType).empty()) {
        Warning(source, fieldLine(i, "messageType"),
                "messageType " + TypeText(line.messageType) +
                    " is none of Text, Image, Choice, Audio: the chat passes over this message");
      }
      if (source && i < source->lines.size()) {
        for (const auto& [field, fieldLineNumber] : source->lines[i].fields.lines) {
          if (!LineUses(line.messageType, field)) {
            Warning(source, fieldLineNumber,
                    field + " does nothing on a " + TypeText(line.messageType) + " message" +
                        (field == "messageImage" || field == "messageAudioClip" || field == "choice"
                             ? " (is messageType missing?)"
                             : ""));
          }
        }
        if (line.messageType != MessageType::Choice && !line.jumpToIndex &&
            source->lines[i].fields.Has("nextIndex")) {
          Warning(source, fieldLine(i, "nextIndex"),
                  "nextIndex does nothing without jumpToIndex: true");
        }
      }
      CheckMedia(line, source, lineOf(i), [&](std::string_view f) { return fieldLine(i, f); });
      if (playedByTheChat_.count(&dialogue))
        CheckAnswers(line, source, [&](std::string_view f) { return fieldLine(i, f); });
      if (line.messageType == MessageType::Choice && line.choice.answerA.empty() &&
          line.choice.answerB.empty()) {
        Error(source, fieldLine(i, "choice"),
              "a choice without answers shows no button: the dialogue stops here for good");
      }
      CheckLeadsBackToItself(
          dialogue, i, source,
          fieldLine(i, line.messageType == MessageType::Choice ? "choice" : "nextIndex"));
    }
    const DialoguePaths paths = TraceDialogue(dialogue, AnswerlessChoice::PassOver);
    for (std::size_t i = 0; i < paths.reached.size(); ++i) {
      if (!paths.reached[i]) {
        Warning(
            source, lineOf(i),
            MessageName(source, i) + " is never shown: no path from the first message reaches it");
      }
    }
    if (!paths.endReached) {
      Error(source, FieldLine(source, "messages"),
            "dialogue " + Quoted(dialogue.name) +
                " never reaches its end, so its conversation can never be completed");
    } else {
      completingDialogues_.insert(&dialogue);
    }
  }

  // A line after which the chat can only show that line again: the conversation never ends,
  // however long the player waits or whichever answer they pick.
  void CheckLeadsBackToItself(const DialogueSO& dialogue, std::size_t index,
                              const RecordSource* source, int line) {
    const std::vector<std::size_t> next = NextLines(dialogue, index);
    // The test for an empty list is needed because all_of is true for one, and a message with
    // nothing after it would then count as a loop. For message 3, a list of {3, 3} is reported and
    // {3, 5} is not. A longer loop such as 3 -> 4 -> 3 passes here; CheckDialogue reports it only
    // when it leaves the dialogue's end out of reach.
    const bool onlyItself = !next.empty() && std::all_of(next.begin(), next.end(),
                                                         [&](std::size_t n) { return n == index; });
    if (!onlyItself) return;
    const std::string name = MessageName(source, index);
    if (dialogue.messages[index].messageType == MessageType::Choice) {
      Error(source, line,
            "every answer of " + name +
                " leads back to it: the dialogue can never go past this choice");
    } else {
      Error(source, line,
            name +
                " jumps to itself: the chat would show it again and again, and the dialogue "
                "would never end");
    }
  }

  // An answer the chat's button cuts. Only the chat cuts answers: a dialogue no conversation
  // plays is the earlier chat's, whose buttons show them whole.
  template <class FieldLineOf>
  void CheckAnswers(const Message& line, const RecordSource* source, FieldLineOf fieldLine) {
    if (line.messageType != MessageType::Choice) return;
    for (const auto& [field, answer] :
         {std::pair<std::string_view, const std::string*>{"choice.answerA", &line.choice.answerA},
          {"choice.answerB", &line.choice.answerB}}) {
      // Measured in UTF-16 units, the same measure the shortening below uses, so the count and the
      // quoted text agree. An answer of exactly kAnswerLabelLength units is not reported.
      const std::size_t units = engine::utf8::Utf16Length(*answer);
      if (units <= kAnswerLabelLength) continue;
      Note(source, fieldLine(field),
           std::string(field) + " has " + std::to_string(units) +
               " characters, and the answer button shows " + std::to_string(kAnswerLabelLength) +
               " (an emoji counts as two): it will read " +
               Quoted(engine::utf8::ShortenedToUtf16(*answer, kAnswerLabelLength)) +
               "; the player's bubble shows the whole answer");
    }
  }

  template <class FieldLineOf>
  void CheckMedia(const Message& line, const RecordSource* source, int lineNumber,
                  FieldLineOf fieldLine) {
    if (line.messageType == MessageType::Image) {
      if (line.messageImage == nullptr) {
        if (line.saveToGallery) {
          Error(source, fieldLine("saveToGallery"),
                "saveToGallery is true on an Image message without a messageImage");
        } else {
          Warning(source, lineNumber, "an Image message without a messageImage shows no picture");
        }
      } else if (line.saveToGallery &&
                 catalogue_.FindPicture("GalleryImages/" + line.messageImage->name) == nullptr) {
        Broken(source, fieldLine("messageImage"),
               "the gallery finds its pictures again as GalleryImages/<name>, and there is no "
               "GalleryImages/" +
                   line.messageImage->name +
                   ": the picture would be lost from the gallery after a restart");
      }
    } else if (line.messageType == MessageType::Audio && line.messageAudioClip == nullptr) {
      Warning(source, lineNumber, "an Audio message without a messageAudioClip plays nothing");
    } else if (line.messageType == MessageType::Audio) {
      if (line.transcript.Empty()) {
        Note(source, fieldLine("messageAudioClip"),
             "the voice message has no transcript: players with the sound off will miss this");
      } else {
        CheckTranscriptLines(line.transcript, source, fieldLine("transcript"));
      }
    }
  }

  void CheckImageSet(const ImageSetSO& imageSet) {
    const RecordSource* source = library_.SourceOf(&imageSet);
    const std::size_t images = imageSet.images.size();
    const std::size_t criteria = imageSet.criteria.size();
    const std::string counts = "criteria has " + std::to_string(criteria) + " entries for " +
                               std::to_string(images) + " images";
    // Does not return, so an empty set with two criteria gets this warning and then the one about
    // extra criteria.
    if (images == 0) {
      Warning(source, FieldLine(source, "images"),
              "no images: the moderation game refuses an empty image set");
    }
    // Too few criteria stop the game from starting, while extra ones only warn: three images with
    // two criteria are broken, two images with three are not.
    if (criteria < images) {
      // When criteria is not written at all there is no line for it, so the finding points at the
      // images that lack it.
      Broken(source,
             FieldLine(source, source && source->fields.Has("criteria") ? "criteria" : "images"),
             counts + ": every image needs its right judgement");
    } else if (criteria > images) {
      Warning(source, FieldLine(source, "criteria"), counts + ": the extra ones are never used");
    }
  }

  // A conversation is shown once all its requirements are completed, and completed once it
  // has been shown and its dialogue has reached its end. What never gets there is found as
  // what is left after growing the set of completable conversations to its fixed point.
  void CheckRequirements() {
    const auto conversations = library_.Conversations();
    std::unordered_set<const MessageSO*> completable;
    std::unordered_set<const MessageSO*> shown;
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& conversation : conversations) {
        if (shown.count(conversation.get())) continue;
        const auto& requirements = conversation->messageRequirements;
        // A requirement that names nothing has its own error from the load; counting it as
        // met keeps its followers from being reported for it too.
        const bool met =
            std::all_of(requirements.begin(), requirements.end(),
                        [&](const MessageSO* r) { return r == nullptr || completable.count(r); });
        if (!met) continue;
        shown.insert(conversation.get());
        grew = true;
        if (Completes(*conversation)) completable.insert(conversation.get());
      }
    }
    // One finding a circle, at its first member in name order, however many it has: the others
    // are named in it (once a member, a circle of 10,000 wrote 1 GB).
    std::unordered_set<const MessageSO*> inCircles;
    for (const std::vector<const MessageSO*>& circle : RequirementCircles(conversations, shown)) {
      const MessageSO& first = *circle.front();
      inCircles.insert(circle.begin(), circle.end());
      const RecordSource* source = library_.SourceOf(&first);
      const std::vector<const MessageSO*> cycle = RequirementCycle(first, shown);
      std::string message =
          "never shown in the inbox: its requirements go round in a circle: " + CyclePath(cycle);
      if (circle.size() > cycle.size()) {
        message += "; " + std::to_string(circle.size()) +
                   " conversations require one another in circles: " + Names(circle);
      }
      Error(source, FieldLine(source, "messageRequirements"), std::move(message));
    }
    for (const auto& conversation : conversations) {
      if (shown.count(conversation.get()) || inCircles.count(conversation.get())) continue;
      const RecordSource* source = library_.SourceOf(conversation.get());
      const int line = FieldLine(source, "messageRequirements");
      for (const MessageSO* requirement : conversation->messageRequirements) {
        if (requirement != nullptr && !completable.count(requirement)) {
          Error(source, line,
                "never shown in the inbox: it requires " + Quoted(requirement->name) +
                    ", which can never be completed");
          break;
        }
      }
    }
  }

  // Whether the conversation can be completed once shown, as far as its followers are
  // concerned: one whose file has load errors, or that lacks its character or dialogue, has an
  // error of its own that stops the game from starting, and its followers would only repeat it.
  bool Completes(const MessageSO& conversation) const {
    const RecordSource* source = library_.SourceOf(&conversation);
    if (source && skipped_.count(source->file)) return true;
    if (conversation.characterSO == nullptr || conversation.dialogueSO == nullptr) return true;
    // Holds only after CheckDialogue has run for this dialogue; asked earlier, it would answer
    // false for a dialogue that does end.
    return completingDialogues_.count(conversation.dialogueSO) > 0;
  }

  // At most this many names of a circle are listed; the rest are counted.
  static constexpr std::size_t kNamesListed = 10;

  // "A -> B -> C -> A", or "A -> B -> ... (9,990 more) ... -> Z -> A" for a long one.
  static std::string CyclePath(const std::vector<const MessageSO*>& cycle) {
    std::string path;
    for (std::size_t i = 0; i < cycle.size(); ++i) {
      if (cycle.size() > kNamesListed && i == kNamesListed - 1) {
        path += "... (" + std::to_string(cycle.size() - kNamesListed) + " more) -> ";
        i = cycle.size() - 1;
      }
      path += Printable(cycle[i]->name) + " -> ";
    }
    return path + Printable(cycle.front()->name);
  }

  static std::string Names(const std::vector<const MessageSO*>& members) {
    std::string names;
    for (std::size_t i = 0; i < members.size() && i < kNamesListed; ++i)
      names += (i == 0 ? "" : ", ") + Printable(members[i]->name);
    if (members.size() > kNamesListed)
      names += " and " + std::to_string(members.size() - kNamesListed) + " more";
    return names;
  }

  // The groups of conversations never shown whose requirements lead round to themselves (the
  // strongly connected components of the requirement graph that hold a circle), each in name
  // order, in the order of their first members. Iterative, so a circle of any length is no
  // deeper on the stack than a short one.
  static std::vector<std::vector<const MessageSO*>> RequirementCircles(
      const std::vector<std::shared_ptr<const MessageSO>>& conversations,
      const std::unordered_set<const MessageSO*>& shown) {
    struct Visit {
      int index = -1;
      int lowest = -1;
      bool onStack = false;
    };
    std::unordered_map<const MessageSO*, Visit> visits;
    std::vector<const MessageSO*> stack;
    std::vector<std::vector<const MessageSO*>> circles;
    int next = 0;
    const auto follows = [&](const MessageSO* r) { return r != nullptr && !shown.count(r); };
    for (const auto& root : conversations) {
      if (shown.count(root.get()) || visits.count(root.get())) continue;
      // (conversation, the next of its requirements to look at)
      std::vector<std::pair<const MessageSO*, std::size_t>> walk{{root.get(), 0}};
      visits[root.get()] = {next, next, true};
      ++next;
      stack.push_back(root.get());
      while (!walk.empty()) {
        auto& [current, position] = walk.back();
        const auto& requirements = current->messageRequirements;
        if (position < requirements.size()) {
          const MessageSO* requirement = requirements[position++];
          if (!follows(requirement)) continue;
          const auto found = visits.find(requirement);
          if (found == visits.end()) {
            visits[requirement] = {next, next, true};
            ++next;
            stack.push_back(requirement);
            walk.emplace_back(requirement, 0);
          } else if (found->second.onStack) {
            Visit& visit = visits[current];
            visit.lowest = std::min(visit.lowest, found->second.index);
          }
          continue;
        }
        const MessageSO* done = current;
        walk.pop_back();
        const Visit visit = visits[done];
        if (!walk.empty()) {
          Visit& parent = visits[walk.back().first];
          parent.lowest = std::min(parent.lowest, visit.lowest);
        }
        if (visit.lowest != visit.index) continue;
        std::vector<const MessageSO*> component;
        const MessageSO* member = nullptr;
        do {
          member = stack.back();
          stack.pop_back();
          visits[member].onStack = false;
          component.push_back(member);
        } while (member != done);
        const bool selfRequired =
            std::find(done->messageRequirements.begin(), done->messageRequirements.end(), done) !=
            done->messageRequirements.end();
        if (component.size() > 1 || selfRequired) {
          std::sort(component.begin(), component.end(),
                    [](const MessageSO* a, const MessageSO* b) { return a->name < b->name; });
          circles.push_back(std::move(component));
        }
      }
    }
    std::sort(circles.begin(), circles.end(),
              [](const auto& a, const auto& b) { return a.front()->name < b.front()->name; });
    return circles;
  }

  // The shortest chain of requirements, among conversations never shown, that leads from
  // `start` back to itself; empty when there is none.
  static std::vector<const MessageSO*> RequirementCycle(
      const MessageSO& start, const std::unordered_set<const MessageSO*>& shown) {
    // Maps each conversation found to the one that requires it. It serves both to trace the path
    // back and to mark what has been visited.
    std::unordered_map<const MessageSO*, const MessageSO*> cameFrom;
    // Taken from the front and added at the back, so nearer requirements are looked at first and
    // the first circle found is a shortest one.
    std::deque<const MessageSO*> pending{&start};
    while (!pending.empty()) {
      const MessageSO* current = pending.front();
      pending.pop_front();
      for (const MessageSO* requirement : current->messageRequirements) {
        // A shown conversation has all its requirements met by shown ones, so no chain through it
        // can lead back to `start`, which was never shown.
        if (requirement == nullptr || shown.count(requirement)) continue;
        // Tested before cameFrom is written, so `start` never gets an entry there and the walk
        // back can stop at it. A conversation that requires itself is found on the first step and
        // gives a circle of one.
        if (requirement == &start) {
          // Walks from the last conversation back to the first. If A requires B, B requires C and
          // C requires A, the walk collects C, B, A, and reversing it gives A, B, C.
          std::vector<const MessageSO*> cycle{current};
          while (cycle.back() != &start) cycle.push_back(cameFrom.at(cycle.back()));
          std::reverse(cycle.begin(), cycle.end());
          return cycle;  // start, ..., current; current requires start
        }
        // The emplace fails for a conversation already found, which keeps its shorter path and
        // queues it only once. This also ends the search when it runs into a circle that does not
        // include `start`.
        if (cameFrom.emplace(requirement, current).second) pending.push_back(requirement);
      }
    }
    return {};
  }

  // Both are held by reference, so the library and the catalogue must outlive the checker. The
  // pointer sets below also refer to records that the library or its conversations hold.
  const ContentLibrary& library_;
  const engine::AssetCatalogue& catalogue_;
  // File names as the load errors give them, compared with RecordSource::file.
  std::unordered_set<std::string> skipped_;
  std::vector<ContentFinding> findings_;
  // Dialogues whose end can be reached; written by CheckDialogue and read by Completes.
  std::unordered_set<const DialogueSO*> completingDialogues_;
  // Dialogues that at least one conversation plays, compared by address.
  std::unordered_set<const DialogueSO*> playedByTheChat_;
};

}  // namespace

ContentCheckReport CheckContent(const ContentLoadResult& load,
                                const engine::AssetCatalogue& catalogue) {
  ContentCheckReport report;
  std::unordered_set<std::string> filesWithErrors;
  for (const engine::DataError& error : load.errors) {
    // One error is enough to skip the checker's findings for the whole file. The name must be
    // spelled exactly as in the records' sources for the filter to match.
    filesWithErrors.insert(error.file);
    report.findings.push_back(FindingOf(error));
  }
  // The set is moved into a checker that lives only for this statement; filesWithErrors is not
  // read afterwards.
  std::vector<ContentFinding> found =
      ContentChecker(load.library, catalogue, std::move(filesWithErrors)).Run();
  report.findings.insert(report.findings.end(), found.begin(), found.end());
  // Runs apart from the checker and is not given the files with errors, so the skipping done in
  // Report does not apply to these findings.
  std::vector<ContentFinding> keys = CheckEntryTemplateKeys(load.library, catalogue);
  report.findings.insert(report.findings.end(), keys.begin(), keys.end());
  // Needed after the last insertion: the three groups are appended one after another, and sorting
  // brings the findings of one file together.
  report.Sort();
  return report;
}

}  // namespace game
