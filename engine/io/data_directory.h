#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/io/io_result.h"

namespace engine {

// The environment variable that moves the data directory (tests, a second profile).
inline constexpr const char* kDataDirectoryVariable = "UNREAD_DATA_DIR";

// Where the player's files live: the command-line value (`--data-dir`) wins, then the
// environment variable, then SDL's preference path for "Unread"/"Unread" (needs no SDL_Init).
// An empty value counts as not given. The result is absolute, so a later change of the working
// directory does not move it. Nothing is created here: see CreateDataDirectory.
std::filesystem::path ResolveAppDataDirectory(
    const std::optional<std::string>& commandLineOverride);

// Makes the folder (and its parents) unless it exists. Fails, with the reason, when it cannot
// be made or when something other than a folder (a regular file) stands at the path.
IoResult CreateDataDirectory(const std::filesystem::path& dir);

// The process's data directory, like a platform's persistent data path: set once at start-up;
// read by the file stores. Read before it is set, it resolves without an override and is
// created, a failure being logged. Main thread only.
void SetAppDataDirectory(std::filesystem::path dir);
const std::filesystem::path& AppDataDirectory();

}  // namespace engine
