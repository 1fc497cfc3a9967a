/*
 * Resolves the folder for the player's files and keeps it for the whole process in one
 * function-local optional. The setter fills that optional and the getter reads it; a getter call
 * that comes first resolves a path, keeps it and creates the folder. The getter hands out a
 * reference into the optional, so a later set also changes what earlier holders of that reference
 * see.
 */
#include "engine/io/data_directory.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"

namespace engine {

namespace {

std::optional<std::filesystem::path>& CurrentDirectory() {
  static std::optional<std::filesystem::path> dir;
  return dir;
}

std::filesystem::path PreferencePath() {
  char* raw = SDL_GetPrefPath("Unread", "Unread");
  if (raw == nullptr) {
    Log::Error(std::string("Failed to find the preference path: ") + SDL_GetError());
    return ".";
  }
  // The path takes its own copy of SDL's string, which has to go back through SDL_free.
  std::filesystem::path path(raw);
  SDL_free(raw);
  return path;
}

std::filesystem::path ChooseDirectory(const std::optional<std::string>& commandLineOverride) {
  if (commandLineOverride && !commandLineOverride->empty()) return *commandLineOverride;
  if (const char* fromEnvironment = std::getenv(kDataDirectoryVariable);
      fromEnvironment != nullptr && *fromEnvironment != '\0') {
    return fromEnvironment;
  }
  return PreferencePath();
}

}  // namespace

std::filesystem::path ResolveAppDataDirectory(
    const std::optional<std::string>& commandLineOverride) {
  std::filesystem::path dir = ChooseDirectory(commandLineOverride);
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  // When no absolute form can be had, the path is kept as it was given.
  if (!ec) dir = absolute;
  // SDL's path ends in a separator; without it the directory's own name is its filename.
  dir = dir.lexically_normal();
  // "/home/p/Unread/" has an empty filename, so its parent "/home/p/Unread" is taken; "/" is its
  // own root path and stays.
  if (!dir.has_filename() && dir.has_parent_path() && dir != dir.root_path()) {
    dir = dir.parent_path();
  }
  return dir;
}

IoResult CreateDataDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(dir, ec);
  // A status that could not be read counts as not existing here, so create_directories runs and
  // its error is the one returned.
  if (std::filesystem::exists(status)) {
    if (std::filesystem::is_directory(status)) return IoResult::Success();
    return IoResult::Failure(std::filesystem::is_regular_file(status)
                                 ? "it is a file, not a folder"
                                 : "it is not a folder");
  }
  std::filesystem::create_directories(dir, ec);
  if (ec) return IoResult::Failure(ec.message());
  return IoResult::Success();
}

void SetAppDataDirectory(std::filesystem::path dir) {
  CurrentDirectory() = std::move(dir);
}

const std::filesystem::path& AppDataDirectory() {
  std::optional<std::filesystem::path>& dir = CurrentDirectory();
  if (!dir) {
    dir = ResolveAppDataDirectory(std::nullopt);
    // The path is kept even when this fails, so later calls return it without another attempt.
    if (const IoResult created = CreateDataDirectory(*dir); !created.ok) {
      Log::Error("Failed to create the data directory " + EscapeForLog(dir->string()) + ": " +
                 created.error);
    }
  }
  return *dir;
}

}  // namespace engine
