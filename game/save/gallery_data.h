#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The collected gallery pictures; kept by the gallery, written to "galleryData.json".
struct GalleryData {
  // Names of the collected pictures, in the order of collection.
  std::vector<std::string> collectedImageNames;
  // Nothing changes it (the badge count lives in memory); written back as it was read.
  std::int32_t newImageCount = 0;

  bool operator==(const GalleryData&) const = default;
};

}  // namespace game
