/*
 * Makes a chat picture open in the shared overlay and shapes its bubble to the picture. Creation
 * finds the button and the overlay; a click then passes on whatever picture the button's target
 * graphic holds at that moment.
 */
#include "game/media/image_message.h"

#include <algorithm>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/picture_size.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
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
  // Connected only once both button and overlay are found, so a bubble lacking either does not
  // react to clicks.
  button->onClick.AddListener(this, &ImageMessage::OnClickImageMessage);
}

void ImageMessage::FitToPicture() {
  // The button takes its target graphic only when it starts; the picture is this object's.
  auto* image = GetComponent<engine::Image>();
  auto* layout = GetComponent<engine::LayoutElement>();
  if (image == nullptr || image->picture == nullptr || layout == nullptr) return;
  const std::optional<engine::PictureDimensions> size = engine::ReadPictureSize(*image->picture);
  if (!size || maxWidth <= 0.0f || maxHeight <= 0.0f) return;
  const float aspect = static_cast<float>(size->width) / static_cast<float>(size->height);
  // The width is the smaller of the two limits. In a 240 x 284 box, a 1200 x 600 picture (aspect
  // 2) becomes 240 x 120, while a 500 x 1000 one (aspect 0.5) is held by the height and becomes
  // 142 x 284.
  const float width = std::min(maxWidth, maxHeight * aspect);
  layout->preferredWidth = width;
  layout->preferredHeight = width / aspect;
}

void ImageMessage::OnClickImageMessage() {
  auto* image = dynamic_cast<engine::Image*>(button ? button->TargetGraphic() : nullptr);
  if (image == nullptr) {
    engine::Log::Error("Target Graphic is not an Image.");
    return;
  }
  if (enlargeImage) enlargeImage->ShowEnlargedImage(image->picture);
}

}  // namespace game
