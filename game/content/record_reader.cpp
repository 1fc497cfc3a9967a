#include "game/content/record_reader.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "game/content/content_strings.h"

namespace game {

void ContentErrors::Add(const std::string& file, int line, std::string field, std::string message) {
  std::size_t& count = perFile_[file];
  if (count > kMaxErrorsPerFile) return;
  if (count++ == kMaxErrorsPerFile) {
    errors_.push_back({file, 0, {}, "too many errors; the rest of this file's are left out"});
    return;
  }
  errors_.push_back({file, line, std::move(field), std::move(message)});
}

std::vector<ContentError> ContentErrors::Take() {
  perFile_.clear();
  return std::move(errors_);
}

namespace {

using FieldList = std::span<const std::string_view>;

constexpr std::string_view kCharacterFields[] = {"characterName", "profilePicture"};
constexpr std::string_view kConversationFields[] = {"characterSO",         "dialogueSO",
                                                    "messageRequirements", "phoneCallClip",
                                                    "triggersPhoneCall",   "callerCharacterSO"};
constexpr std::string_view kDialogueFields[] = {"messages"};
constexpr std::string_view kLineFields[] = {"label",        "messageType",      "messageText",
                                            "messageImage", "messageAudioClip", "saveToGallery",
                                            "choice",       "jumpToIndex",      "nextIndex"};
constexpr std::string_view kChoiceFields[] = {"answerA",       "nextMessagesA", "answerB",
                                              "nextMessagesB", "nextIndexA",    "nextIndexB"};
constexpr std::string_view kImageSetFields[] = {"images", "criteria"};

// The label that every dialogue has without declaring it: one past its last line.
constexpr std::string_view kEndLabel = "end";

int LineOf(const YAML::Node& node, int fallback) {
  const YAML::Mark mark = node.Mark();
  return mark.is_null() ? fallback : mark.line + 1;
}

std::string_view KindName(const YAML::Node& node) {
  switch (node.Type()) {
    case YAML::NodeType::Sequence:
      return "a list";
    case YAML::NodeType::Map:
      return "a map";
    case YAML::NodeType::Null:
      return "nothing";
    default:
      return "text";
  }
}

std::string KnownFieldsText(FieldList known) {
  std::string text;
  for (std::string_view name : known) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

std::string UnknownFieldMessage(std::string_view name, FieldList known) {
  for (std::string_view candidate : known) {
    if (EqualsIgnoringCase(candidate, name)) {
      return "unknown field; did you mean '" + std::string(candidate) + "'?";
    }
  }
  return "unknown field; the fields here are " + KnownFieldsText(known);
}

std::string AssetKeyHint(std::string_view key) {
  for (std::string_view extension : {".png", ".jpg", ".jpeg", ".wav", ".ogg"}) {
    if (key.ends_with(extension)) return " (keys carry no file extension)";
  }
  if (key.starts_with("pictures/") || key.starts_with("audio/")) {
    return " (keys start below the pictures/ or audio/ folder)";
  }
  return {};
}

// Reads the fields of one file into its staged record. Every problem is reported and reading
// goes on, so that one pass shows the designer everything that is wrong.
class RecordReader {
 public:
  RecordReader(const std::string& file, const engine::AssetCatalogue& catalogue,
               ContentErrors& errors, StagedRecord& staged)
      : file_(file), catalogue_(catalogue), errors_(errors), staged_(staged) {}

  void ReadCharacter(CharacterSO& character, RecordSource& source, const YAML::Node& root) {
    ForEachField(root, "", kCharacterFields, source.fields, source.line,
                 [&](std::string_view field, int line, const YAML::Node& value) {
                   if (field == "characterName") {
                     if (auto text = Text(value, line, field)) character.characterName = *text;
                   } else {
                     character.profilePicture = Picture(value, line, field);
                   }
                 });
  }

  void ReadConversation(MessageSO& message, RecordSource& source, const YAML::Node& root,
                        RecordSource& inlineSource) {
    auto& pending = staged_.references;
    ForEachField(root, "", kConversationFields, source.fields, source.line,
                 [&](std::string_view field, int line, const YAML::Node& value) {
                   if (field == "characterSO") {
                     Reference(value, line, field, &message.characterSO, pending.characters);
                   } else if (field == "dialogueSO") {
                     if (value.IsMap()) {
                       staged_.inlineDialogue = std::make_unique<DialogueSO>();
                       staged_.inlineDialogue->name = message.name;
                       inlineSource.line = line;
                       ReadDialogue(*staged_.inlineDialogue, inlineSource, value);
                       message.dialogueSO = staged_.inlineDialogue.get();
                     } else if (value.IsSequence()) {
                       Error(line, field,
                             "expects the name of a dialogue, or a dialogue written out here "
                             "(messages: ...)");
                     } else {
                       Reference(value, line, field, &message.dialogueSO, pending.dialogues);
                     }
                   } else if (field == "messageRequirements") {
                     ReferenceList(value, line, field, message.messageRequirements,
                                   pending.messages);
                   } else if (field == "phoneCallClip") {
                     message.phoneCallClip = Clip(value, line, field);
                   } else if (field == "triggersPhoneCall") {
                     if (auto flag = Bool(value, line, field)) message.triggersPhoneCall = *flag;
                   } else {
                     Reference(value, line, field, &message.callerCharacterSO, pending.characters);
                   }
                 });
  }

  void ReadDialogue(DialogueSO& dialogue, RecordSource& source, const YAML::Node& map) {
    ForEachField(map, "", kDialogueFields, source.fields, source.line,
                 [&](std::string_view, int line, const YAML::Node& value) {
                   ReadLines(dialogue, source, value, line);
                 });
  }

  void ReadImageSet(ImageSetSO& imageSet, RecordSource& source, const YAML::Node& root) {
    ForEachField(root, "", kImageSetFields, source.fields, source.line,
                 [&](std::string_view field, int line, const YAML::Node& value) {
                   const bool images = field == "images";
                   if (!IsListOrNothing(value, line, field, images ? "pictures" : "true or false"))
                     return;
                   for (const YAML::Node& entry : value) {
                     const int entryLine = LineOf(entry, line);
                     if (images) {
                       imageSet.images.push_back(entry.IsNull() ? MissingEntry(entryLine, field)
                                                                : Picture(entry, entryLine, field));
                     } else {
                       imageSet.criteria.push_back(Bool(entry, entryLine, field).value_or(false));
                     }
                   }
                 });
  }

 private:
  void Error(int line, std::string_view field, std::string message) {
    errors_.Add(file_, line, std::string(field), std::move(message));
  }

  // Calls `visit(field, line, value)` for every known field of `map`, in file order, after
  // noting its line; reports unknown and repeated fields. Field names carry `prefix`.
  void ForEachField(const YAML::Node& map, std::string_view prefix, FieldList known,
                    FieldLines& lines, int mapLine,
                    const std::function<void(std::string_view, int, const YAML::Node&)>& visit) {
    if (map.IsNull()) return;
    if (!map.IsMap()) {
      Error(LineOf(map, mapLine), {}, "expects a map of fields (" + KnownFieldsText(known) + ")");
      return;
    }
    for (const auto& entry : map) {
      const YAML::Node& key = entry.first;
      const int line = LineOf(key, mapLine);
      if (!key.IsScalar()) {
        Error(line, {}, "a field name must be plain text");
        continue;
      }
      const auto it = std::find(known.begin(), known.end(), key.Scalar());
      const std::string field = std::string(prefix) + Printable(key.Scalar());
      if (it == known.end()) {
        Error(line, field, UnknownFieldMessage(key.Scalar(), known));
        continue;
      }
      if (!lines.lines.emplace(field, line).second) {
        Error(line, field, "given twice");
        continue;
      }
      visit(std::string(prefix) + std::string(*it), line, entry.second);
    }
  }

  void ReadLines(DialogueSO& dialogue, RecordSource& source, const YAML::Node& list, int line) {
    if (!IsListOrNothing(list, line, "messages", "lines")) return;
    dialogue.messages.resize(list.size());
    source.lines.resize(list.size());
    // Labels first: an answer or a jump may name a line further down.
    std::map<std::string, std::int32_t, std::less<>> labels;
    std::size_t index = 0;
    for (const YAML::Node& entry : list) {
      LineSource& lineSource = source.lines[index];
      lineSource.line = LineOf(entry, line);
      if (auto label = ReadLabel(entry, lineSource.line)) {
        const auto [it, added] = labels.emplace(*label, static_cast<std::int32_t>(index));
        if (added) {
          lineSource.label = *label;
        } else {
          Error(LabelLine(entry, lineSource.line), "label",
                "the label " + Quoted(*label) + " is already used on line " +
                    std::to_string(source.lines[static_cast<std::size_t>(it->second)].line));
        }
      }
      ++index;
    }
    const auto lineCount = static_cast<std::int32_t>(list.size());
    index = 0;
    for (const YAML::Node& entry : list) {
      ReadLine(dialogue.messages[index], source.lines[index], entry, labels, lineCount);
      ++index;
    }
  }

  static int LabelLine(const YAML::Node& entry, int fallback) {
    for (const auto& field : entry) {
      if (field.first.IsScalar() && field.first.Scalar() == "label") {
        return LineOf(field.first, fallback);
      }
    }
    return fallback;
  }

  // The line's label, when it has a usable one; reports unusable ones.
  std::optional<std::string> ReadLabel(const YAML::Node& entry, int entryLine) {
    if (!entry.IsMap()) return std::nullopt;
    for (const auto& field : entry) {
      if (!field.first.IsScalar() || field.first.Scalar() != "label") continue;
      const int line = LineOf(field.first, entryLine);
      const YAML::Node& value = field.second;
      if (!value.IsScalar() || value.Scalar().empty()) {
        Error(line, "label", "expects a name for the line");
        return std::nullopt;
      }
      const std::string& label = value.Scalar();
      if (ParseWholeNumber(label).kind != NumberParse::Kind::NotANumber) {
        Error(line, "label", "a label cannot be a number: a number here would be a line index");
        return std::nullopt;
      }
      if (label == kEndLabel) {
        Error(line, "label", "'end' is taken: it names the end of the dialogue");
        return std::nullopt;
      }
      return label;  // the first label field counts; a second is reported as given twice
    }
    return std::nullopt;
  }

  void ReadLine(Message& message, LineSource& source, const YAML::Node& entry,
                const std::map<std::string, std::int32_t, std::less<>>& labels,
                std::int32_t lineCount) {
    if (!entry.IsMap()) {
      Error(source.line, {}, "a line is a map of fields, for example messageText: Hello");
      return;
    }
    auto& pending = staged_.references;
    ForEachField(entry, "", kLineFields, source.fields, source.line,
                 [&](std::string_view field, int line, const YAML::Node& value) {
                   if (field == "label") {
                     // read with the other labels, before the lines
                   } else if (field == "messageType") {
                     if (auto type = Type(value, line, field)) message.messageType = *type;
                   } else if (field == "messageText") {
                     if (auto text = Text(value, line, field)) message.messageText = *text;
                   } else if (field == "messageImage") {
                     message.messageImage = Picture(value, line, field);
                   } else if (field == "messageAudioClip") {
                     message.messageAudioClip = Clip(value, line, field);
                   } else if (field == "saveToGallery") {
                     if (auto flag = Bool(value, line, field)) message.saveToGallery = *flag;
                   } else if (field == "jumpToIndex") {
                     if (auto flag = Bool(value, line, field)) message.jumpToIndex = *flag;
                   } else if (field == "nextIndex") {
                     Target(value, line, field, labels, lineCount, message.nextIndex);
                   } else {
                     ReadChoice(message.choice, source, value, line, labels, lineCount, pending);
                   }
                 });
  }

  void ReadChoice(PlayerChoice& choice, LineSource& source, const YAML::Node& value, int line,
                  const std::map<std::string, std::int32_t, std::less<>>& labels,
                  std::int32_t lineCount, PendingReferences& pending) {
    if (!value.IsNull() && !value.IsMap()) {
      Error(line, "choice", "expects the answers: {answerA: ..., nextIndexA: ..., ...}");
      return;
    }
    ForEachField(value, "choice.", kChoiceFields, source.fields, line,
                 [&](std::string_view field, int fieldLine, const YAML::Node& v) {
                   if (field == "choice.answerA") {
                     if (auto text = Text(v, fieldLine, field)) choice.answerA = *text;
                   } else if (field == "choice.answerB") {
                     if (auto text = Text(v, fieldLine, field)) choice.answerB = *text;
                   } else if (field == "choice.nextMessagesA") {
                     ReferenceList(v, fieldLine, field, choice.nextMessagesA, pending.messages);
                   } else if (field == "choice.nextMessagesB") {
                     ReferenceList(v, fieldLine, field, choice.nextMessagesB, pending.messages);
                   } else if (field == "choice.nextIndexA") {
                     Target(v, fieldLine, field, labels, lineCount, choice.nextIndexA);
                   } else {
                     Target(v, fieldLine, field, labels, lineCount, choice.nextIndexB);
                   }
                 });
  }

  bool IsListOrNothing(const YAML::Node& value, int line, std::string_view field,
                       std::string_view of) {
    if (value.IsNull() || value.IsSequence()) return true;
    Error(line, field,
          "expects a list of " + std::string(of) + ", not " + std::string(KindName(value)));
    return false;
  }

  std::nullptr_t MissingEntry(int line, std::string_view field) {
    Error(line, field, "an empty entry; every entry needs a value");
    return nullptr;
  }

  std::optional<std::string> Text(const YAML::Node& value, int line, std::string_view field) {
    if (value.IsNull()) return std::string();
    if (value.IsScalar()) return value.Scalar();
    Error(line, field, "expects text, not " + std::string(KindName(value)));
    return std::nullopt;
  }

  std::optional<bool> Bool(const YAML::Node& value, int line, std::string_view field) {
    if (value.IsNull()) return false;
    bool flag = false;
    if (value.IsScalar() && YAML::convert<bool>::decode(value, flag)) return flag;
    Error(line, field, "expects true or false, not " + Describe(value));
    return std::nullopt;
  }

  std::optional<MessageType> Type(const YAML::Node& value, int line, std::string_view field) {
    if (value.IsNull()) return MessageType::Text;
    if (value.IsScalar()) {
      const NumberParse number = ParseWholeNumber(value.Scalar());
      if (number.kind == NumberParse::Kind::Number) return static_cast<MessageType>(number.value);
      if (number.kind == NumberParse::Kind::NotANumber) {
        if (auto type = MessageTypeFromName(value.Scalar())) return type;
      }
    }
    Error(line, field, "expects Text, Image, Choice or Audio (or 0 to 3), not " + Describe(value));
    return std::nullopt;
  }

  // A line index or the label of a line; labels become indexes here.
  void Target(const YAML::Node& value, int line, std::string_view field,
              const std::map<std::string, std::int32_t, std::less<>>& labels,
              std::int32_t lineCount, std::int32_t& target) {
    if (value.IsNull()) return;
    if (!value.IsScalar()) {
      Error(line, field, "expects a line index or a label, not " + std::string(KindName(value)));
      return;
    }
    const std::string& text = value.Scalar();
    const NumberParse number = ParseWholeNumber(text);
    if (number.kind == NumberParse::Kind::Number) {
      target = number.value;
    } else if (number.kind == NumberParse::Kind::OutOfRange) {
      Error(line, field, "the index " + Quoted(text) + " is out of range");
    } else if (text == kEndLabel) {
      target = lineCount;
    } else if (auto it = labels.find(text); it != labels.end()) {
      target = it->second;
    } else {
      Error(line, field, "no line of this dialogue has the label " + Quoted(text));
    }
  }

  const engine::PictureAsset* Picture(const YAML::Node& value, int line, std::string_view field) {
    if (value.IsNull()) return nullptr;
    if (!value.IsScalar()) {
      Error(line, field,
            "expects a picture key such as GalleryImages/Office, not " +
                std::string(KindName(value)));
      return nullptr;
    }
    const std::string& key = value.Scalar();
    if (key.empty()) return nullptr;
    const engine::PictureAsset* picture = catalogue_.FindPicture(key);
    if (picture == nullptr) {
      Error(line, field, "no picture " + Quoted(key) + " in the assets" + AssetKeyHint(key));
    }
    return picture;
  }

  const engine::ClipAsset* Clip(const YAML::Node& value, int line, std::string_view field) {
    if (value.IsNull()) return nullptr;
    if (!value.IsScalar()) {
      Error(line, field,
            "expects a clip key such as calls/MiaWelcome, not " + std::string(KindName(value)));
      return nullptr;
    }
    const std::string& key = value.Scalar();
    if (key.empty()) return nullptr;
    const engine::ClipAsset* clip = catalogue_.FindClip(key);
    if (clip == nullptr) {
      Error(line, field, "no clip " + Quoted(key) + " in the assets" + AssetKeyHint(key));
    }
    return clip;
  }

  template <class T>
  void Reference(const YAML::Node& value, int line, std::string_view field, const T** slot,
                 std::vector<PendingReference<T>>& pending) {
    if (value.IsNull()) return;
    if (!value.IsScalar()) {
      Error(line, field, "expects a record name, not " + std::string(KindName(value)));
      return;
    }
    if (value.Scalar().empty()) return;
    pending.push_back({slot, value.Scalar(), file_, line, std::string(field)});
  }

  template <class T>
  void ReferenceList(const YAML::Node& value, int line, std::string_view field,
                     std::vector<const T*>& list, std::vector<PendingReference<T>>& pending) {
    if (!IsListOrNothing(value, line, field, "record names")) return;
    // Sized before any slot is taken: the pending references point into the list.
    list.assign(value.size(), nullptr);
    std::size_t index = 0;
    for (const YAML::Node& entry : value) {
      const int entryLine = LineOf(entry, line);
      if (!entry.IsScalar() || entry.Scalar().empty()) {
        Error(entryLine, field, "expects a record name, not " + Describe(entry));
      } else {
        pending.push_back({&list[index], entry.Scalar(), file_, entryLine, std::string(field)});
      }
      ++index;
    }
  }

  static std::string Describe(const YAML::Node& value) {
    return value.IsScalar() ? Quoted(value.Scalar()) : std::string(KindName(value));
  }

  const std::string& file_;
  const engine::AssetCatalogue& catalogue_;
  ContentErrors& errors_;
  StagedRecord& staged_;
};

}  // namespace

StagedRecord ReadRecord(RecordType type, std::string_view name, const std::string& file,
                        const YAML::Node& root, const engine::AssetCatalogue& catalogue,
                        ContentErrors& errors) {
  StagedRecord staged;
  RecordReader reader(file, catalogue, errors, staged);
  RecordSource source{file, LineOf(root, 1), {}, {}};
  if (!root.IsNull() && !root.IsMap()) {
    errors.Add(file, source.line, {},
               "a record is a map of fields, not " + std::string(KindName(root)));
  }
  const YAML::Node fields = root.IsMap() ? root : YAML::Node();
  switch (type) {
    case RecordType::Character: {
      staged.character = std::make_unique<CharacterSO>();
      staged.character->name = name;
      reader.ReadCharacter(*staged.character, source, fields);
      staged.sources.emplace_back(staged.character.get(), std::move(source));
      break;
    }
    case RecordType::Conversation: {
      staged.message = std::make_unique<MessageSO>();
      staged.message->name = name;
      RecordSource inlineSource{file, 0, {}, {}};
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
  return staged;
}

}  // namespace game
