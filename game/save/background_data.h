#pragma once

#include <optional>
#include <string>

namespace game {

// The phone's wallpaper; kept by the wallpaper, written to "backgroundData.json".
struct BackgroundData {
  // The picture's asset name; none until a wallpaper has been chosen (written as JSON null).
  std::optional<std::string> backgroundImageName;

  bool operator==(const BackgroundData&) const = default;
};

}  // namespace game
