/*
 * Keeps preferences in a map that is loaded once by the constructor and written back only by
 * Flush. Changes mark the store dirty, and a flush with nothing dirty does no work. A second flag
 * records that the file on disk failed to load and has no copy yet; while it is set, Flush must
 * first make that copy. Both flags are cleared only after the step they stand for has succeeded,
 * so a failed flush can simply be called again.
 */
#include "engine/io/preference_store.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "engine/io/text_file.h"

namespace engine {

namespace {

constexpr std::string_view kSaveErrorPrefix = "Failed to save preferences: ";

// Null means either no such key or a value of another type, which is how the getters fall back to
// their default in both cases. The pointer refers into the map, so it must be used before the
// entry changes.
template <typename T>
const T* Find(const PreferenceEntries& entries, std::string_view key) {
  const auto it = entries.find(key);
  return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

std::filesystem::path PreferenceStore::DamagedCopyFile() const {
  std::filesystem::path copy = file_;
  // += appends to the file name itself, giving "preferences.json.damaged" in the same directory;
  // /= would add a path component instead.
  copy += kDamagedSuffix;
  return copy;
}

void PreferenceStore::Load() {
  const ReadResult read = ReadTextFile(file_);
  // Returning with dirty_ still false means that a first run which sets nothing creates no file.
  if (!read.ok && read.missing) return;
  // Holds the read error at first; if the read worked but parsing failed, the parser's message
  // replaces it.
  std::string reason = read.error;
  if (read.ok) {
    PreferenceParseResult parsed = ParsePreferenceFile(read.text);
    if (parsed.ok) {
      entries_ = std::move(parsed.entries);
      return;
    }
    reason = std::move(parsed.error);
  }
  // The next flush replaces the damaged file with a good one even if nothing is set.
  dirty_ = true;
  const IoResult copied = CopyFileAside(file_, DamagedCopyFile());
  const std::string file = EscapeForLog(file_.string());
  if (copied.ok) {
    Log::Error("Preference file " + file + " could not be loaded (" + EscapeForLog(reason) +
               "); it is kept as " + EscapeForLog(DamagedCopyFile().string()) +
               " and the store starts empty.");
    return;
  }
  // Makes each Flush retry the copy before it writes anything over the file.
  damagedFilePending_ = true;
  Log::Error("Preference file " + file + " could not be loaded (" + EscapeForLog(reason) +
             ") and could not be kept aside (" + copied.error +
             "); the store starts empty and the file is not replaced until a copy of it exists.");
}

// Returns an empty string once the copy exists, or why it still does not.
std::string PreferenceStore::KeepDamagedFileAside() {
  const IoResult copied = CopyFileAside(file_, DamagedCopyFile());
  if (!copied.ok) return copied.error;
  damagedFilePending_ = false;
  Log::Info("Preference file " + EscapeForLog(file_.string()) + " is kept as " +
            EscapeForLog(DamagedCopyFile().string()) + ".");
  return {};
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(entries_, key);
  return value ? *value : defaultValue;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const std::int32_t* value = Find<std::int32_t>(entries_, key);
  return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(entries_, key);
  return value ? *value : std::string(defaultValue);
}

// Assigning to the variant can change the stored type, so SetInt on a float key leaves an int and
// GetFloat then returns its default. The store becomes dirty even when the new value equals the
// old.
void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
  const auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second = std::move(value);
  } else {
    entries_.emplace(std::string(key), std::move(value));
  }
  dirty_ = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}
void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return entries_.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = entries_.find(key);
  // Deleting an absent key changes nothing, so it does not cause a write at the next flush.
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  entries_.clear();
  dirty_ = true;
}

IoResult PreferenceStore::Flush() {
  if (!dirty_) return IoResult::Success();
  if (damagedFilePending_) {
    // This has to come before the write below, which replaces the only copy of the damaged file.
    // On refusal dirty_ stays true and the entries are untouched.
    if (std::string error = KeepDamagedFileAside(); !error.empty()) {
      IoResult refused =
          IoResult::Failure("the damaged preference file could not be kept aside (" + error + ")");
      Log::Error(std::string(kSaveErrorPrefix) + refused.error);
      return refused;
    }
  }
  const std::string text = SerializePreferenceFile(entries_);
  // The loader refuses larger files; writing one would lose every preference at the next start.
  if (text.size() > kMaxTextFileBytes) {
    IoResult refused = IoResult::Failure("preferences too large");
    Log::Error(std::string(kSaveErrorPrefix) + refused.error);
    return refused;
  }
  IoResult written = WriteTextFileAtomic(file_, text);
  if (!written.ok) {
    Log::Error(std::string(kSaveErrorPrefix) + written.error);
    return written;
  }
  // Reached only after a successful write. WriteTextFileAtomic can also fail after its rename,
  // while syncing the directory; the store then stays dirty and the next flush writes the same
  // entries again.
  dirty_ = false;
  return written;
}

}  // namespace engine
