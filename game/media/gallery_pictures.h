#pragma once

#include <cstddef>
#include <string_view>

#include "engine/io/asset_catalogue.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

// The asset folder of the pictures that can be collected and set as the wallpaper. A picture is
// found again by "GalleryImages/" followed by its name; that lookup is the contract between the
// save files, the gallery and the wallpaper.
inline constexpr std::string_view kGalleryFolder = "GalleryImages";

// The catalogue the component's engine provides, or null (no engine, no catalogue service).
const engine::AssetCatalogue* CatalogueOf(const engine::Component& component);

// The gallery picture with that name, or null. Names come from save files, which are outside
// input: a name that is empty or carries a path separator or a NUL byte ("../x", "/etc/passwd",
// "Sub/Office") is refused before any lookup, so only a picture sitting directly in the folder
// answers to its own name. Nothing here touches the file system.
const engine::PictureAsset* FindGalleryPicture(const engine::AssetCatalogue* catalogue,
                                               std::string_view name);

// How many pictures the folder holds, subfolders included; asked afresh on every call.
std::size_t CountGalleryPictures(const engine::AssetCatalogue* catalogue);

}  // namespace game
