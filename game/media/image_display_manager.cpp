/*
 * Opens and closes one panel around a single picture widget. OnStart hides the panel and wires the
 * back button, ShowSelectedImage fills the widget and opens the panel, and the button and
 * OnDisable both close it through HideSelectedImage.
 */
#include "game/media/image_display_manager.h"

#include "engine/core/log.h"

namespace game {

void ImageDisplayManager::OnStart() {
  if (!selectedImageObject) {
    engine::Log::Error("Selected Image SceneNode is not assigned in ImageDisplayManager.");
    return;
  }
  // Hidden before the remaining checks, so a missing picture widget or button does not leave the
  // panel open.
  selectedImageObject->SetActive(false);
  if (!displayImage) engine::Log::Error("Display Image is not assigned in ImageDisplayManager.");
  if (!backButton) {
    engine::Log::Error("Back Button is not assigned in ImageDisplayManager.");
    return;
  }
  backButton->backControl = true;
  backButton->onClick.AddListener(this, &ImageDisplayManager::HideSelectedImage);
}

void ImageDisplayManager::OnDisable() {
  HideSelectedImage();
}

void ImageDisplayManager::ShowSelectedImage(const engine::PictureAsset* sprite) {
  if (!displayImage) return;
  displayImage->picture = sprite;
  if (selectedImageObject) selectedImageObject->SetActive(true);
}

void ImageDisplayManager::HideSelectedImage() {
  if (selectedImageObject) selectedImageObject->SetActive(false);
}

}  // namespace game
