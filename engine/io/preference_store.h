#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/io_result.h"
#include "engine/io/preference_file.h"

namespace engine {

// The key-value preference store: typed entries (float, 32-bit integer, string) kept in
// memory and written to one file on Flush, atomically, so the file always holds the last
// flushed state or the new one. The file's format is described in preference_file.h.
//
// Loading never loses what it cannot read: a file that does not load (not JSON, another shape,
// too large, unreadable) is logged as an error with the reason and copied to "<file>.damaged"
// before anything may replace it, and the store starts empty. Until that copy exists, Flush
// refuses to overwrite the file (and tries the copy again each time).
//
// The owner flushes when the application quits or goes to the background; nothing is written
// behind its back.
class PreferenceStore {
 public:
  // The file the game keeps in its data directory.
  static constexpr std::string_view kFileName = "preferences.json";
  static constexpr std::string_view kDamagedSuffix = ".damaged";

  // Loads `file`; a missing file is an empty store.
  explicit PreferenceStore(std::filesystem::path file);

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A missing key, or one stored with another type, reads as the default.
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Replaces the key's entry, whatever its type was.
  void SetFloat(std::string_view key, float value);
  void SetInt(std::string_view key, std::int32_t value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the entries if anything changed since the last successful flush or load. A failure
  // is logged as one error line ("Failed to save preferences: " and the reason) and returned;
  // the entries stay in memory and the next flush tries again.
  IoResult Flush();

  const std::filesystem::path& File() const { return file_; }
  std::filesystem::path DamagedCopyFile() const;
  const PreferenceEntries& Entries() const { return entries_; }

 private:
  void Load();
  void Set(std::string_view key, PreferenceValue value);
  std::string KeepDamagedFileAside();

  std::filesystem::path file_;
  PreferenceEntries entries_;
  bool dirty_ = false;
  bool damagedFilePending_ = false;  // the file on disk did not load and is not yet copied aside
};

}  // namespace engine
