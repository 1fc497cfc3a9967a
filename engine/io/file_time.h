#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

// When a file's content last changed, in nanoseconds since 1970, as the file system keeps it;
// nothing when the file cannot be looked at. Read with stat rather than
// std::filesystem::last_write_time, which the browser build's library (libc++ 13 on 32-bit
// WebAssembly) cannot give for any file ("Value too large for data type").
std::optional<std::int64_t> ModificationTime(const std::filesystem::path& file);

}  // namespace engine
