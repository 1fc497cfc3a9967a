#include "game/content/content_loader.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "engine/io/text_file.h"
#include "game/content/content_folders.h"
#include "game/content/content_store.h"
#include "game/content/content_strings.h"
#include "game/content/missing_record.h"
#include "game/content/record_reader.h"

namespace game {
namespace {

std::string FoldersText() {
  std::string text;
  for (RecordType type : kRecordTypes) {
    if (!text.empty()) text += ", ";
    text += std::string(ContentFolder(type)) + "/";
  }
  return text;
}

// Content files are read with the same reader as scene files; what a record file may hold,
// and the words for what it may not, are its own.
const engine::YamlReadRules& ContentYamlRules() {
  // Built on the first call and shared by every later parse, since the rules never change.
  static const engine::YamlReadRules rules = [] {
    engine::YamlReadRules made;
    made.maxNesting = kMaxContentNesting;
    made.keepDuplicateKeys = true;  // "given twice", with the field, from the record reader
    made.secondDocument = "one record per file: a second document starts here";
    made.keyNotPlain = "a field name must be plain text";
    made.tooDeepReason = "; no record needs that";
    return made;
  }();
  return rules;
}

bool ByFileAndLine(const engine::DataError& a, const engine::DataError& b) {
  return a.file != b.file ? a.file < b.file : a.line < b.line;
}

// Moves the elements over; `from` keeps its size but its elements are spent.
template <class T>
void Append(std::vector<T>& to, std::vector<T>& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

class ContentBuilder {
 public:
  explicit ContentBuilder(const engine::AssetCatalogue& catalogue) : catalogue_(catalogue) {}

  void Read(const ContentText& input) {
    const std::string& file = input.file.empty() ? input.key : input.file;
    if (input.text.size() > kMaxContentFileBytes) {
      Unreadable(input.key, file, "larger than 1 MiB; no content file is that big");
      return;
    }
    const auto type = RecordTypeOfKey(input.key);
    if (!type) {
      errors_.Add(file, 0, {},
                  "not in a record folder: content files go in " + FoldersText() +
                      " and the folder chooses the record type");
      return;
    }
    const std::string name(RecordNameOfKey(input.key));
    if (name.empty()) {
      errors_.Add(file, 0, {}, "the file has no name, and a record is named after its file");
      return;
    }
    engine::YamlParseResult parsed = engine::ParseYamlTree(input.text, ContentYamlRules());
    if (!parsed.ok) {
      for (engine::YamlProblem& problem : parsed.problems)
        errors_.Add(file, problem.line, {}, std::move(problem.message), problem.column);
      unreadable_.push_back({*type, name, file});
      return;
    }
    if (WrongFolder(*type, name, file, parsed.root)) return;
    StagedRecord staged = ReadRecord(*type, name, file, parsed.root, catalogue_, errors_);
    switch (*type) {
      case RecordType::Character:
        Commit(staged, staged.character, store_->characters, *type, name, file);
        break;
      case RecordType::Conversation:
        Commit(staged, staged.message, store_->messages, *type, name, file);
        break;
      case RecordType::Dialogue:
        Commit(staged, staged.dialogue, store_->dialogues, *type, name, file);
        break;
      case RecordType::ImageSet:
        Commit(staged, staged.imageSet, store_->imageSets, *type, name, file);
        break;
    }
  }

  // A jump to a label that only another dialogue has: labels stay inside one dialogue, which
  // a designer who wrote the label elsewhere may not know. The error says where the label is
  // and which labels this dialogue has. (A label near one of this dialogue's own is a slip,
  // and its error already offers the nearest.)
  void TellWhereLabelsAre(engine::DataErrors& errors) const {
    for (engine::DataError& error : errors) {
      if (!error.message.starts_with(kNoSuchLabel) ||
          error.message.find("; did you mean") != std::string::npos)
        continue;
      const std::string quoted = error.message.substr(kNoSuchLabel.size());
      std::string elsewhere;
      std::string own;
      for (const auto& [record, source] : store_->sources) {
        if (source.lines.empty()) continue;  // only dialogues have lines
        for (const LineSource& line : source.lines) {
          if (line.label.empty()) continue;
          if (source.file == error.file) {
            own += (own.empty() ? "" : ", ") + Quoted(line.label);
          } else if (Quoted(line.label) == quoted &&
                     (elsewhere.empty() || source.file < elsewhere)) {
            elsewhere = source.file;
          }
        }
      }
      if (elsewhere.empty()) continue;
      error.message += ": labels stay inside one dialogue, and " + quoted +
                       " is a label of the dialogue in " + elsewhere + "; " +
                       (own.empty() ? "this dialogue has no labels, only 'end'"
                                    : "this dialogue's labels are " + own + " and 'end'");
    }
  }

  // A conversation saved under dialogues/ (or a dialogue under conversations/) would give an
  // error for each of its fields; it is recognised by the fields only the other type has and
  // told, once, where to move. What names it is told it is in a file that could not be read.
  bool WrongFolder(RecordType type, const std::string& name, const std::string& file,
                   const engine::YamlNode& root) {
    if (!root.IsMap()) return false;
    if (type == RecordType::Dialogue) {
      std::string fields;
      int line = 0;
      for (const auto& entry : root.entries) {
        if (entry.key != "characterSO" && entry.key != "dialogueSO" &&
            entry.key != "messageRequirements" && entry.key != "triggersPhoneCall")
          continue;
        fields += (fields.empty() ? "" : ", ") + entry.key;
        if (line == 0) line = entry.keyLine;
      }
      if (fields.empty()) return false;
      errors_.Add(file, line, {},
                  "this is a conversation, not a dialogue: " + fields +
                      " belong to conversations; move the file to conversations/ (dialogues/ "
                      "holds only messages that conversations share)",
                  1);
      unreadable_.push_back({RecordType::Conversation, name, file});
      return true;
    }
    if (type == RecordType::Conversation) {
      const engine::YamlNode* messages = root.Find("messages");
      if (messages == nullptr || root.Find("dialogueSO") != nullptr) return false;
      const auto at = std::find_if(root.entries.begin(), root.entries.end(),
                                   [](const auto& entry) { return entry.key == "messages"; });
      errors_.Add(file, at->keyLine, {},
                  "messages belong to a dialogue: write them under dialogueSO: (indented below "
                  "it), or, for a dialogue that conversations share, move the file to "
                  "dialogues/",
                  at->keyColumn);
      unreadable_.push_back({RecordType::Conversation, name, file});
      return true;
    }
    return false;
  }

  // A content file that cannot be read at all: its error, and the record it would have held
  // remembered for what names it.
  void Unreadable(std::string_view key, const std::string& file, std::string message) {
    errors_.Add(file, 0, {}, std::move(message));
    const auto type = RecordTypeOfKey(key);
    const std::string_view name = RecordNameOfKey(key);
    if (type && !name.empty()) unreadable_.push_back({*type, std::string(name), file});
  }

  ContentLoadResult Finish() {
    Resolve(pending_.characters, store_->characters, RecordType::Character);
    Resolve(pending_.messages, store_->messages, RecordType::Conversation);
    Resolve(pending_.dialogues, store_->dialogues, RecordType::Dialogue);
    engine::DataErrors errors = errors_.Take();
    TellWhereLabelsAre(errors);
    ContentLoadResult result{ContentLibrary(std::move(store_)), std::move(errors),
                             std::move(unreadable_)};
    std::stable_sort(result.errors.begin(), result.errors.end(), ByFileAndLine);
    return result;
  }

 private:
  // `made` is the staged record of its type (one of `staged`'s own slots).
  template <class T>
  void Commit(StagedRecord& staged, std::unique_ptr<T>& made, ContentStore::ByName<T>& byName,
              RecordType type, const std::string& name, const std::string& file) {
    if (auto existing = byName.find(name); existing != byName.end()) {
      // Names are identities (saved progress refers to conversations by name), so a second
      // record of the same name is refused rather than silently shadowed.
      errors_.Add(file, 1, {},
                  "another " + std::string(RecordTypeLabel(type)) + " is also named " +
                      Quoted(name) + " (" + store_->sources.at(existing->second.get()).file +
                      "); names must be unique: rename one of the two files");
      return;
    }
    byName.emplace(name, std::move(made));
    if (staged.inlineDialogue) store_->inlineDialogues.push_back(std::move(staged.inlineDialogue));
    for (auto& [record, source] : staged.sources)
      store_->sources.emplace(record, std::move(source));
    Append(pending_.characters, staged.references.characters);
    Append(pending_.messages, staged.references.messages);
    Append(pending_.dialogues, staged.references.dialogues);
  }

  // Fills each queued slot with the stored record of that name. A slot whose name is not found is
  // left untouched, and the miss is both noted on the owner's source and reported as an error.
  template <class T>
  void Resolve(std::vector<PendingReference<T>>& pending, const ContentStore::ByName<T>& byName,
               RecordType type) {
    for (PendingReference<T>& reference : pending) {
      if (auto it = byName.find(reference.name); it != byName.end()) {
        *reference.slot = it->second.get();
        continue;
      }
      // Noted before the unreadable check below, which may skip the error: every owner learns of
      // its broken field even when the message is given only once.
      if (auto source = store_->sources.find(reference.owner); source != store_->sources.end())
        source->second.broken.push_back({reference.field, reference.name});
      std::string message;
      if (const UnreadableRecord* unreadable = FindUnreadable(unreadable_, type, reference.name)) {
        // Every other place that names it is right; its own file's error is what to fix.
        if (!toldUnreadable_.insert(unreadable).second) continue;
        message = UnreadableRecordMessage(*unreadable);
      } else {
        // Only names of the wanted type are offered, so a mistyped character is never answered
        // with a conversation's name.
        engine::NameSuggestion nearest(reference.name);
        for (const auto& [name, record] : byName) nearest.Consider(name);
        message = NoRecordMessage(type, reference.name, nearest);
      }
      errors_.Add(reference.file, reference.line, reference.field, std::move(message),
                  reference.column);
    }
  }

  const engine::AssetCatalogue& catalogue_;
  std::shared_ptr<ContentStore> store_ = std::make_shared<ContentStore>();
  ContentErrors errors_;
  PendingReferences pending_;
  std::vector<UnreadableRecord> unreadable_;
  // Holds addresses of elements of unreadable_, so that vector must not grow once Resolve has
  // begun. With three references to one unreadable record, the first insert succeeds and is
  // reported; the other two are skipped.
  std::set<const UnreadableRecord*> toldUnreadable_;
};

}  // namespace

// Ends every error with a newline, the last one included; without errors the text is empty.
std::string ContentLoadResult::ErrorText() const {
  std::string text;
  for (const engine::DataError& error : errors) text += error.ToString() + "\n";
  return text;
}

ContentLoadResult ParseContent(std::span<const ContentText> files,
                               const engine::AssetCatalogue& catalogue) {
  ContentBuilder builder(catalogue);
  for (const ContentText& file : files) builder.Read(file);
  return builder.Finish();
}

// The file name stays empty, so errors show the key. With a single text, a reference to any record
// other than its own is reported as missing.
ContentLoadResult ParseContent(std::string_view key, std::string_view text,
                               const engine::AssetCatalogue& catalogue) {
  const ContentText file{std::string(key), std::string(text), {}};
  return ParseContent(std::span(&file, 1), catalogue);
}

ContentLoadResult LoadContent(const engine::AssetCatalogue& catalogue) {
  ContentBuilder builder(catalogue);
  for (const engine::AssetFile* asset : catalogue.All(engine::AssetKind::Content)) {
    const std::string file = asset->file.string();
    engine::ReadResult read = engine::ReadAsset(*asset, kMaxContentFileBytes);
    if (read.ok) {
      builder.Read({asset->key, std::move(read.text), file});
      continue;
    }
    // The size is asked for only after a failed read, to tell an oversized file from one that
    // could not be opened. When the size is unknown too, the reader's own error is shown.
    const std::optional<std::uintmax_t> size = engine::AssetSize(*asset);
    builder.Unreadable(asset->key, file,
                       size && *size > kMaxContentFileBytes
                           ? "larger than 1 MiB; no content file is that big"
                           : "cannot be read: " + read.error);
  }
  return builder.Finish();
}

}  // namespace game
