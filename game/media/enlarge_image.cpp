/*
 * Opens and closes one picture overlay by switching its parent node on and off. Creation routes
 * the exit button and the optional tap area to the same hiding step, which also runs when the
 * component is disabled.
 */
#include "game/media/enlarge_image.h"

#include "engine/core/log.h"
#include "game/media/drawn_picture.h"

namespace game {

void EnlargeImage::OnCreate() {
  // Each check only reports, so that a scene missing several references hears of all of them.
  if (!enlargedImageParent) engine::Log::Error("Enlarged Image Parent is not assigned.");
  if (!picture) engine::Log::Error("Picture is not assigned.");
  if (!exitButton) engine::Log::Error("Exit Button is not assigned.");
  if (exitButton) {
    exitButton->backControl = true;
    exitButton->onClick.AddListener(this, &EnlargeImage::HideEnlargedImage);
  }
  if (tapArea) tapArea->onTap.AddListener(this, &EnlargeImage::OnOverlayTapped);
  // Runs even when references are missing, so an overlay left active in the scene still starts
  // closed.
  HideEnlargedImage();
}

void EnlargeImage::OnDisable() {
  HideEnlargedImage();
}

void EnlargeImage::ShowEnlargedImage(const engine::PictureAsset* imageSprite) {
  // Set before the overlay is activated, so it does not open on the previous picture.
  if (picture) picture->picture = imageSprite;
  if (enlargedImageParent) enlargedImageParent->SetActive(true);
}

void EnlargeImage::OnOverlayTapped(engine::Vec2 position) {
  // Without a picture widget there is no rectangle to test, so any tap closes the overlay.
  if (!picture || !DrawnPictureRect(*picture).Contains(position)) HideEnlargedImage();
}

void EnlargeImage::HideEnlargedImage() {
  if (enlargedImageParent) enlargedImageParent->SetActive(false);
}

}  // namespace game
