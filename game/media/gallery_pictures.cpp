/*
 * Turns a picture name into a catalogue key and counts the gallery folder, answering null or zero
 * when CatalogueOf found no catalogue.
 */
#include "game/media/gallery_pictures.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace game {

const engine::AssetCatalogue* CatalogueOf(const engine::Component& component) {
  return component.HasEngine() ? component.GetEngine().Service<engine::AssetCatalogue>() : nullptr;
}

const engine::PictureAsset* FindGalleryPicture(const engine::AssetCatalogue* catalogue,
                                               std::string_view name) {
  if (catalogue == nullptr || name.empty()) return nullptr;
  // The explicit length of 3 keeps the NUL in the search set; a plain literal would end before it.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return nullptr;
  // The name "Office" becomes the key "GalleryImages/Office".
  std::string key(kGalleryFolder);
  key += '/';
  key += name;
  return catalogue->FindPicture(key);
}

std::size_t CountGalleryPictures(const engine::AssetCatalogue* catalogue) {
  return catalogue != nullptr ? catalogue->PicturesUnder(kGalleryFolder).size() : 0;
}

}  // namespace game
