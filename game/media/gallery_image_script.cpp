/*
 * Links a thumbnail's picture to the full-size viewer. SetImage stores and paints the picture,
 * OnStart finds the button and the viewer, and a click passes the stored picture on. SetImage does
 * not depend on OnStart, so the two may run in either order.
 */
#include "game/media/gallery_image_script.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/media/image_display_manager.h"

namespace game {

void GalleryImageScript::SetImage(const engine::PictureAsset* sprite) {
  imageSprite = sprite;
  if (auto* image = Node().GetComponentInChildren<engine::Image>(engine::IncludeInactive::Yes)) {
    image->picture = sprite;
  } else {
    engine::Log::Error("Image component not found in children of GalleryImage blueprint.");
  }
}

void GalleryImageScript::OnStart() {
  button = GetComponent<engine::Button>();
  if (button) {
    button->onClick.AddListener(this, &GalleryImageScript::OnImageClicked);
  } else {
    engine::Log::Error("Button component not found on GalleryImage blueprint.");
  }
  imageDisplayManager = GetEngine().FindFirst<ImageDisplayManager>();
  if (!imageDisplayManager) engine::Log::Error("ImageDisplayManager not found in the scene.");
}

void GalleryImageScript::OnImageClicked() {
  // The picture is read at the click, so the latest SetImage decides what opens.
  if (imageDisplayManager) imageDisplayManager->ShowSelectedImage(imageSprite);
}

}  // namespace game
