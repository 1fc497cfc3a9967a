#pragma once

// What reading a font list must do with any text, shared by the fuzz target and by the test
// that replays the kept corpus. The list ships with the assets and names face files: whatever
// the text, only relative paths are asked of the assets (an absolute one is tried as it is,
// never joined to the assets' folder), each once a style at most, and a regular face is found
// only when a "regular" line names one. Returns "" when every property
// holds, otherwise the one that failed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/font_library.h"

namespace engine::fuzzing {

inline std::string CheckFontList(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The assets hold one face file, "face.ttf"; asking for it is the only way to find one.
  int asked = 0;
  bool relativeOnly = true;
  FontLibrary fonts;
  const bool regular = fonts.LoadFontList(
      text, "fuzz.list",
      [&](const std::filesystem::path& face) -> std::optional<std::filesystem::path> {
        ++asked;
        if (!face.is_relative()) relativeOnly = false;
        if (face == "face.ttf") return std::filesystem::path("/fonts/face.ttf");
        return std::nullopt;
      });
  if (!relativeOnly) return "an absolute path asked of the assets";
  const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
  if (asked > lines) return "more faces asked for than the list has lines";
  if (regular && text.find("regular") == std::string_view::npos)
    return "a regular face found that no line names";
  return "";
}

}  // namespace engine::fuzzing
