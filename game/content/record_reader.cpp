/*
 * Turns the YAML tree of one content file into a staged record: a character, a conversation, a
 * dialogue or an image set. ReadRecord makes the record and gives its fields to a RecordReader,
 * whose ForEachField checks field names and passes the values to typed helpers. Problems go to
 * ContentErrors and reading continues. Labels and asset keys are resolved on the spot; names of
 * other records are queued in the staged references with a pointer to the slot to fill, so the
 * records must keep their addresses. The lines that fields came from are kept in a RecordSource
 * beside the record.
 */
#include "game/content/record_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "engine/core/float_chars.h"
#include "engine/core/outside_text.h"
#include "engine/data/name_suggestion.h"
#include "game/content/content_strings.h"

namespace game {

using engine::YamlNode;

// The count for a file runs to one past the limit. Up to kMaxErrorsPerFile errors are stored; the
// next one is replaced by the note that the rest are left out and raises the count past the limit,
// after which the first test drops whatever follows. The note is therefore given once per file.
void ContentErrors::Add(const std::string& file, int line, std::string field, std::string message,
                        int column) {
  std::size_t& count = perFile_[file];
  if (count > kMaxErrorsPerFile) return;
  if (count++ == kMaxErrorsPerFile) {
    errors_.push_back({file, 0, {}, "too many errors; the rest of this file's are left out"});
    return;
  }
  errors_.push_back({file, line, std::move(field), std::move(message), column});
}

// Forgetting the counts along with handing over the errors gives each file its full allowance
// again if more is read afterwards.
engine::DataErrors ContentErrors::Take() {
  perFile_.clear();
  return std::move(errors_);
}

namespace {

using FieldList = std::span<const std::string_view>;

// These tables decide which names ForEachField lets through, and their order is the order shown in
// error messages. The visitors below handle the last remaining name in a plain else, so a name
// added here without a branch of its own would be read as that other field.
constexpr std::string_view kCharacterFields[] = {"characterName", "profilePicture"};
constexpr std::string_view kConversationFields[] = {
    "characterSO",   "dialogueSO",        "messageRequirements", "answerRequirements",
    "phoneCallClip", "triggersPhoneCall", "callerCharacterSO",   "transcript"};
constexpr std::string_view kDialogueFields[] = {"messages"};
constexpr std::string_view kLineFields[] = {
    "label",         "messageType", "messageText", "messageImage", "messageAudioClip",
    "saveToGallery", "choice",      "jumpToIndex", "nextIndex",    "transcript"};
constexpr std::string_view kTranscriptLineFields[] = {"at", "text"};
constexpr std::string_view kChoiceFields[] = {"answerA",       "nextMessagesA", "answerB",
                                              "nextMessagesB", "nextIndexA",    "nextIndexB"};
constexpr std::string_view kImageSetFields[] = {"images", "criteria"};

// The label that every dialogue has without declaring it: one past its last line.
constexpr std::string_view kEndLabel = "end";

// Where something was written: a value, or the name of a field.
struct Place {
  int line = 0;
  int column = 0;
};

Place PlaceOf(const YamlNode& node, Place fallback) {
  return node.line > 0 ? Place{node.line, node.column} : fallback;
}

Place KeyPlace(const YamlNode::Entry& entry) {
  return {entry.keyLine, entry.keyColumn};
}

std::string_view KindName(const YamlNode& node) {
  switch (node.kind) {
    case YamlNode::Kind::Sequence:
      return "a list";
    case YamlNode::Kind::Map:
      return "a map";
    case YamlNode::Kind::Null:
      return "nothing";
    case YamlNode::Kind::Scalar:
      break;
  }
  return "text";
}

// Text is shown as it was written, in quotes; a list, a map or an empty value is named by its
// kind, since it has no single text to show.
std::string Describe(const YamlNode& value) {
  return value.IsScalar() ? Quoted(value.scalar) : std::string(KindName(value));
}

// The words content files have always taken for true and false: y, yes, true, on and n, no,
// false, off, each in lower case, upper case or capitalised.
std::optional<bool> ParseFlag(std::string_view text) {
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (text.empty()) return std::nullopt;
  const std::string_view rest = text.substr(1);
  // "yes", "YES" and "Yes" pass, "yEs" and "YEs" do not. For a single capital such as "Y" the rest
  // is empty, and std::all_of holds for an empty range.
  const bool oneCase = std::all_of(text.begin(), text.end(), lower) ||
                       (upper(text[0]) && (std::all_of(rest.begin(), rest.end(), lower) ||
                                           std::all_of(rest.begin(), rest.end(), upper)));
  if (!oneCase) return std::nullopt;
  std::string folded(text);
  // Folded by hand for the letters A to Z, so the result does not depend on the locale; the check
  // above has already ruled out other characters.
  for (char& c : folded) c = upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
  for (std::string_view yes : {"y", "yes", "true", "on"})
    if (folded == yes) return true;
  for (std::string_view no : {"n", "no", "false", "off"})
    if (folded == no) return false;
  return std::nullopt;
}

std::string KnownFieldsText(FieldList known) {
  std::string text;
  for (std::string_view name : known) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

// A near match is offered alone; the full list of fields is given only when nothing is close.
std::string UnknownFieldMessage(std::string_view name, FieldList known) {
  engine::NameSuggestion suggestion(name);
  for (std::string_view candidate : known) suggestion.Consider(candidate);
  if (suggestion.Found()) return "unknown field" + suggestion.DidYouMean();
  return "unknown field; the fields here are " + KnownFieldsText(known);
}

// The picture or clip a misspelt key most likely meant: a near key, or a key whose last part
// is near what was written without its folder.
template <class Assets>
std::string NearestAssetKey(std::string_view key, const Assets& assets) {
  engine::NameSuggestion suggestion(key);
  for (const engine::AssetFile* asset : assets) suggestion.Consider(asset->key);
  // The second pass is for a bare name: "Office" is compared with the last parts of the keys and
  // can lead to "GalleryImages/Office". A key with a slash already names a folder and is not tried
  // this way.
  if (!suggestion.Found() && key.find('/') == std::string_view::npos) {
    for (const engine::AssetFile* asset : assets) suggestion.Consider(asset->key, asset->name);
  }
  return suggestion.DidYouMean();
}

// One hint is given at most, and the extension is tested first: "pictures/Office.png" is told
// about the extension, not about the folder.
std::string AssetKeyHint(std::string_view key) {
  for (std::string_view extension : {".png", ".jpg", ".jpeg", ".wav", ".ogg"}) {
    if (key.ends_with(extension)) return " (keys carry no file extension)";
  }
  if (key.starts_with("pictures/") || key.starts_with("audio/")) {
    return " (keys start below the pictures/ or audio/ folder)";
  }
  return {};
}

// For a key that names an asset of the other kind (a picture where a clip goes, or the
// reverse): what it is, and the nearest asset of the kind the field takes, by the whole key or
// by its last part, or else the first few of them.
template <class Assets>
std::string OtherKindHint(std::string_view key, std::string_view is, std::string_view takes,
                          const Assets& assets) {
  std::string hint = ": " + Quoted(key) + " is " + std::string(is) + ", and this field takes " +
                     std::string(takes);
  engine::NameSuggestion suggestion(key);
  for (const engine::AssetFile* asset : assets) suggestion.Consider(asset->key);
  if (!suggestion.Found()) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole key is taken.
    // "calls/MiaWelcome" gives "MiaWelcome".
    const std::string_view name = key.substr(key.rfind('/') + 1);
    engine::NameSuggestion byName(name);
    for (const engine::AssetFile* asset : assets) byName.Consider(asset->key, asset->name);
    if (byName.Found()) return hint + byName.DidYouMean();
  } else {
    return hint + suggestion.DidYouMean();
  }
  if (assets.empty()) return hint + "; there are none in the assets yet";
  // With eight assets the first six are listed, followed by ", ..."; with six the list ends
  // without it.
  constexpr std::size_t kListed = 6;
  std::string listed;
  for (std::size_t i = 0; i < assets.size() && i < kListed; ++i)
    listed += (i == 0 ? "" : ", ") + Quoted(assets[i]->key);
  if (assets.size() > kListed) listed += ", ...";
  return hint + "; the ones in the assets are " + listed;
}

using Labels = std::map<std::string, std::int32_t, std::less<>>;
using FieldVisitor = std::function<void(std::string_view, Place, const YamlNode&)>;

// Reads the fields of one file into its staged record. Every problem is reported and reading
// goes on, so that one pass shows the designer everything that is wrong.
class RecordReader {
 public:
  RecordReader(const std::string& file, const engine::AssetCatalogue& catalogue,
               ContentErrors& errors, StagedRecord& staged)
      : file_(file), catalogue_(catalogue), errors_(errors), staged_(staged) {}

  void ReadCharacter(CharacterSO& character, RecordSource& source, const YamlNode& root) {
    owner_ = &character;
    ForEachField(root, "", kCharacterFields, source.fields, {source.line, 0},
                 [&](std::string_view field, Place at, const YamlNode& value) {
                   if (field == "characterName") {
                     if (auto text = Text(value, at, field)) character.characterName = *text;
                   } else {
                     character.profilePicture = Picture(value, at, field);
                   }
                 });
  }

  void ReadConversation(MessageSO& message, RecordSource& source, const YamlNode& root,
                        RecordSource& inlineSource) {
    owner_ = &message;
    auto& pending = staged_.references;
    ForEachField(root, "", kConversationFields, source.fields, {source.line, 0},
                 [&](std::string_view field, Place at, const YamlNode& value) {
                   if (field == "characterSO") {
                     // The address of the field itself is queued, so the conversation must not
                     // move before the names are resolved; ReadRecord allocates it on the heap for
                     // that.
                     Reference(value, at, field, &message.characterSO, pending.characters);
                   } else if (field == "dialogueSO") {
                     if (value.IsMap()) {
                       // A map here is the dialogue itself. It is owned by the staged record,
                       // takes the conversation's name, and is linked directly below instead of
                       // being queued by name like a dialogue in a file of its own. Its fields are
                       // noted in inlineSource, apart from the conversation's.
                       staged_.inlineDialogue = std::make_unique<DialogueSO>();
                       staged_.inlineDialogue->name = message.name;
                       inlineSource.line = at.line;
                       ReadDialogue(*staged_.inlineDialogue, inlineSource, value);
                       // ReadDialogue made the dialogue the owner. Without setting it back,
                       // references in later fields of this conversation, such as
                       // callerCharacterSO, would be queued under the dialogue.
                       owner_ = &message;
                       message.dialogueSO = staged_.inlineDialogue.get();
                     } else if (value.IsSequence()) {
                       Error(at, field,
                             "expects the name of a dialogue, or a dialogue written out here "
                             "(messages: ...)");
                     } else {
                       Reference(value, at, field, &message.dialogueSO, pending.dialogues);
                     }
                   } else if (field == "messageRequirements") {
                     ReferenceList(value, at, field, message.messageRequirements, pending.messages);
                   } else if (field == "answerRequirements") {
                     // This return leaves the visitor, not ReadConversation: the other fields are
                     // still read.
                     if (!IsListOrNothing(value, at, field, "answers (conversation.label)")) return;
                     for (const YamlNode& entry : value.items) {
                       const Place entryAt = PlaceOf(entry, at);
                       if (entry.IsNull()) {
                         MissingEntry(entryAt, field);
                       } else if (auto text = Text(entry, entryAt, field)) {
                         message.answerRequirements.push_back(*text);
                       }
                     }
                   } else if (field == "phoneCallClip") {
                     message.phoneCallClip = Clip(value, at, field);
                   } else if (field == "triggersPhoneCall") {
                     if (auto flag = Bool(value, at, field)) message.triggersPhoneCall = *flag;
                   } else if (field == "transcript") {
                     ReadTranscript(message.transcript, value, at);
                   } else {
                     Reference(value, at, field, &message.callerCharacterSO, pending.characters);
                   }
                 });
  }

  void ReadDialogue(DialogueSO& dialogue, RecordSource& source, const YamlNode& map) {
    owner_ = &dialogue;
    // One field is known, so the visitor need not look at its name.
    ForEachField(map, "", kDialogueFields, source.fields, {source.line, 0},
                 [&](std::string_view, Place at, const YamlNode& value) {
                   ReadLines(dialogue, source, value, at);
                 });
  }

  void ReadImageSet(ImageSetSO& imageSet, RecordSource& source, const YamlNode& root) {
    ForEachField(root, "", kImageSetFields, source.fields, {source.line, 0},
                 [&](std::string_view field, Place at, const YamlNode& value) {
                   const bool images = field == "images";
                   if (!IsListOrNothing(value, at, field, images ? "pictures" : "true or false"))
                     return;
                   // An unusable entry still adds an element, a null picture or a false criterion,
                   // so the positions of the two lists keep matching. If the second of three
                   // pictures has an unknown key, the third stays at index 2, beside criteria[2].
                   for (const YamlNode& entry : value.items) {
                     const Place entryAt = PlaceOf(entry, at);
                     if (images) {
                       imageSet.images.push_back(entry.IsNull() ? MissingEntry(entryAt, field)
                                                                : Picture(entry, entryAt, field));
                     } else {
                       imageSet.criteria.push_back(Bool(entry, entryAt, field).value_or(false));
                     }
                   }
                 });
  }

 private:
  void Error(Place at, std::string_view field, std::string message) {
    errors_.Add(file_, at.line, std::string(field), std::move(message), at.column);
  }

  // Calls `visit(field, place, value)` for every known field of `map`, in file order, after
  // noting its line; reports unknown and repeated fields. Field names carry `prefix`.
  void ForEachField(const YamlNode& map, std::string_view prefix, FieldList known,
                    FieldLines& lines, Place mapAt, const FieldVisitor& visit) {
    // A field map left empty is no error: the record or line keeps its defaults.
    if (map.IsNull()) return;
    if (!map.IsMap()) {
      Error(PlaceOf(map, mapAt), {}, "expects a map of fields (" + KnownFieldsText(known) + ")");
      return;
    }
    for (const YamlNode::Entry& entry : map.entries) {
      const Place at = KeyPlace(entry);
      const auto it = std::find(known.begin(), known.end(), entry.key);
      // The prefix keeps nested names apart from the outer ones, so the fields of a choice can be
      // noted in the same FieldLines as its line's, for example as "choice.nextIndexA".
      const std::string field = std::string(prefix) + Printable(entry.key);
      if (it == known.end()) {
        Error(at, field, UnknownFieldMessage(entry.key, known));
        continue;
      }
      // emplace does not overwrite, so the first of two equal fields counts and keeps its line;
      // the second is reported and its value is not looked at.
      if (!lines.lines.emplace(field, at.line).second) {
        Error(at, field, "given twice");
        continue;
      }
      // The name handed over is a view of a temporary string that lives until the visitor returns;
      // a visitor that wants to keep it must copy it.
      visit(std::string(prefix) + std::string(*it), at, entry.value);
    }
  }

  void ReadLines(DialogueSO& dialogue, RecordSource& source, const YamlNode& list, Place at) {
    if (!IsListOrNothing(list, at, "messages", "messages")) return;
    // Both lists get their full length at once, and source.lines[i] describes messages[i]. An
    // entry that cannot be read leaves a default message in its place, so the indexes of the lines
    // after it stay right. Queued references point into the choices of these messages, so the list
    // must not be resized again.
    dialogue.messages.resize(list.items.size());
    source.lines.resize(list.items.size());
    // Labels first: an answer or a jump may name a line further down.
    Labels labels;
    for (std::size_t index = 0; index < list.items.size(); ++index) {
      const YamlNode& entry = list.items[index];
      LineSource& lineSource = source.lines[index];
      lineSource.line = PlaceOf(entry, at).line;
      const YamlNode::Entry* labelField = LabelField(entry);
      if (labelField == nullptr) continue;
      if (auto label = ReadLabel(*labelField)) {
        // emplace leaves the first holder of a label in place. The later line stays without a
        // label, and the error tells where the first one is.
        const auto [it, added] = labels.emplace(*label, static_cast<std::int32_t>(index));
        if (added) {
          lineSource.label = *label;
          dialogue.messages[index].label = *label;
        } else {
          Error(KeyPlace(*labelField), "label",
                "the label " + Quoted(*label) + " is already used on line " +
                    std::to_string(source.lines[static_cast<std::size_t>(it->second)].line));
        }
      }
    }
    // One past the last index, which is what "end" stands for: in a dialogue of 5 lines, with
    // indexes 0 to 4, "end" becomes 5.
    const auto lineCount = static_cast<std::int32_t>(list.items.size());
    for (std::size_t index = 0; index < list.items.size(); ++index) {
      ReadLine(dialogue.messages[index], source.lines[index], list.items[index], labels, lineCount);
    }
  }

  // The first label field counts; a second is reported as given twice.
  static const YamlNode::Entry* LabelField(const YamlNode& entry) {
    for (const YamlNode::Entry& field : entry.entries)
      if (field.key == "label") return &field;
    return nullptr;
  }

  // The line's label, when it is a usable one; reports unusable ones.
  std::optional<std::string> ReadLabel(const YamlNode::Entry& field) {
    const Place at = KeyPlace(field);
    const YamlNode& value = field.value;
    if (!value.IsScalar() || value.scalar.empty()) {
      Error(at, "label", "expects a name for the message");
      return std::nullopt;
    }
    const std::string& label = value.scalar;
    // Numbers too large for an index are refused as well, since they are not NotANumber either.
    // Target tries a number before it looks at labels, so a label such as "3" could never be
    // reached.
    if (ParseWholeNumber(label).kind != NumberParse::Kind::NotANumber) {
      Error(at, "label", "a label cannot be a number: a number here would be a message number");
      return std::nullopt;
    }
    // Target also tests for this word before it searches the labels, so a line labelled with it
    // would be passed over.
    if (label == kEndLabel) {
      Error(at, "label", "'end' is taken: it names the end of the dialogue");
      return std::nullopt;
    }
    return label;
  }

  void ReadLine(Message& message, LineSource& source, const YamlNode& entry, const Labels& labels,
                std::int32_t lineCount) {
    // The line was set by ReadLines, which fell back on the list's place for an entry without one.
    const Place lineAt{source.line, entry.column};
    if (!entry.IsMap()) {
      Error(lineAt, {}, "a message is a map of fields, for example messageText: Hello");
      return;
    }
    auto& pending = staged_.references;
    // Fields are stored in file order whatever the line's type is, so messageType may come after
    // the fields that depend on it. Whether a field suits the type is not judged here.
    ForEachField(entry, "", kLineFields, source.fields, lineAt,
                 [&](std::string_view field, Place at, const YamlNode& value) {
                   if (field == "label") {
                     // read with the other labels, before the lines
                   } else if (field == "messageType") {
                     if (auto type = Type(value, at, field)) message.messageType = *type;
                   } else if (field == "messageText") {
                     if (auto text = Text(value, at, field))
                       message.messageText = Limited(std::move(*text), field, source);
                   } else if (field == "messageImage") {
                     message.messageImage = Picture(value, at, field);
                   } else if (field == "messageAudioClip") {
                     message.messageAudioClip = Clip(value, at, field);
                   } else if (field == "saveToGallery") {
                     if (auto flag = Bool(value, at, field)) message.saveToGallery = *flag;
                   } else if (field == "jumpToIndex") {
                     if (auto flag = Bool(value, at, field)) message.jumpToIndex = *flag;
                   } else if (field == "nextIndex") {
                     Target(value, at, field, labels, lineCount, message.nextIndex, source);
                   } else if (field == "transcript") {
                     ReadTranscript(message.transcript, value, at);
                   } else {
                     ReadChoice(message.choice, source, value, at, labels, lineCount, pending);
                   }
                 });
  }

  // One text, or timed captions: a list of {at: seconds, text: ...}. What the lines say and
  // whether their times fit the clip is the check's to judge; here only their shape.
  void ReadTranscript(Transcript& transcript, const YamlNode& value, Place at) {
    constexpr std::string_view kField = "transcript";
    if (value.IsNull()) return;
    if (value.IsScalar()) {
      // A single text becomes one line at 0 seconds, and `timed` is left as it was, which tells it
      // apart from a list with one entry.
      transcript.lines.push_back({0.0, value.scalar, PlaceOf(value, at).line});
      return;
    }
    if (!value.IsSequence()) {
      Error(PlaceOf(value, at), kField,
            "expects a text, or a list of timed lines ({at: 2.5, text: ...}), not a map");
      return;
    }
    // Being a list is what makes a transcript timed, even when the list is empty or its entries
    // turn out to be unusable.
    transcript.timed = true;
    for (const YamlNode& entry : value.items) {
      const Place entryAt = PlaceOf(entry, at);
      if (!entry.IsMap()) {
        Error(entryAt, kField, "a timed line is {at: seconds, text: ...}, not " + Describe(entry));
        continue;
      }
      // Starts at 0 seconds with no text. An entry that is a map is added below even if one of its
      // fields was refused, and then keeps these values; an entry that is not a map has been
      // skipped.
      TranscriptLine line{0.0, {}, entryAt.line};
      FieldLines entryFields;  // each entry has its own at and text
      ForEachField(entry, "transcript.", kTranscriptLineFields, entryFields, entryAt,
                   [&](std::string_view field, Place fieldAt, const YamlNode& v) {
                     if (field == "transcript.text") {
                       if (auto text = Text(v, fieldAt, field)) line.text = *text;
                       return;
                     }
                     const std::optional<double> seconds = Seconds(v);
                     if (!seconds) {
                       Error(PlaceOf(v, fieldAt), field,
                             "expects the seconds from the start of the clip (0 or more, "
                             "for example 2.5), not " +
                                 Describe(v));
                       return;
                     }
                     line.at = *seconds;
                   });
      // ForEachField notes a field before its value is read, under its prefixed name. An `at` with
      // an unusable value thus gets its own error above and is not called missing here as well.
      if (!entryFields.Has("transcript.at")) {
        Error(entryAt, kField, "a timed line needs its time: at: seconds");
      }
      transcript.lines.push_back(std::move(line));
    }
  }

  // Gives a time only if the whole text is a finite number from 0: "2.5" gives 2.5, while "2.5s"
  // has text left over and "-1" is negative. The finite test is needed because number parsing can
  // also yield infinities and NaN.
  static std::optional<double> Seconds(const YamlNode& value) {
    if (!value.IsScalar() || value.scalar.empty()) return std::nullopt;
    const std::string& text = value.scalar;
    double seconds = 0.0;
    const auto [end, error] =
        engine::FloatFromChars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(seconds) || seconds < 0.0) return std::nullopt;
    return seconds;
  }

  void ReadChoice(PlayerChoice& choice, LineSource& source, const YamlNode& value, Place at,
                  const Labels& labels, std::int32_t lineCount, PendingReferences& pending) {
    // Checked here so that the message can show what a choice looks like; ForEachField would give
    // its general one. An empty choice passes and leaves both answers as they are.
    if (!value.IsNull() && !value.IsMap()) {
      Error(at, "choice", "expects the answers: {answerA: ..., nextIndexA: ..., ...}");
      return;
    }
    // Uses the fields of the surrounding line, so one LineSource answers for the line and its
    // choice. The visitor receives the names with the prefix and has to compare them in that form.
    ForEachField(value, "choice.", kChoiceFields, source.fields, at,
                 [&](std::string_view field, Place fieldAt, const YamlNode& v) {
                   if (field == "choice.answerA") {
                     if (auto text = Text(v, fieldAt, field))
                       choice.answerA = Limited(std::move(*text), field, source);
                   } else if (field == "choice.answerB") {
                     if (auto text = Text(v, fieldAt, field))
                       choice.answerB = Limited(std::move(*text), field, source);
                   } else if (field == "choice.nextMessagesA") {
                     ReferenceList(v, fieldAt, field, choice.nextMessagesA, pending.messages);
                   } else if (field == "choice.nextMessagesB") {
                     ReferenceList(v, fieldAt, field, choice.nextMessagesB, pending.messages);
                   } else if (field == "choice.nextIndexA") {
                     Target(v, fieldAt, field, labels, lineCount, choice.nextIndexA, source);
                   } else {
                     Target(v, fieldAt, field, labels, lineCount, choice.nextIndexB, source);
                   }
                 });
  }

  // An empty value counts as an empty list. Callers go on to loop over its items, and stop at this
  // field when false is returned, the error having been reported here.
  bool IsListOrNothing(const YamlNode& value, Place at, std::string_view field,
                       std::string_view of) {
    if (value.IsNull() || value.IsSequence()) return true;
    Error(at, field,
          "expects a list of " + std::string(of) + ", not " + std::string(KindName(value)));
    return false;
  }

  // Returns a null so that the call can take the place of a picture in an expression, as in
  // ReadImageSet.
  std::nullptr_t MissingEntry(Place at, std::string_view field) {
    Error(at, field, "an empty entry; every entry needs a value");
    return nullptr;
  }

  // An empty value is an empty text, not an error. Nothing is returned only after an error was
  // reported, and callers then leave the field as it was. A number such as 42 is taken as the text
  // "42".
  std::optional<std::string> Text(const YamlNode& value, Place at, std::string_view field) {
    at = PlaceOf(value, at);  // what is wrong is the value
    if (value.IsNull()) return std::string();
    if (value.IsScalar()) return value.scalar;
    Error(at, field, "expects text, not " + std::string(KindName(value)));
    return std::nullopt;
  }

  // The text cut to kMaxMessageTextLength characters, the cut noted for the check to report.
  static std::string Limited(std::string text, std::string_view field, LineSource& source) {
    // The length found is that of the text before the cut: 2300 characters leave 2000 in the
    // message and 2300 in the note, under the field's name. A text of exactly 2000 is left whole
    // and not noted.
    const std::size_t characters = engine::CutToCharacters(text, kMaxMessageTextLength);
    if (characters > kMaxMessageTextLength) source.cut.push_back({std::string(field), characters});
    return text;
  }

  // An empty value means false and is not reported, so callers can tell it from an unusable one,
  // which gives nothing.
  std::optional<bool> Bool(const YamlNode& value, Place at, std::string_view field) {
    at = PlaceOf(value, at);  // what is wrong is the value
    if (value.IsNull()) return false;
    if (value.IsScalar()) {
      if (std::optional<bool> flag = ParseFlag(value.scalar)) return flag;
    }
    Error(at, field, "expects true or false, not " + Describe(value));
    return std::nullopt;
  }

  std::optional<MessageType> Type(const YamlNode& value, Place at, std::string_view field) {
    at = PlaceOf(value, at);  // what is wrong is the value
    if (value.IsNull()) return MessageType::Text;
    if (value.IsScalar()) {
      const NumberParse number = ParseWholeNumber(value.scalar);
      // Numbers outside 0 to 3 are let through: 7 is kept as a MessageType of value 7. The enum
      // has a fixed 32-bit type, so it can hold such a value.
      if (number.kind == NumberParse::Kind::Number) return static_cast<MessageType>(number.value);
      // A number too large for 32 bits is neither case and falls through to the error below.
      if (number.kind == NumberParse::Kind::NotANumber) {
        if (auto type = MessageTypeFromName(value.scalar)) return type;
      }
    }
    engine::NameSuggestion suggestion(value.IsScalar() ? value.scalar : std::string());
    for (std::string_view name : {"Text", "Image", "Choice", "Audio"}) suggestion.Consider(name);
    Error(at, field,
          "expects Text, Image, Choice or Audio (or 0, 1, 2, 3 in that order), not " +
              Describe(value) + suggestion.DidYouMean());
    return std::nullopt;
  }

  // A line index or the label of a line; labels become indexes here.
  void Target(const YamlNode& value, Place at, std::string_view field, const Labels& labels,
              std::int32_t lineCount, std::int32_t& target, LineSource& line) {
    // The tests run in a fixed order: number, "end", label. ReadLabel refuses labels that the
    // first two would catch, so the order hides no usable label.
    at = PlaceOf(value, at);  // what is wrong is the value
    if (value.IsNull()) return;
    if (!value.IsScalar()) {
      Error(at, field, "expects a message number or a label, not " + std::string(KindName(value)));
      return;
    }
    const std::string& text = value.scalar;
    const NumberParse number = ParseWholeNumber(text);
    if (number.kind == NumberParse::Kind::Number) {
      // Taken as written, without comparing it with lineCount: 40 is stored even in a dialogue of
      // 10 lines.
      target = number.value;
    } else if (number.kind == NumberParse::Kind::OutOfRange) {
      Error(at, field, "the index " + Quoted(text) + " is out of range");
      // The target keeps its earlier value, which by itself looks like a valid index. Noting the
      // field and its text here marks that value as not chosen by the file.
      line.broken.push_back({std::string(field), text});
    } else if (text == kEndLabel) {
      target = lineCount;
    } else if (auto it = labels.find(text); it != labels.end()) {
      target = it->second;
    } else {
      engine::NameSuggestion suggestion(text);
      for (const auto& [label, index] : labels) suggestion.Consider(label);
      // "end" is offered too, although it is not among the labels, so that a slip in typing it is
      // recognised.
      suggestion.Consider(kEndLabel);
      Error(at, field, std::string(kNoSuchLabel) + Quoted(text) + suggestion.DidYouMean());
      line.broken.push_back({std::string(field), text});
    }
  }

  const engine::PictureAsset* Picture(const YamlNode& value, Place at, std::string_view field) {
    // The words of the field's own kind go first, those of the other kind second: AssetOf takes
    // its suggestions from the first and recognises a misplaced key by the second.
    return AssetOf<engine::PictureAsset>(value, at, field, kPictureWords, kClipWords);
  }

  const engine::ClipAsset* Clip(const YamlNode& value, Place at, std::string_view field) {
    return AssetOf<engine::ClipAsset>(value, at, field, kClipWords, kPictureWords);
  }

  // How a kind of asset key is told of in a record's errors.
  struct AssetWords {
    const char* name;       // no picture "X"
    const char* example;    // expects a picture key such as ...
    const char* described;  // what a key of the other kind is
    engine::AssetKind kind;
  };
  static constexpr AssetWords kPictureWords{"picture", "GalleryImages/Office",
                                            "a picture (below assets/pictures/)",
                                            engine::AssetKind::Picture};
  static constexpr AssetWords kClipWords{
      "clip", "calls/MiaWelcome", "a clip (a sound below assets/audio/)", engine::AssetKind::Clip};

  bool Known(engine::AssetKind kind, const std::string& key) const {
    return kind == engine::AssetKind::Picture ? catalogue_.FindPicture(key) != nullptr
                                              : catalogue_.FindClip(key) != nullptr;
  }

  // The asset of the key the value holds; null for none, or for a key the catalogue does not
  // have, which is reported (as a key of the `other` kind where it is one).
  template <class Asset>
  const Asset* AssetOf(const YamlNode& value, Place at, std::string_view field,
                       const AssetWords& own, const AssetWords& other) {
    at = PlaceOf(value, at);  // what is wrong is the value
    if (value.IsNull()) return nullptr;
    if (!value.IsScalar()) {
      Error(at, field,
            std::string("expects a ") + own.name + " key such as " + own.example + ", not " +
                std::string(KindName(value)));
      return nullptr;
    }
    const std::string& key = value.scalar;
    // An empty key means no asset, as an empty value does, and is not reported.
    if (key.empty()) return nullptr;
    const Asset* asset = nullptr;
    // Decided at compile time, because the two lookups give different pointer types and only the
    // one for Asset can be assigned.
    if constexpr (std::is_same_v<Asset, engine::PictureAsset>) {
      asset = catalogue_.FindPicture(key);
    } else {
      asset = catalogue_.FindClip(key);
    }
    // The other kind is asked only after the field's own kind has failed, so a key that exists in
    // both is accepted without a message.
    if (asset == nullptr && Known(other.kind, key)) {
      Error(at, field,
            std::string("no ") + own.name + " " + Quoted(key) +
                OtherKindHint(key, other.described, own.described, catalogue_.All(own.kind)));
    } else if (asset == nullptr) {
      Error(at, field,
            std::string("no ") + own.name + " " + Quoted(key) + " in the assets" +
                AssetKeyHint(key) + NearestAssetKey(key, catalogue_.All(own.kind)));
    }
    return asset;
  }

  // Looks nothing up: the named record may be in a file not read yet. The slot is queued with the
  // name and the place to report if it cannot be found, and stays as it is until then. An empty
  // value or an empty name means no reference and is no error, unlike an empty entry in a
  // ReferenceList.
  template <class T>
  void Reference(const YamlNode& value, Place at, std::string_view field, const T** slot,
                 std::vector<PendingReference<T>>& pending) {
    at = PlaceOf(value, at);  // what is wrong is the value
    if (value.IsNull()) return;
    if (!value.IsScalar()) {
      Error(at, field, "expects a record name, not " + std::string(KindName(value)));
      return;
    }
    if (value.scalar.empty()) return;
    pending.push_back({slot, owner_, value.scalar, file_, at.line, std::string(field), at.column});
  }

  template <class T>
  void ReferenceList(const YamlNode& value, Place at, std::string_view field,
                     std::vector<const T*>& list, std::vector<PendingReference<T>>& pending) {
    if (!IsListOrNothing(value, at, field, "record names")) return;
    // Sized before any slot is taken: the pending references point into the list.
    list.assign(value.items.size(), nullptr);
    for (std::size_t index = 0; index < value.items.size(); ++index) {
      const YamlNode& entry = value.items[index];
      const Place entryAt = PlaceOf(entry, at);
      // A refused entry keeps its null, so the list stays as long as in the file and whoever walks
      // it must expect nulls: three entries with the middle one empty give three slots, the second
      // null and not queued.
      if (!entry.IsScalar() || entry.scalar.empty()) {
        Error(entryAt, field, "expects a record name, not " + Describe(entry));
      } else {
        pending.push_back({&list[index], owner_, entry.scalar, file_, entryAt.line,
                           std::string(field), entryAt.column});
      }
    }
  }

  // Held by reference, so the reader must not outlive what it was built from; ReadRecord keeps it
  // within one call.
  const std::string& file_;
  const engine::AssetCatalogue& catalogue_;
  ContentErrors& errors_;
  StagedRecord& staged_;
  const void* owner_ = nullptr;  // the record being read, whose references are taken
};

}  // namespace

StagedRecord ReadRecord(RecordType type, std::string_view name, const std::string& file,
                        const YamlNode& root, const engine::AssetCatalogue& catalogue,
                        ContentErrors& errors) {
  StagedRecord staged;
  RecordReader reader(file, catalogue, errors, staged);
  RecordSource source{file, root.line > 0 ? root.line : 1, {}, {}, {}};
  if (!root.IsNull() && !root.IsMap()) {
    errors.Add(file, source.line, {},
               "a record is a map of fields, not " + std::string(KindName(root)), root.column);
  }
  // A root that is neither empty nor a map has been reported above; it is then read as having no
  // fields. The record is still staged, with its name and its defaults.
  static const YamlNode kNoFields;
  const YamlNode& fields = root.IsMap() ? root : kNoFields;
  switch (type) {
    case RecordType::Character: {
      staged.character = std::make_unique<CharacterSO>();
      staged.character->name = name;
      reader.ReadCharacter(*staged.character, source, fields);
      // Sources are filed under the record's address. This comes after the reading, since the
      // reader fills `source` until then and it is moved away here.
      staged.sources.emplace_back(staged.character.get(), std::move(source));
      break;
    }
    case RecordType::Conversation: {
      staged.message = std::make_unique<MessageSO>();
      staged.message->name = name;
      // Passed in whether or not it is needed; the reader fills it only for a dialogue written
      // inside the conversation, and it is kept below only if there was one.
      RecordSource inlineSource{file, 0, {}, {}, {}};
      reader.ReadConversation(*staged.message, source, fields, inlineSource);
      staged.sources.emplace_back(staged.message.get(), std::move(source));
      if (staged.inlineDialogue) {
        staged.sources.emplace_back(staged.inlineDialogue.get(), std::move(inlineSource));
      }
      break;
    }
    case RecordType::Dialogue: {
      staged.dialogue = std::make_unique<DialogueSO>();
      staged.dialogue->name = name;
      reader.ReadDialogue(*staged.dialogue, source, fields);
      staged.sources.emplace_back(staged.dialogue.get(), std::move(source));
      break;
    }
    case RecordType::ImageSet: {
      staged.imageSet = std::make_unique<ImageSetSO>();
      staged.imageSet->name = name;
      reader.ReadImageSet(*staged.imageSet, source, fields);
      staged.sources.emplace_back(staged.imageSet.get(), std::move(source));
      break;
    }
  }
  // The records sit behind unique_ptr, so handing the staged record over does not move them: the
  // queued slots, owners and source addresses stay valid for as long as the records live.
  return staged;
}

}  // namespace game
