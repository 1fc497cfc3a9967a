/*
 * Runs the gallery's full-size viewer. The picture on the display image is the only record of what
 * is shown: stepping and the position text both look it up in the gallery manager's collection
 * each time, so no index can go stale when the collection changes. Start-up connects the back
 * button, swipes and taps, and the closing paths all end in HideSelectedImage.
 */
#include "game/media/image_display_manager.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/media/drawn_picture.h"
#include "game/media/gallery_manager.h"

namespace game {

void ImageDisplayManager::OnStart() {
  if (!selectedImageObject) {
    engine::Log::Error("Selected Image SceneNode is not assigned in ImageDisplayManager.");
    return;
  }
  // Done before the remaining checks, so the panel starts closed even if another reference is
  // missing.
  selectedImageObject->SetActive(false);
  if (!displayImage) engine::Log::Error("Display Image is not assigned in ImageDisplayManager.");
  if (!backButton) {
    engine::Log::Error("Back Button is not assigned in ImageDisplayManager.");
    // Leaving here also skips the swipe area, so neither taps nor swipes are connected without a
    // back button.
    return;
  }
  backButton->backControl = true;
  backButton->onClick.AddListener(this, &ImageDisplayManager::HideSelectedImage);
  if (engine::SwipeArea* area = swipeArea.Get()) {
    area->onSwipeLeft.AddListener(this, &ImageDisplayManager::ShowNextImage);
    area->onSwipeRight.AddListener(this, &ImageDisplayManager::ShowPreviousImage);
    area->onTap.AddListener(this, &ImageDisplayManager::OnPanelTapped);
  }
}

void ImageDisplayManager::ShowNextImage() {
  Step(1);
}

void ImageDisplayManager::ShowPreviousImage() {
  Step(-1);
}

// Moves by `by` places in collection order and does nothing while the panel is closed. A picture
// that is not in the collection has no neighbours, so the step is dropped.
void ImageDisplayManager::Step(int by) {
  if (!displayImage || !selectedImageObject || !selectedImageObject->ActiveSelf()) return;
  const GalleryManager* gallery = GalleryManager::Instance(GetEngine());
  if (gallery == nullptr) return;
  const std::vector<const engine::PictureAsset*>& pictures = gallery->galleryImages;
  const auto shown = std::find(pictures.begin(), pictures.end(), displayImage->picture);
  if (shown == pictures.end()) return;
  // Signed on purpose: stepping back from the first picture gives -1, which the next check catches
  // instead of wrapping to a huge index. With 3 pictures, stepping on from index 2 gives 3 and is
  // refused too.
  const std::ptrdiff_t at = (shown - pictures.begin()) + by;
  if (at < 0 || at >= static_cast<std::ptrdiff_t>(pictures.size())) return;
  displayImage->picture = pictures[static_cast<std::size_t>(at)];
  ShowPosition();
}

// The text counts from 1, so index 1 of 4 pictures reads "2 / 4". Without a gallery manager the
// text stays as it was.
void ImageDisplayManager::ShowPosition() {
  if (!positionText || !displayImage) return;
  const GalleryManager* gallery = HasEngine() ? GalleryManager::Instance(GetEngine()) : nullptr;
  if (gallery == nullptr) return;
  const std::vector<const engine::PictureAsset*>& pictures = gallery->galleryImages;
  const auto shown = std::find(pictures.begin(), pictures.end(), displayImage->picture);
  // A picture the collection does not hold (shown from elsewhere) has no place to show.
  positionText->text = shown == pictures.end() ? std::string("Preview")
                                               : std::to_string(shown - pictures.begin() + 1) +
                                                     " / " + std::to_string(pictures.size());
}

void ImageDisplayManager::OnPanelTapped(engine::Vec2 position) {
  // With no picture to hit, every tap counts as outside and closes the panel.
  if (!displayImage) {
    HideSelectedImage();
    return;
  }
  if (!DrawnPictureRect(*displayImage).Contains(position)) HideSelectedImage();
}

void ImageDisplayManager::OnDisable() {
  HideSelectedImage();
}

void ImageDisplayManager::ShowSelectedImage(const engine::PictureAsset* sprite) {
  if (!displayImage) return;
  // Must precede ShowPosition, which searches for the picture on the display image. The panel is
  // activated last, when both are ready.
  displayImage->picture = sprite;
  ShowPosition();
  if (selectedImageObject) selectedImageObject->SetActive(true);
}

void ImageDisplayManager::HideSelectedImage() {
  if (selectedImageObject) selectedImageObject->SetActive(false);
}

}  // namespace game
