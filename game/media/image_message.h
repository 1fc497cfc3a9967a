#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

class EnlargeImage;

// The image-message bubble: its picture is a button that opens the enlarged view. The
// bubble's picture widget must be its button's target graphic; that is where the picture is
// read back from.
class ImageMessage final : public engine::Component {
 public:
  engine::Ref<engine::Button> button;      // the one on this object, found on creation
  engine::Ref<EnlargeImage> enlargeImage;  // found in the loaded scenes on creation

 protected:
  void OnCreate() override;

 private:
  void OnClickImageMessage();
};

}  // namespace game
