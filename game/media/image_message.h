#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

class EnlargeImage;

// The image-message bubble: its picture is a button that opens the enlarged view. The
// bubble's picture widget must be its button's target graphic; that is where the picture is
// read back from. Given its picture, the bubble takes the picture's own shape (FitToPicture):
// as large as fits in maxWidth x maxHeight, so a wide picture is drawn wide, never in bands.
class ImageMessage final : public engine::Component {
 public:
  engine::Ref<engine::Button> button;      // the one on this object, found on creation
  engine::Ref<EnlargeImage> enlargeImage;  // found in the loaded scenes on creation
  float maxWidth = 240.0f;
  float maxHeight = 284.0f;

  // Sizes this object's layout element to its picture's proportions. A picture whose size
  // cannot be read keeps the template's box.
  void FitToPicture();

 protected:
  void OnCreate() override;

 private:
  void OnClickImageMessage();
};

}  // namespace game
