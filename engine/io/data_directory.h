#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The environment variable that moves the data directory (tests, a second profile).
inline constexpr const char* kDataDirectoryVariable = "UNREAD_DATA_DIR";

// Where the player's files live: the command-line value (`--data-dir`) wins, then the
// environment variable, then SDL's preference path for "Unread"/"Unread" (needs no SDL_Init).
// An empty value counts as not given. The folder is created; a failure to create it is logged
// as an error and the path is returned anyway, so the first write reports the real cause.
// The result is absolute, so a later change of the working directory does not move it.
std::filesystem::path ResolveAppDataDirectory(
    const std::optional<std::string>& commandLineOverride);

// The process's data directory, like a platform's persistent data path: set once at start-up;
// read by the file stores. Read before it is set, it resolves without an override.
// Main thread only.
void SetAppDataDirectory(std::filesystem::path dir);
const std::filesystem::path& AppDataDirectory();

}  // namespace engine
