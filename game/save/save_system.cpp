#include "game/save/save_system.h"

#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "engine/io/data_directory.h"
#include "engine/io/text_file.h"
#include "game/save/save_record_json.h"

namespace game {

namespace {

struct Paths {
  std::string saveFilePath;
  std::string galleryDataPath;
  std::string backgroundDataPath;
  std::string conversationHistoryPath;
  std::string resetMarkerPath;
};

std::optional<Paths>& StoredPaths() {
  static std::optional<Paths> paths;
  return paths;
}

const Paths& CurrentPaths() {
  std::optional<Paths>& paths = StoredPaths();
  if (!paths) {
    const std::filesystem::path& dir = engine::AppDataDirectory();
    paths = Paths{(dir / "messageData.json").string(), (dir / "galleryData.json").string(),
                  (dir / "backgroundData.json").string(),
                  (dir / "conversationHistory.json").string(),
                  (dir / SaveSystem::kResetMarkerName).string()};
  }
  return *paths;
}

// The words of one file's log lines.
struct FileTexts {
  std::string_view saveError;
  std::string_view loadError;
  std::string_view deleted;
  std::string_view noFile;
  std::string_view deleteError;
};

constexpr FileTexts kMessageTexts = {
    "Failed to save data: ", "Failed to load data: ", "Save data deleted successfully.",
    "No save data to delete.", "Failed to delete save data: "};
constexpr FileTexts kGalleryTexts = {
    "Failed to save gallery data: ", "Failed to load gallery data: ",
    "Gallery data deleted successfully.", "No gallery data to delete.",
    "Failed to delete gallery data: "};
constexpr FileTexts kBackgroundTexts = {
    "Failed to save background data: ", "Failed to load background data: ",
    "Background data deleted successfully.", "No background data to delete.",
    "Failed to delete background data: "};
// No line when there is no history to delete: a reset of a phone on which no conversation was
// finished says exactly what it said before the history existed.
constexpr FileTexts kHistoryTexts = {
    "Failed to save conversation history: ", "Failed to load conversation history: ",
    "Conversation history deleted successfully.", "", "Failed to delete conversation history: "};

// The failure's own text may quote the file's content (a parser's "last read: ..."), so it is
// escaped like any other text from a file; the prefix stays exactly as it is.
void LogError(std::string_view prefix, const std::string& error) {
  engine::Log::Error(std::string(prefix) + engine::EscapeForLog(error));
}

// Files that did not load and of which no copy could be kept aside. Until a copy exists they are
// the only trace of the player's progress, so nothing replaces them.
std::set<std::string>& FilesNotKeptAside() {
  static std::set<std::string> files;
  return files;
}

std::string DamagedCopyOf(const std::string& path) {
  return path + SaveSystem::kDamagedSuffix;
}

// Only a definite "nothing is there" counts: a path that cannot even be looked at may still hold
// the player's file.
bool DefinitelyAbsent(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// The file is left in place, as it was; only a copy is added beside it.
void KeepDamagedFileAside(const std::string& path) {
  const std::string copy = DamagedCopyOf(path);
  const engine::IoResult copied = engine::CopyFileAside(path, copy);
  if (copied.ok) return;
  // A transient error on opening a file that does not exist (an I/O error, a full file table)
  // is not a damaged file: there is nothing to keep, and its saves must not be blocked.
  if (DefinitelyAbsent(path)) return;
  engine::Log::Error("Failed to keep the damaged file " + engine::EscapeForLog(path) +
                     " aside as " + engine::EscapeForLog(copy) + ": " +
                     engine::EscapeForLog(copied.error));
  FilesNotKeptAside().insert(path);
}

// Tries once more to keep a file that did not load aside (the disk may have room now). Returns
// why the file must stay as it is, or nothing when it may be replaced.
std::optional<std::string> WhyFileMustStay(const std::string& path) {
  if (!FilesNotKeptAside().contains(path)) return std::nullopt;
  if (DefinitelyAbsent(path)) {  // gone since (deleted by the player): nothing left to keep
    FilesNotKeptAside().erase(path);
    return std::nullopt;
  }
  const engine::IoResult copied = engine::CopyFileAside(path, DamagedCopyOf(path));
  if (copied.ok) {
    FilesNotKeptAside().erase(path);
    return std::nullopt;
  }
  return "the file could not be loaded and no copy of it could be kept aside (" + copied.error +
         "), so it is left as it was";
}

// A save that failed, kept to be written again: the owner of the record saves only on a change,
// so without this a picture collected while the disk was full would be lost at the next quit
// although the conversation that showed it is saved as completed.
struct FailedSave {
  std::string text;
  const FileTexts* texts = nullptr;
  int failuresInARow = 0;
  std::string lastError;  // as logged
};

std::map<std::string, FailedSave>& FailedSaves() {
  static std::map<std::string, FailedSave> saves;
  return saves;
}

// Once per run: the player hears of it in the game, not only in a log nobody reads.
constexpr int kFailuresBeforeThePlayerIsTold = 2;
bool& PlayerWasTold() {
  static bool told = false;
  return told;
}
SaveSystem::TroubleListener& Listener() {
  static SaveSystem::TroubleListener listener;
  return listener;
}

enum class Attempt { Save, Retry };

// Every save's failure is logged; a retry's only when it fails otherwise than the last time, so
// a full disk does not fill the log with the same line at every change.
void NoteFailedSave(const std::string& path, const FileTexts& texts, const std::string& text,
                    const std::string& error, Attempt attempt) {
  FailedSave& failed = FailedSaves()[path];
  if (attempt == Attempt::Save || error != failed.lastError) LogError(texts.saveError, error);
  failed.text = text;
  failed.texts = &texts;
  failed.lastError = error;
  ++failed.failuresInARow;
  if (failed.failuresInARow < kFailuresBeforeThePlayerIsTold || PlayerWasTold()) return;
  PlayerWasTold() = true;
  if (Listener()) Listener()(SaveSystem::kSavesKeepFailingMessage);
}

// Writes one file's text; on failure keeps the text for the next try.
void WriteRecordText(const std::string& path, const FileTexts& texts, const std::string& text,
                     Attempt attempt) {
  if (std::optional<std::string> reason = WhyFileMustStay(path)) {
    NoteFailedSave(path, texts, text, *reason, attempt);
    return;
  }
  const engine::IoResult written = engine::WriteTextFileAtomic(path, text);
  if (!written.ok) {
    NoteFailedSave(path, texts, text, written.error, attempt);
    return;
  }
  FailedSaves().erase(path);
}

// Tries every failed save again, but that of `skipped` (about to be written anew).
void RetryFailedSavesBut(const std::string& skipped) {
  // Copied: a retry changes the table.
  const std::map<std::string, FailedSave> failed = FailedSaves();
  for (const auto& [path, save] : failed) {
    if (path != skipped) WriteRecordText(path, *save.texts, save.text, Attempt::Retry);
  }
}

template <class Record>
void SaveRecord(const std::string& path, const FileTexts& texts, const Record& data) {
  // Every change is a chance for what failed before: the disk may have room now.
  RetryFailedSavesBut(path);
  WriteRecordText(path, texts, ToJsonText(data), Attempt::Save);
}

template <class Record, class Parser>
Record LoadRecord(const std::string& path, const FileTexts& texts, Parser parse) {
  const engine::ReadResult read = engine::ReadTextFile(path);
  if (!read.ok && read.missing) return Record{};
  std::string error = read.error;
  if (read.ok) {
    SaveRecordParse<Record> parsed = parse(read.text);
    if (parsed.ok) return std::move(parsed.record);
    error = std::move(parsed.error);
  }
  LogError(texts.loadError, error);
  KeepDamagedFileAside(path);
  return Record{};
}

void DeleteRecordFile(const std::string& path, const FileTexts& texts) {
  // What the player deletes must not come back with a retry of an older save.
  FailedSaves().erase(path);
  if (!engine::FileExists(path)) {
    if (!texts.noFile.empty()) engine::Log::Info(texts.noFile);
    return;
  }
  const engine::IoResult deleted = engine::DeleteFile(path);
  if (deleted.ok) {
    // The player chose to delete it: there is nothing left to keep.
    FilesNotKeptAside().erase(path);
    engine::Log::Info(texts.deleted);
  } else {
    LogError(texts.deleteError, deleted.error);
  }
}

}  // namespace

const std::string& SaveSystem::saveFilePath() {
  return CurrentPaths().saveFilePath;
}
const std::string& SaveSystem::galleryDataPath() {
  return CurrentPaths().galleryDataPath;
}
const std::string& SaveSystem::backgroundDataPath() {
  return CurrentPaths().backgroundDataPath;
}
const std::string& SaveSystem::conversationHistoryPath() {
  return CurrentPaths().conversationHistoryPath;
}
void SaveSystem::ResetPaths() {
  StoredPaths().reset();
  FilesNotKeptAside().clear();
  FailedSaves().clear();
  PlayerWasTold() = false;
}

void SaveSystem::RetryFailedSaves() {
  RetryFailedSavesBut(std::string());
}

bool SaveSystem::HasFailedSaves() {
  return !FailedSaves().empty();
}

void SaveSystem::SetTroubleListener(TroubleListener listener) {
  Listener() = std::move(listener);
}

void SaveSystem::Save(const MessageCompletionData& data) {
  SaveRecord(saveFilePath(), kMessageTexts, data);
}

MessageCompletionData SaveSystem::Load() {
  return LoadRecord<MessageCompletionData>(saveFilePath(), kMessageTexts,
                                           ParseMessageCompletionData);
}

void SaveSystem::DeleteSaveData() {
  DeleteRecordFile(saveFilePath(), kMessageTexts);
}

void SaveSystem::SaveGalleryData(const GalleryData& data) {
  SaveRecord(galleryDataPath(), kGalleryTexts, data);
}

GalleryData SaveSystem::LoadGalleryData() {
  return LoadRecord<GalleryData>(galleryDataPath(), kGalleryTexts, ParseGalleryData);
}

void SaveSystem::DeleteGalleryData() {
  DeleteRecordFile(galleryDataPath(), kGalleryTexts);
}

void SaveSystem::SaveBackgroundData(const BackgroundData& data) {
  SaveRecord(backgroundDataPath(), kBackgroundTexts, data);
}

BackgroundData SaveSystem::LoadBackgroundData() {
  return LoadRecord<BackgroundData>(backgroundDataPath(), kBackgroundTexts, ParseBackgroundData);
}

void SaveSystem::DeleteBackgroundData() {
  DeleteRecordFile(backgroundDataPath(), kBackgroundTexts);
}

void SaveSystem::SaveConversationHistory(const ConversationHistory& history) {
  SaveRecord(conversationHistoryPath(), kHistoryTexts, history);
}

ConversationHistory SaveSystem::LoadConversationHistory() {
  return LoadRecord<ConversationHistory>(conversationHistoryPath(), kHistoryTexts,
                                         ParseConversationHistory);
}

void SaveSystem::DeleteConversationHistory() {
  DeleteRecordFile(conversationHistoryPath(), kHistoryTexts);
}

namespace {

// What the reset deletes, in order. A file added to the reset is one more row; an interrupted
// reset finishes with whatever this list holds when the game starts again.
struct ResetStep {
  const std::string& (*path)();
  const FileTexts* texts;
};
constexpr ResetStep kResetSteps[] = {
    {&SaveSystem::saveFilePath, &kMessageTexts},
    {&SaveSystem::galleryDataPath, &kGalleryTexts},
    {&SaveSystem::backgroundDataPath, &kBackgroundTexts},
    {&SaveSystem::conversationHistoryPath, &kHistoryTexts},
};

void RunReset() {
  const std::string& marker = CurrentPaths().resetMarkerPath;
  // Written (and flushed) before the first deletion, so a kill part-way is finished by the next
  // start instead of leaving some of the player's progress deleted and some not.
  if (const engine::IoResult marked = engine::WriteTextFileAtomic(marker, "reset\n"); !marked.ok) {
    LogError("Failed to note that the reset has begun: ", marked.error);
  }
  for (const ResetStep& step : kResetSteps) DeleteRecordFile(step.path(), *step.texts);
  // Removed even when a deletion failed (that failure has its own line): a marker left behind
  // would delete, on the next start, the progress the player makes after this reset.
  if (engine::FileExists(marker)) {
    if (const engine::IoResult removed = engine::DeleteFile(marker); !removed.ok) {
      LogError("Failed to note that the reset has ended: ", removed.error);
    }
  }
}

}  // namespace

void SaveSystem::DeleteAllSaveData() {
  RunReset();
}

bool SaveSystem::FinishInterruptedReset() {
  if (!engine::FileExists(CurrentPaths().resetMarkerPath)) return false;
  engine::Log::Info("Finishing the reset that was interrupted.");
  RunReset();
  return true;
}

}  // namespace game
