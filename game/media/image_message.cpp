/*
 * On a tap, passes the bubble's picture to the enlarged view; OnCreate looks up the button and the
 * overlay once and listens only if both exist.
 */
#include "game/media/image_message.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/media/enlarge_image.h"

namespace game {

void ImageMessage::OnCreate() {
  button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("Button component missing on Image Message.");
    return;
  }
  enlargeImage = GetEngine().FindFirst<EnlargeImage>();
  if (!enlargeImage) {
    engine::Log::Error("EnlargeImage script not found in the scene.");
    return;
  }
  button->onClick.AddListener(this, &ImageMessage::OnClickImageMessage);
}

void ImageMessage::OnClickImageMessage() {
  // Read at the tap, so a picture set after creation is the one enlarged. The cast gives null both
  // for a missing graphic and for one that is not an image.
  auto* image = dynamic_cast<engine::Image*>(button ? button->TargetGraphic() : nullptr);
  if (image == nullptr) {
    engine::Log::Error("Target Graphic is not an Image.");
    return;
  }
  if (enlargeImage) enlargeImage->ShowEnlargedImage(image->picture);
}

}  // namespace game
